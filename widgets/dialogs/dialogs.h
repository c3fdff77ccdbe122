#pragma once
// Every modal question and message of the program goes through Dialogs, so that a test
// can answer it in advance instead of a user (dialogscript.h). With nothing scripted
// the real modal dialog is shown.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

// Places a top-level window about to be shown (its frame, where it has one) in the middle of
// the available area of its screen.
void CentreOnScreen(QWidget &window);

enum class DialogButton { Oui, Non, OK, Annuler };
enum class DialogKind { Confirmation, Information };

class Dialogs
{
public:
    // A message dialog centred on the screen: caption and icon given by its kind
    // ("Confirmation" with a question mark, "Information" with the information icon),
    // the buttons always in the order "&Oui", "&Non", "OK", "Annuler". Enter presses "OK"
    // if present, else "&Oui", unless the question names the button Enter presses (the
    // program's own questions that are safer answered no); Esc presses "Annuler" if
    // present, else "&Non"; closing the box answers Annuler.
    static DialogButton message(DialogKind kind, const QString &text, const QList<DialogButton> &buttons,
                                std::optional<DialogButton> enterPresses = std::nullopt);

    // The error box: captioned with the application title, error icon, one "OK".
    // `message` is shown as ErrorBoxText(message).
    static void errorBox(const QString &message);

    // A text prompt with "OK" (default) and "Annuler"; the field starts empty and takes
    // at most maxLength characters. Annuler, Esc or closing give the empty text.
    static QString inputQuery(const QString &caption, const QString &prompt, int maxLength);

    // The system's default sound.
    static void beep();

    // Ties a dialog about to be shown to the window the user is working in, the program's
    // main window, on every desktop: the window manager keeps it above that window, gives it
    // no minimise or maximise box of its own, and gives that window the focus back when it
    // closes. Before the main window is shown the dialog is the program's own.
    static void tieToActiveWindow(QWidget &dialog);
};
