/*
 * Draws a horizontal slider and turns mouse and key input into values from SliderMinimum to
 * SliderMaximum. Each input path that changes the value ends in setValue(), which limits it,
 * repaints and emits changed(). Painting and hit testing both work out the thumb from m_value
 * through thumbRect(), so no thumb position is stored that could go stale. A left press sets
 * m_press, which decides what later moves and timer ticks do until the release clears it.
 */
#include "widgets/scales/rxslider.h"

#include "core/followup/sliderrules.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {

// Layout within the 26 pixels of height: the thumb points down at the ticks.
constexpr int SideMargin = 5;
// Odd, so that the thumb has a true centre column: 11 / 2 = 5, with five pixels on either side of
// the tip.
constexpr int ThumbWidth = 11;
// The thumb covers rows 2 to 17 (2 + 11 + 5 - 1), which leaves two rows clear above the ticks at
// TickTop, 20.
constexpr int ThumbTop = 2;
constexpr int ThumbBodyHeight = 11; // straight sides, then the point
constexpr int ThumbPointHeight = 5;
constexpr int GrooveTop = 6;
constexpr int GrooveHeight = 4;
constexpr int ShortTick = 3;
constexpr int LongTick = 5;

} // namespace

RxSlider::RxSlider(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus); // Tab, and a click gives it the focus
    setMouseTracking(true); // the hand over the thumb
    m_repeat.setInterval(RepeatMilliseconds);
    m_repeat.setTimerType(Qt::PreciseTimer); // a coarse timer may fire 5 % early
    // The timer runs for as long as a press beside the thumb lasts. A tick that finds the pointer
    // off the pressed side does nothing, and stepping resumes if the pointer returns.
    connect(&m_repeat, &QTimer::timeout, this, [this] {
        if (pointerOnPressSide())
            stepTowardsPointer();
    });
}

QSize RxSlider::sizeHint() const
{
    // At this width the thumb travels 221 - 2 * 5 - 11 = 200 pixels, two for each unit of value.
    return {221, 26};
}

void RxSlider::setValue(int value)
{
    const int held = SliderHeld(value);
    if (held == m_value)
        return;
    // Stored before changed() goes out, so a slot that calls value() gets the new one, and a slot
    // that sets the same value again ends at the check above.
    m_value = held;
    update();
    emit changed();
}

int RxSlider::trackStart() const
{
    return SideMargin;
}

int RxSlider::trackLength() const
{
    return width() - 2 * SideMargin - ThumbWidth;
}

QRect RxSlider::thumbRect() const
{
    const int left = trackStart() + SliderOffsetOfValue(m_value, trackLength());
    return {left, ThumbTop, ThumbWidth, ThumbBodyHeight + ThumbPointHeight};
}

int RxSlider::tickX(int value) const
{
    return trackStart() + SliderOffsetOfValue(value, trackLength()) + ThumbWidth / 2;
}

