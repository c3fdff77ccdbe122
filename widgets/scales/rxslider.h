#pragma once
// RxSlider: the horizontal slider of a follow-up scale, 0 at the left to 100 at the
// right, with eleven tick marks beneath its track.
//
//   drag the thumb      → the value follows the pointer, every whole value reachable
//   press beside it     → one step towards the pointer, again every 400 ms while held
//   Right / Left        → a step up / down (steps land on the tens, halves to even)
//   Home / End          → 0 / 100
//
// changed() comes for every change of the value, whoever made it, and never for a
// value it already has.

#include <QTimer>
#include <QWidget>

class RxSlider : public QWidget
{
    Q_OBJECT
public:
    // Time between two steps while the button is held beside the thumb.
    static constexpr int RepeatMilliseconds = 400;

    explicit RxSlider(QWidget *parent = nullptr);

    int value() const { return m_value; }
    // Held within 0..100; raises changed() when the value differs.
    void setValue(int value);

    // Where things are drawn, in widget coordinates.
    QRect thumbRect() const;
    int trackStart() const; // x of the thumb's left edge at 0
    int trackLength() const; // pixels the thumb's left edge travels from 0 to 100
    int tickX(int value) const; // x of the tick mark of a multiple of 10
    static constexpr int TickTop = 20;

    QSize sizeHint() const override;

signals:
    void changed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    enum class Press { None, Drag, StepDown, StepUp };

    void stepTowardsPointer();
    bool pointerOnPressSide() const;
    void updateCursor(const QPoint &pointer);

    int m_value = 0;
    Press m_press = Press::None;
    int m_grabOffset = 0; // pointer x minus thumb left while dragging
    QPoint m_pointer; // last pointer position while the button is held
    QTimer m_repeat;
};
