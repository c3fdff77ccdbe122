#pragma once
// An input that receives the focus from the keyboard or from the program has its whole
// text selected, so that typing replaces it. A mouse click places the cursor instead, and
// the focus that merely comes back to the box it left (the window activated again, a menu
// or a context menu closed) leaves the text and the cursor as they were.

#include <QObject>
#include <QPointer>

class SelectAllOnFocus : public QObject
{
public:
    explicit SelectAllOnFocus(QObject *parent) : QObject(parent) { }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The box that lost the focus to another window, a menu or a popup.
    QPointer<QObject> m_leftForAWhile;
};
