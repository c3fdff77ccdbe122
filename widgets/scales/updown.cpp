/*
 * Draws two arrow buttons side by side and moves a position by one for each click, kept between
 * Minimum and Maximum. A mouse press, and each timer tick that finds the pointer still on the
 * pressed arrow, go through clickArrow(), the one place that emits the signals. m_pressed and
 * m_pointerOnPressed hold the mouse state that the drawing and the repeat timer share.
 */
#include "widgets/scales/updown.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <qdrawutil.h>

#include <algorithm>

UpDown::UpDown(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    m_repeat.setSingleShot(false);
    connect(&m_repeat, &QTimer::timeout, this, [this] {
        // The press starts the timer with m_delay, and from the first tick on it runs at
        // m_interval: with 300 and 100, clicks come at about 0, 300, 400 and 500 ms.
        m_repeat.setInterval(m_interval);
        if (m_pointerOnPressed)
            clickArrow(m_pressed);
    });
}

QSize UpDown::sizeHint() const
{
    return {40, 26};
}

void UpDown::setPosition(int position)
{
    const int held = std::clamp(position, Minimum, Maximum);
    if (held == m_position)
        return;
    // No update() is needed, since the position is not drawn.
    m_position = held;
}

QRect UpDown::arrowRect(Arrow arrow) const
{
    const int half = width() / 2;
    switch (arrow) {
    case Arrow::Down: return {0, 0, half, height()};
    // This half takes the odd pixel: a width of 41 splits into 20 and 21.
    case Arrow::Up: return {half, 0, width() - half, height()};
    case Arrow::None: break;
    }
    return {};
}

UpDown::Arrow UpDown::arrowAt(const QPoint &point) const
{
    if (arrowRect(Arrow::Down).contains(point))
        return Arrow::Down;
    if (arrowRect(Arrow::Up).contains(point))
        return Arrow::Up;
    return Arrow::None;
}

void UpDown::clickArrow(Arrow arrow)
{
    if (arrow == Arrow::None)
        return;
    emit changing();
    const int step = arrow == Arrow::Up ? Increment : -Increment;
    // The position is read after changing(), so a slot may move the starting point: if it sets 50,
    // an up click gives 51. At either end the position stays put and both signals still go out.
    m_position = std::clamp(m_position + step, Minimum, Maximum);
    emit clicked();
}

void UpDown::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPalette &pal = palette();
    for (Arrow arrow : {Arrow::Down, Arrow::Up}) {
        const QRect r = arrowRect(arrow);
        const bool sunken = m_pressed == arrow && m_pointerOnPressed;
        qDrawWinButton(&p, r, pal, sunken, &pal.brush(QPalette::Button));
        // A small solid triangle in the middle, pointing the way the arrow moves;
        // pushed one pixel down and right while the arrow is held.
        const QPoint c = r.center() + (sunken ? QPoint(1, 1) : QPoint(0, 0));
        const int dir = arrow == Arrow::Up ? 1 : -1;
        // The tip lies 2 * dir from the centre, so it points right for Up and left for Down.
        const QPolygon triangle({c + QPoint(2 * dir, 0), c + QPoint(-2 * dir, -4), c + QPoint(-2 * dir, 4)});
        p.setPen(pal.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        p.setBrush(pal.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        p.drawPolygon(triangle);
    }
}

void UpDown::mousePressEvent(QMouseEvent *event)
{
    const Arrow arrow = arrowAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || arrow == Arrow::None || m_pressed != Arrow::None) {
        event->ignore();
        return;
    }
    // Set before the click, so that a slot asking pressedArrow() sees the arrow as held.
    m_pressed = arrow;
    m_pointerOnPressed = true;
    update();
    clickArrow(m_pressed);
    m_repeat.setInterval(m_delay);
    m_repeat.start();
}

void UpDown::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressed == Arrow::None)
        return;
    // Sliding off the arrow does not end the press: the timer runs on without clicking, and clicks
    // resume when the pointer comes back.
    const bool on = arrowAt(event->position().toPoint()) == m_pressed;
    if (on != m_pointerOnPressed) {
        m_pointerOnPressed = on;
        update();
    }
}

void UpDown::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_pressed == Arrow::None) {
        event->ignore();
        return;
    }
    m_repeat.stop();
    m_pressed = Arrow::None;
    m_pointerOnPressed = false;
    update();
}
