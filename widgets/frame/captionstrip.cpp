#include "widgets/frame/captionstrip.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWindow>
#include <qdrawutil.h>

namespace {
// The colours of the classic desktop scheme the program was drawn for.
const QColor activeCaptionGradient(0xA6, 0xCA, 0xF0);
const QColor inactiveCaption(0x80, 0x80, 0x80);
const QColor inactiveCaptionText(0xD4, 0xD0, 0xC8);
const QColor captionText(Qt::white);
constexpr int gradientSteps = 64;
constexpr int barHeight = 18; // the 19th row is the frame colour, as under the title bar
constexpr int buttonWidth = 16;
constexpr int buttonHeight = 14;

QFont captionFont(const QFont &base)
{
    QFont font = base;
    font.setBold(true);
    return font;
}
} // namespace

CaptionStrip::CaptionStrip(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CaptionStrip::setCaption(const QString &caption)
{
    m_caption = caption;
    update();
}

void CaptionStrip::setIcon(const QPixmap &smallIcon)
{
    m_icon = smallIcon;
    update();
}

QRect CaptionStrip::buttonRect(Button button) const
{
    const QRect close(width() - 2 - buttonWidth, 2, buttonWidth, buttonHeight);
    if (button == Button::Close)
        return close;
    if (button == Button::Minimise)
        return close.translated(-(buttonWidth + 2), 0);
    return {};
}

CaptionStrip::Button CaptionStrip::buttonAt(const QPoint &pos) const
{
    for (Button b : {Button::Minimise, Button::Close})
        if (buttonRect(b).contains(pos))
            return b;
    return Button::None;
}

QRect CaptionStrip::iconRect() const
{
    return QRect(2, 1, 16, 16);
}

QRect CaptionStrip::textRect() const
{
    const int left = iconRect().right() + 1 + 3;
    return QRect(left, 0, buttonRect(Button::Minimise).left() - 2 - left, barHeight);
}

QString CaptionStrip::shownCaption() const
{
    const QFontMetrics metrics(captionFont(font()));
    const int available = textRect().width();
    if (metrics.horizontalAdvance(m_caption) <= available)
        return m_caption;
    QString cut = m_caption;
    while (!cut.isEmpty() && metrics.horizontalAdvance(cut + QStringLiteral("...")) > available)
        cut.chop(1);
    return cut + QStringLiteral("...");
}

void CaptionStrip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool active = window()->isActiveWindow();
    painter.fillRect(rect(), palette().color(QPalette::Button));

    const QRect bar(0, 0, width(), barHeight);
    if (active) {
        const QColor from = palette().color(QPalette::WindowText);
        const QColor to = activeCaptionGradient;
        for (int step = 0; step < gradientSteps; ++step) {
            const int x0 = bar.width() * step / gradientSteps;
            const int x1 = bar.width() * (step + 1) / gradientSteps;
            const auto mix = [&](int a, int b) { return a + (b - a) * step / (gradientSteps - 1); };
            painter.fillRect(
                QRect(x0, 0, x1 - x0, barHeight),
                QColor(mix(from.red(), to.red()), mix(from.green(), to.green()), mix(from.blue(), to.blue())));
        }
    } else {
        painter.fillRect(bar, inactiveCaption);
    }

    if (!m_icon.isNull())
        painter.drawPixmap(iconRect(), m_icon);
    painter.setFont(captionFont(font()));
    painter.setPen(active ? captionText : inactiveCaptionText);
    painter.drawText(textRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shownCaption());

    drawButton(painter, Button::Minimise);
    drawButton(painter, Button::Close);
}

void CaptionStrip::drawButton(QPainter &painter, Button button) const
{
    const QRect r = buttonRect(button);
    const bool sunken = m_pressed == button && underMouse() && buttonAt(mapFromGlobal(QCursor::pos())) == button;
    qDrawWinButton(&painter, r, palette(), sunken, &palette().brush(QPalette::Button));
    const QPoint shift = sunken ? QPoint(1, 1) : QPoint(0, 0);
    painter.setPen(QPen(palette().color(QPalette::ButtonText), 1));
    painter.setBrush(palette().color(QPalette::ButtonText));
    if (button == Button::Close) {
        // A cross of two-pixel strokes, 8 x 7, centred.
        const QPoint o = r.topLeft() + QPoint(4, 3) + shift;
        for (int i = 0; i < 7; ++i) {
            painter.fillRect(QRect(o + QPoint(i, i), QSize(2, 1)), palette().color(QPalette::ButtonText));
            painter.fillRect(QRect(o + QPoint(6 - i, i), QSize(2, 1)), palette().color(QPalette::ButtonText));
        }
    } else {
        painter.fillRect(QRect(r.topLeft() + QPoint(4, 9) + shift, QSize(6, 2)), palette().color(QPalette::ButtonText));
    }
}

void CaptionStrip::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (iconRect().contains(event->position().toPoint())) {
        emit systemMenuAsked(mapToGlobal(QPoint(0, height())));
        return;
    }
    m_pressed = buttonAt(event->position().toPoint());
    if (m_pressed != Button::None) {
        update();
        return;
    }
    // The move is asked for only once the pointer moves. A window manager that gets the
    // request after the button is already up (a quick click) would wait for a release
    // that never comes, holding the keyboard: the next keys, F1 included, would never
    // reach the program.
    m_moveArmed = true;
}

void CaptionStrip::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_moveArmed || !(event->buttons() & Qt::LeftButton))
        return;
    m_moveArmed = false;
    // The desktop moves the window; without a window manager there is nobody to ask.
    if (QWindow *handle = window()->windowHandle()) {
        // The request carries the pointer's place on the screen, worked out from where Qt
        // believes the window is. A window manager that places the window while mapping it
        // may leave that belief behind (Openbox: the window at the top left corner), and
        // the window would leap by its own offset at the first drag. The pointer event
        // itself says where the window is; Qt is told before the request goes.
        const QPoint origin = event->globalPosition().toPoint() - mapTo(window(), event->position().toPoint());
        if (handle->position() != origin)
            handle->setPosition(origin);
        handle->startSystemMove();
    }
    emit moveStarted();
}

void CaptionStrip::mouseReleaseEvent(QMouseEvent *event)
{
    const Button pressed = m_pressed;
    m_pressed = Button::None;
    m_moveArmed = false;
    update();
    // As on Windows, the menu of a right click opens when the button comes up.
    if (event->button() == Qt::RightButton && buttonAt(event->position().toPoint()) == Button::None) {
        emit systemMenuAsked(event->globalPosition().toPoint());
        return;
    }
    if (event->button() != Qt::LeftButton || pressed == Button::None)
        return;
    if (buttonAt(event->position().toPoint()) != pressed)
        return;
    if (pressed == Button::Close)
        emit closeClicked();
    else
        emit minimiseClicked();
}

void CaptionStrip::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The window cannot be maximised: a double click on the bar does nothing, but a double
    // click on a button still counts as a press of it.
    mousePressEvent(event);
}

bool CaptionStrip::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate)
        update();
    return QWidget::event(event);
}
