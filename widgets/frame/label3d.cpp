/*
 * Draws a one-line text over its own shadow; sizeHint asks for the spare pixel that paintEvent
 * keeps free.
 */
#include "widgets/frame/label3d.h"

#include <QPainter>

Label3D::Label3D(QWidget *parent) : QLabel(parent) { }

QSize Label3D::sizeHint() const
{
    // The shadow needs one more pixel to the right and below the text.
    const QFontMetrics metrics(font());
    return QSize(metrics.horizontalAdvance(text()) + 1, metrics.height() + 1);
}

void Label3D::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(font());
    // Giving up the last column and row keeps the shifted shadow inside: a 50 x 14 area leaves 49
    // x 13.
    const QRect box = contentsRect().adjusted(0, 0, -1, -1);
    const int flags = int(alignment()) | Qt::TextSingleLine;
    painter.setPen(palette().color(QPalette::Light));
    painter.drawText(box.translated(1, 1), flags, text());
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(box, flags, text());
}
