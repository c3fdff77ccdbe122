#include "widgets/input/altletterkeys.h"

#include "widgets/dialogs/dialogs.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

#include <utility>

namespace {

// A box the user can type into now.
bool isEditableTextBox(const QObject *object)
{
    if (const auto *line = qobject_cast<const QLineEdit *>(object))
        return !line->isReadOnly();
    if (const auto *combo = qobject_cast<const QComboBox *>(object))
        return combo->isEditable() && combo->lineEdit() && !combo->lineEdit()->isReadOnly();
    if (const auto *plain = qobject_cast<const QPlainTextEdit *>(object))
        return !plain->isReadOnly();
    if (const auto *rich = qobject_cast<const QTextEdit *>(object))
        return !rich->isReadOnly();
    if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(object))
        return !spin->isReadOnly();
    return false;
}

// A digit of the keypad pressed with Alt: on Windows, the keys of a character typed by its
// code, which comes once Alt is released.
bool isAltCodeDigit(const QKeyEvent &event)
{
    return (event.modifiers() & Qt::KeypadModifier) && event.key() >= Qt::Key_0 && event.key() <= Qt::Key_9;
}

bool isF10Alone(const QKeyEvent &event)
{
    return event.key() == Qt::Key_F10 && (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

QChar AcceleratorOf(const QString &caption)
{
    for (qsizetype at = 0; at + 1 < caption.size(); ++at) {
        if (caption.at(at) != QLatin1Char('&'))
            continue;
        if (caption.at(at + 1) != QLatin1Char('&'))
            return caption.at(at + 1);
        ++at; // "&&" shows one "&"
    }
    return QChar();
}

bool IsAltLetter(const QKeyEvent &event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (!(modifiers & Qt::AltModifier) || (modifiers & Qt::ControlModifier))
        return false;
    const QString text = event.text();
    return !text.isEmpty() && text.front().isPrint() && !text.front().isSpace();
}

void AltLetterKeys::Install(QWidget &window, std::function<QWidget *()> controlsOnView)
{
    qApp->installEventFilter(new AltLetterKeys(window, std::move(controlsOnView)));
}

AltLetterKeys::AltLetterKeys(QWidget &window, std::function<QWidget *()> controlsOnView)
    : QObject(&window), m_window(window), m_controlsOnView(std::move(controlsOnView))
{ }

bool AltLetterKeys::goesToTheWindow(const QObject *receiver) const
{
    const auto *widget = qobject_cast<const QWidget *>(receiver);
    return widget && widget->window() == &m_window && !qobject_cast<const QMenuBar *>(widget);
}

QAbstractButton *AltLetterKeys::buttonFor(const QKeyEvent &key) const
{
    // A key chooses by the one character it types (a text composed of several is no letter).
    if (key.text().size() != 1)
        return nullptr;
    const QChar letter = key.text().front().toCaseFolded();
    QWidget *onView = m_controlsOnView ? m_controlsOnView() : nullptr;
    if (!onView)
        return nullptr;
    // The keyboard order of the window, as Tab goes along it.
    for (QWidget *control = m_window.nextInFocusChain(); control != &m_window; control = control->nextInFocusChain()) {
        auto *button = qobject_cast<QAbstractButton *>(control);
        if (!button || !onView->isAncestorOf(button) || !button->isVisible() || !button->isEnabled())
            continue;
        const QChar accelerator = AcceleratorOf(button->text());
        if (!accelerator.isNull() && accelerator.toCaseFolded() == letter)
            return button;
    }
    return nullptr;
}

void AltLetterKeys::enterMenuBar()
{
    auto *menuBar = m_window.findChild<QMenuBar *>();
    if (!menuBar || !menuBar->isVisible())
        return;
    // The menu bar takes the keyboard when Alt is pressed and released alone, whoever has
    // the focus: so it is told, through the control that has the focus.
    QWidget *focus = QApplication::focusWidget();
    QWidget *to = focus && focus->window() == &m_window ? focus : &m_window;
    QKeyEvent altPressed(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier);
    QCoreApplication::sendEvent(to, &altPressed);
    QKeyEvent altReleased(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier);
    QCoreApplication::sendEvent(to, &altReleased);
}

bool AltLetterKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // Asked of the control that has the focus before any short-cut is looked for: a
        // control that takes the key keeps it from the menu bar.
        auto *key = static_cast<QKeyEvent *>(event);
        m_chosen = nullptr;
        if (!goesToTheWindow(watched))
            return false;
        if (isF10Alone(*key)) {
            key->accept();
            return true;
        }
        if (!IsAltLetter(*key) || isAltCodeDigit(*key))
            return false;
        m_chosen = buttonFor(*key);
        if (!m_chosen)
            return false; // the menu bar's, if one of its menus has the letter
        m_chosenKey = key->key();
        m_chosenFor = watched;
        key->accept();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (isF10Alone(*key) && goesToTheWindow(watched)) {
        enterMenuBar();
        key->accept();
        return true;
    }
    if (!IsAltLetter(*key))
        return false;
    if (m_chosen && key->key() == m_chosenKey && watched == m_chosenFor) {
        const QPointer<QAbstractButton> button = std::exchange(m_chosen, nullptr);
        key->accept();
        // A check box or a radio button takes the focus, as a click gives it; a push button
        // leaves it where it was.
        if (button && !qobject_cast<QPushButton *>(button.data()))
            button->setFocus(Qt::ShortcutFocusReason);
        if (button)
            button->click();
        return true;
    }
    // Nothing took the key: in the window it does nothing, and an editable box of any
    // window does not take its character. A digit of the keypad is part of a character
    // typed by its code (Windows: Alt+0128 types "€" once Alt is released): no beep.
    if (goesToTheWindow(watched) || isEditableTextBox(watched)) {
        if (!isAltCodeDigit(*key))
            Dialogs::beep();
        key->accept();
        return true;
    }
    return false;
}
