#pragma once
// A label drawn in the recessed 3-D style: the text first in the button-highlight colour
// one pixel right and one pixel down, then in the label's own colour at its place.

#include <QLabel>

class Label3D : public QLabel
{
    Q_OBJECT
public:
    explicit Label3D(QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
};
