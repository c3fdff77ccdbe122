#pragma once
// The title bar of the main window, drawn by the program: the small icon, the caption
// (cut with "..." when too long), the minimise and close buttons. While the window is
// active the strip runs in 64 colour steps from the window-text colour on the left to the
// active-caption gradient colour on the right; inactive it is plain. Dragging it moves
// the window; a plain click only brings the window forward; a double click does nothing,
// since the window is never maximised. A click on the icon or a right click on the caption
// asks for the system menu.

#include <QWidget>

class CaptionStrip : public QWidget
{
    Q_OBJECT
public:
    explicit CaptionStrip(QWidget *parent = nullptr);

    void setCaption(const QString &caption);
    QString caption() const { return m_caption; }
    void setIcon(const QPixmap &smallIcon);

    // The caption as drawn in the strip's width, with "..." when cut.
    QString shownCaption() const;

signals:
    void minimiseClicked();
    void closeClicked();
    // The pointer moved with the button held on the caption: the desktop was asked to move
    // the window from here on.
    void moveStarted();
    // The system menu is asked for, to open at `at` on the screen: under the strip's left
    // end for the icon, at the pointer for a right click.
    void systemMenuAsked(const QPoint &at);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    enum class Button { None, Minimise, Close };
    QRect buttonRect(Button button) const;
    Button buttonAt(const QPoint &pos) const;
    QRect textRect() const;
    QRect iconRect() const;
    void drawButton(QPainter &painter, Button button) const;

    QString m_caption;
    QPixmap m_icon;
    Button m_pressed = Button::None;
    // The left button went down on the caption (not on a button) and the move is not
    // handed to the desktop yet.
    bool m_moveArmed = false;
};