void RxSlider::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPalette &pal = palette();

    // The groove: a sunken channel between the centres of the thumb at 0 and at 100.
    const QRect groove(tickX(SliderMinimum) - 2, GrooveTop, tickX(SliderMaximum) - tickX(SliderMinimum) + 5,
                       GrooveHeight);
    // The channel reaches two pixels past the end ticks: at a width of 221 these stand at 10 and
    // 210, and the channel covers columns 8 to 212.
    p.fillRect(groove, pal.color(QPalette::Base));
    p.setPen(pal.color(QPalette::Dark));
    p.drawLine(groove.topLeft(), groove.topRight());
    p.drawLine(groove.topLeft(), groove.bottomLeft());
    p.setPen(pal.color(QPalette::Shadow));
    p.drawLine(groove.topLeft() + QPoint(1, 1), groove.topRight() + QPoint(-1, 1));
    p.drawLine(groove.topLeft() + QPoint(1, 1), groove.bottomLeft() + QPoint(1, -1));
    // Light is drawn last and so takes the corner pixels it shares with the dark edges.
    p.setPen(pal.color(QPalette::Light));
    p.drawLine(groove.bottomLeft(), groove.bottomRight());
    p.drawLine(groove.topRight(), groove.bottomRight());

    // Eleven ticks, one for every multiple of 10, longer at both ends.
    p.setPen(pal.color(QPalette::WindowText));
    for (int v = SliderMinimum; v <= SliderMaximum; v += 10) {
        const int length = (v == SliderMinimum || v == SliderMaximum) ? LongTick : ShortTick;
        p.drawLine(tickX(v), TickTop, tickX(v), TickTop + length - 1);
    }

    // The thumb: a raised plate whose lower edge points at the ticks.
    const QRect t = thumbRect();
    const int bodyBottom = t.top() + ThumbBodyHeight - 1;
    const int tip = t.left() + ThumbWidth / 2;
    const QPolygon outline({QPoint(t.left(), t.top()), QPoint(t.right(), t.top()), QPoint(t.right(), bodyBottom),
                            QPoint(tip, t.bottom()), QPoint(t.left(), bodyBottom)});
    p.setPen(Qt::NoPen);
    p.setBrush(pal.color(QPalette::Button));
    p.drawPolygon(outline);
    p.setPen(pal.color(QPalette::Light));
    p.drawLine(t.left(), t.top(), t.right() - 1, t.top());
    p.drawLine(t.left(), t.top(), t.left(), bodyBottom);
    p.drawLine(t.left(), bodyBottom, tip, t.bottom());
    p.setPen(pal.color(QPalette::Shadow));
    p.drawLine(t.right(), t.top(), t.right(), bodyBottom);
    p.drawLine(t.right(), bodyBottom, tip, t.bottom());
    p.setPen(pal.color(QPalette::Dark));
    p.drawLine(t.right() - 1, t.top() + 1, t.right() - 1, bodyBottom);
    p.drawLine(t.right() - 1, bodyBottom, tip, t.bottom() - 1);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect();
        focus.backgroundColor = pal.color(QPalette::Window);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}

void RxSlider::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    m_pointer = event->position().toPoint();
    const QRect thumb = thumbRect();
    if (thumb.contains(m_pointer)) {
        m_press = Press::Drag;
        // Where inside the thumb it was grabbed; without this the thumb's left edge would jump to
        // the pointer on the first move.
        m_grabOffset = m_pointer.x() - thumb.left();
        return;
    }
    // A press above or below the thumb also gets here, so the side is taken from the centre: with
    // the thumb at columns 105 to 115, x = 110 or more steps up.
    m_press = m_pointer.x() < thumb.center().x() ? Press::StepDown : Press::StepUp;
    // The first step skips the pointerOnPressSide() test that the repeats must pass.
    stepTowardsPointer();
    m_repeat.start();
}

void RxSlider::mouseMoveEvent(QMouseEvent *event)
{
    m_pointer = event->position().toPoint();
    if (m_press == Press::Drag)
        setValue(SliderValueAtOffset(m_pointer.x() - m_grabOffset - trackStart(), trackLength()));
    updateCursor(m_pointer);
}

void RxSlider::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || m_press == Press::None) {
        event->ignore();
        return;
    }
    m_repeat.stop();
    m_press = Press::None;
    // m_press has to be cleared by now, or the drag case would keep the hand cursor wherever the
    // pointer is.
    updateCursor(event->position().toPoint());
}

void RxSlider::keyPressEvent(QKeyEvent *event)
{
    // KeypadModifier is not in this mask, so the arrows of the numeric keypad work too.
    if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
        event->ignore();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Right: setValue(SliderStepUp(m_value)); break;
    case Qt::Key_Left: setValue(SliderStepDown(m_value)); break;
    case Qt::Key_Home: setValue(SliderMinimum); break;
    case Qt::Key_End: setValue(SliderMaximum); break;
    default: event->ignore(); return;
    }
}

// Any state but StepUp steps down, so m_press must hold one of the two step states when this is
// called.
void RxSlider::stepTowardsPointer()
{
    setValue(m_press == Press::StepUp ? SliderStepUp(m_value) : SliderStepDown(m_value));
}

// The side is fixed at the press: a pointer that crosses over pauses the stepping and does not
// reverse it. The thumb's own columns belong to neither side, so stepping ends once the thumb
// reaches the pointer.
bool RxSlider::pointerOnPressSide() const
{
    const QRect thumb = thumbRect();
    switch (m_press) {
    case Press::StepDown: return m_pointer.x() < thumb.left();
    case Press::StepUp: return m_pointer.x() > thumb.right();
    default: return false;
    }
}

void RxSlider::updateCursor(const QPoint &pointer)
{
    if (m_press == Press::Drag || thumbRect().contains(pointer))
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}
