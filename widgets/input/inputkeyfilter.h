#pragma once
// The key filter of the consumption inputs. Each character a key types is handed to the
// page's key handler before the box sees it; a character the handler refuses never
// reaches the box, so its text stays as it was. Backspace typed as Ctrl+H deletes as the
// Backspace key does. Keys that type nothing (arrows, Home, End, Delete, Insert) and the
// keys the window answers (Tab, Enter, Esc) reach the box untouched, and text pasted
// through the context menu is not filtered at all.

#include <QChar>
#include <QObject>

#include <functional>
#include <optional>

class QKeyEvent;

// The character a key types into a text box, as a keyboard produces it: the key's text,
// Backspace (8), or, with Ctrl, the ASCII control character of a letter (Ctrl+C is 3,
// Ctrl+V 22, Ctrl+X 24, Ctrl+Z 26) or of Backspace (127). Keys that type nothing give
// nullopt: keys without text (Delete included, whatever text the platform gives it),
// Ctrl with other keys, and the focus and button keys Tab, Enter and Esc.
std::optional<QChar> TypedCharacter(const QKeyEvent &event);

// Alt with a key that has text: the key chooses a menu or a button and types nothing.
bool IsAltCombination(const QKeyEvent &event);

class InputKeyFilter : public QObject
{
public:
    // `keyPress` receives each typed character and refuses it by making it QChar::Null.
    InputKeyFilter(std::function<void(QChar &key)> keyPress, QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool refuses(QChar character) const;

    std::function<void(QChar &key)> m_keyPress;
};
