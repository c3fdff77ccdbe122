#pragma once
// A horizontal line across the widget's width, one pixel thick, drawn in its pen colour
// at its vertical middle. The widget paints nothing else, so two lines one pixel apart,
// black over white, make an etched separator.

#include <QColor>
#include <QWidget>

class LineShape : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor penColor READ penColor WRITE setPenColor)
public:
    explicit LineShape(QWidget *parent = nullptr);

    QColor penColor() const { return m_penColor; }
    void setPenColor(const QColor &color);
    // The row, inside the widget, on which the line is drawn.
    int lineRow() const { return (height() - 1) / 2; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_penColor = Qt::black;
};
