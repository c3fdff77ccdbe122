#pragma once
// UpDown: the spin control of a follow-up scale, two arrows side by side: "<" lowers
// its position by one, ">" raises it, from 0 to 100 without wrapping. It shows no
// number of its own and takes no focus.
//
// Each click, and each repeat while an arrow is held, raises changing() while the
// position is still the old one, then moves the position (not past the ends) and
// raises clicked(). Setting the position from the program raises nothing.

#include "core/followup/sliderrules.h"

#include <QTimer>
#include <QWidget>

class UpDown : public QWidget
{
    Q_OBJECT
public:
    enum class Arrow { None, Down, Up }; // "<" and ">"

    static constexpr int Minimum = SliderMinimum;
    static constexpr int Maximum = SliderMaximum;
    static constexpr int Increment = 1;

    explicit UpDown(QWidget *parent = nullptr);

    int position() const { return m_position; }
    void setPosition(int position);

    // Holding an arrow repeats its click after the delay, then at the interval.
    void setAutoRepeatDelay(int milliseconds) { m_delay = milliseconds; }
    void setAutoRepeatInterval(int milliseconds) { m_interval = milliseconds; }

    // What a click on an arrow does (changing(), the move, clicked()), for the ways in
    // that have no pointer, such as a screen reader's increase and decrease actions.
    void clickArrow(Arrow arrow);

    QRect arrowRect(Arrow arrow) const;
    Arrow pressedArrow() const { return m_pressed; }

    QSize sizeHint() const override;

signals:
    void changing();
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Arrow arrowAt(const QPoint &point) const;

    int m_position = Minimum;
    int m_delay = 300;
    int m_interval = 100;
    Arrow m_pressed = Arrow::None;
    bool m_pointerOnPressed = false;
    QTimer m_repeat;
};
