/*
 * Paints a separator line from the widget's current size and colour; a new colour only schedules
 * the repaint.
 */
#include "widgets/frame/lineshape.h"

#include <QPainter>

LineShape::LineShape(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LineShape::setPenColor(const QColor &color)
{
    m_penColor = color;
    update();
}

void LineShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(m_penColor, 1));
    // An even height takes the upper middle row: 10 gives 4.
    painter.drawLine(0, lineRow(), width() - 1, lineRow());
}
