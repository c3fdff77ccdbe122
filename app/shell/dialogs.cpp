/*
 * Shows the program's message boxes, error boxes and text prompts, and sounds its beep. Each box
 * or prompt is first recorded in the static script; a scripted reply there then takes the place of
 * the window, and otherwise a modal Qt dialog runs and its outcome is turned into a button or a
 * string. Scripted answers and typed texts are used up from the front, so they must be queued in
 * the order of the calls.
 */
#include "app/shell/dialogs.h"
#include "app/shell/errors.h"
#include "app/shell/volutrixapplication.h"

#include <QApplication>
#include <QCloseEvent>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

Dialogs::Script &Dialogs::script()
{
    static Script s;
    return s;
}

namespace {

// What was shown is kept for the tests that read it right after; a program left open
// all day keeps only the last ones, not every question it ever asked.
constexpr qsizetype ShownKept = 100;

void remember(const QString &caption, const QString &text)
{
    QList<Dialogs::Shown> &shown = Dialogs::script().shown;
    shown.append({caption, text});
    // Each call adds one entry, so dropping one is enough: the 101st pushes out the first.
    if (shown.size() > ShownKept)
        shown.removeFirst();
}

QString buttonCaption(DialogButton button)
{
    switch (button) {
    case DialogButton::Oui: return QStringLiteral("&Oui");
    case DialogButton::Non: return QStringLiteral("&Non");
    case DialogButton::OK: return QStringLiteral("OK");
    case DialogButton::Annuler: return QStringLiteral("Annuler");
    }
    return {};
}

QMessageBox::ButtonRole buttonRole(DialogButton button)
{
    switch (button) {
    case DialogButton::Oui: return QMessageBox::YesRole;
    case DialogButton::Non: return QMessageBox::NoRole;
    case DialogButton::OK: return QMessageBox::AcceptRole;
    case DialogButton::Annuler: return QMessageBox::RejectRole;
    }
    return QMessageBox::InvalidRole;
}

// The close box of the title bar answers Annuler, whatever button Esc presses.
class MessageBox : public QMessageBox
{
public:
    using QMessageBox::QMessageBox;
    bool closedByBox = false;

protected:
    // QMessageBox itself would count this as a press of the escape button, Non in an Oui/Non box;
    // the flag lets message() tell the two apart.
    void closeEvent(QCloseEvent *event) override
    {
        closedByBox = true;
        event->accept();
        done(QDialog::Rejected);
    }
};

} // namespace

DialogButton Dialogs::message(DialogKind kind, const QString &text, const QList<DialogButton> &buttons)
{
    const bool confirmation = kind == DialogKind::Confirmation;
    const QString caption = confirmation ? QStringLiteral("Confirmation") : QStringLiteral("Information");
    remember(caption, text);
    // The scripted answer is returned as it is, even if it is not among the buttons.
    if (!script().answers.isEmpty())
        return script().answers.takeFirst();

    MessageBox box(confirmation ? QMessageBox::Question : QMessageBox::Information, caption, text);
    QList<QPair<DialogButton, QPushButton *>> made;
    // Buttons are added in this fixed order, whatever the order of the caller's list, and a
    // repeated one only once.
    for (DialogButton b : {DialogButton::Oui, DialogButton::Non, DialogButton::OK, DialogButton::Annuler}) {
        if (buttons.contains(b))
            made.append({b, box.addButton(buttonCaption(b), buttonRole(b))});
    }
    auto find = [&](DialogButton b) -> QPushButton * {
        for (const auto &m : made)
            if (m.first == b)
                return m.second;
        return nullptr;
    };
    // With Oui and Non, Enter gives Oui and Esc gives Non.
    if (QPushButton *def = find(DialogButton::OK) ? find(DialogButton::OK) : find(DialogButton::Oui))
        box.setDefaultButton(def);
    if (QPushButton *esc = find(DialogButton::Annuler) ? find(DialogButton::Annuler) : find(DialogButton::Non))
        box.setEscapeButton(esc);
    box.exec();
    if (box.closedByBox)
        return DialogButton::Annuler;
    for (const auto &m : made)
        if (box.clickedButton() == m.second)
            return m.first;
    // Reached for instance with an empty list: Qt then adds an OK button of its own, which is not
    // among those made here.
    return DialogButton::Annuler;
}

void Dialogs::errorBox(const QString &message)
{
    const QString text = ErrorBoxText(message);
    const QString caption = QString::fromUtf16(ApplicationTitle);
    remember(caption, text);
    // A standing switch, not used up by a call as the answers are.
    if (script().errorBoxesAnswered)
        return;
    QMessageBox box(QMessageBox::Critical, caption, text);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

QString Dialogs::inputQuery(const QString &caption, const QString &prompt, int maxLength)
{
    remember(caption, prompt);
    if (!script().typed.isEmpty())
        return script().typed.takeFirst().left(maxLength);

    QInputDialog dialog;
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(QString());
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Annuler"));
    if (QLineEdit *edit = dialog.findChild<QLineEdit *>())
        edit->setMaxLength(maxLength);
    // Cancelling and confirming an empty field both give an empty string, so callers cannot tell
    // them apart by isEmpty().
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.textValue().left(maxLength);
}

void Dialogs::beep()
{
    ++script().beeps;
    QApplication::beep();
}
