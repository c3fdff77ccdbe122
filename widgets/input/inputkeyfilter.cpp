#include "widgets/input/inputkeyfilter.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {
constexpr QChar Backspace(8);
constexpr QChar CtrlBackspace(127);

bool isWindowKey(int key)
{
    return key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape || key == Qt::Key_Return
        || key == Qt::Key_Enter;
}

bool hasCtrlOnly(const QKeyEvent &event)
{
    // Ctrl with Alt is AltGr on many keyboards: it types the key's character.
    return (event.modifiers() & Qt::ControlModifier) && !(event.modifiers() & Qt::AltModifier);
}
} // namespace

std::optional<QChar> TypedCharacter(const QKeyEvent &event)
{
    const int key = event.key();
    if (isWindowKey(key))
        return std::nullopt;
    if (hasCtrlOnly(event)) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return QChar(char16_t(key - Qt::Key_A + 1));
        if (key == Qt::Key_Backspace)
            return CtrlBackspace;
        return std::nullopt;
    }
    if (key == Qt::Key_Backspace)
        return Backspace;
    // Keys beyond the character range (Delete, arrows, Home, End, function keys) type
    // nothing, whatever text the platform attaches to them.
    if (key >= Qt::Key_Escape)
        return std::nullopt;
    const QString text = event.text();
    if (text.isEmpty())
        return std::nullopt;
    return text.front();
}

bool IsAltCombination(const QKeyEvent &event)
{
    return (event.modifiers() & Qt::AltModifier) && !(event.modifiers() & Qt::ControlModifier)
        && !isWindowKey(event.key()) && !event.text().isEmpty();
}

InputKeyFilter::InputKeyFilter(std::function<void(QChar &key)> keyPress, QObject *parent)
    : QObject(parent), m_keyPress(std::move(keyPress))
{ }

bool InputKeyFilter::refuses(QChar character) const
{
    QChar key = character;
    m_keyPress(key);
    return key.isNull();
}

bool InputKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        const std::optional<QChar> typed = TypedCharacter(*keyEvent);
        if (IsAltCombination(*keyEvent) || (typed && refuses(*typed))) {
            // Swallowed here, the key neither edits the box nor travels to its parents.
            keyEvent->accept();
            return true;
        }
        // Ctrl+H types Backspace too; the box itself knows only the Backspace key.
        if (typed == Backspace && keyEvent->key() != Qt::Key_Backspace) {
            if (auto *box = qobject_cast<QLineEdit *>(watched); box && !box->isReadOnly())
                box->backspace();
            keyEvent->accept();
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::InputMethod) {
        // Characters composed by an input method are typed characters too.
        auto *composed = static_cast<QInputMethodEvent *>(event);
        const QString commit = composed->commitString();
        QString kept;
        for (QChar character : commit) {
            if (!refuses(character))
                kept += character;
        }
        if (kept != commit)
            composed->setCommitString(kept, composed->replacementStart(), composed->replacementLength());
    }
    return false;
}
