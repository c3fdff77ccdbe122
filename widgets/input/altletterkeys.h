#pragma once
// Alt with a key that types a character (Alt+O, Alt+Shift+O) chooses a button or a menu:
// it never types. AltGr is not Alt here: Windows reports it as Ctrl+Alt and X11 as a level
// of the key, and the characters it types ("€", "@" on a French keyboard) still type.
//
// In the window given, an Alt+letter is answered as the form library of the system the
// program replaces answered it: the controls of the part on view (the page) are asked in
// turn, in their keyboard order, and the first visible, enabled button whose caption has
// that letter as its accelerator is pressed at once ("&Afficher valeurs" for Alt+A). A push
// button leaves the focus where it was; a check box or a radio button takes it, as a click
// would give it. Only when no control takes the key does the menu bar get it ("&Fichier",
// "&Aide"). F10, and Alt pressed and released alone, are the menu bar's.
//
// An Alt+letter that nothing takes does nothing but the system's beep, whatever has the
// focus in that window; and in every window of the program (the name prompt too) an
// editable text box never takes the character of such a key, but beeps.

#include <QChar>
#include <QObject>
#include <QPointer>

#include <functional>

class QAbstractButton;
class QKeyEvent;
class QWidget;

// The letter of a caption that chooses it, the one after a single "&"; none without one.
QChar AcceleratorOf(const QString &caption);

// Alt, without Ctrl, with a key whose text is a visible character: a key that chooses
// a button or a menu. Alt+Space (the title bar's menu) and Alt with keys that type nothing
// (Alt+F4, the arrows) are not of them.
bool IsAltLetter(const QKeyEvent &event);

class AltLetterKeys : public QObject
{
public:
    // Answers the Alt+letters and F10 of `window`, whose part on view `controlsOnView`
    // gives (the page shown), and keeps Alt+letters out of every editable box of the
    // program. Watches the whole application, as a key goes to whichever window has the
    // keyboard; ends with `window`.
    static void Install(QWidget &window, std::function<QWidget *()> controlsOnView);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    AltLetterKeys(QWidget &window, std::function<QWidget *()> controlsOnView);
    // The button that Alt with the key's character presses in the window now, or none.
    QAbstractButton *buttonFor(const QKeyEvent &key) const;
    // Whether the key goes to a control of the window (not to its menu bar, which answers
    // letters of its own once it has the keyboard).
    bool goesToTheWindow(const QObject *receiver) const;
    // The menu bar takes the keyboard, its first menu marked, as when Alt is pressed and
    // released alone.
    void enterMenuBar();

    QWidget &m_window;
    std::function<QWidget *()> m_controlsOnView;
    // The button chosen for the key being pressed: the shortcuts of the menu bar were kept
    // from it, and it is pressed when the key itself comes.
    QPointer<QAbstractButton> m_chosen;
    int m_chosenKey = 0;
    QPointer<QObject> m_chosenFor; // the control that has the focus, which the key goes to
};
