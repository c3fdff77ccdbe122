#include "app/shell/dialogs.h"
#include "app/shell/errors.h"
#include "app/shell/volutrixapplication.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

Dialogs::Script &Dialogs::script()
{
    static Script s;
    return s;
}

namespace {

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
    script().shown.append({caption, text});
    if (!script().answers.isEmpty())
        return script().answers.takeFirst();

    MessageBox box(confirmation ? QMessageBox::Question : QMessageBox::Information, caption, text);
    QList<QPair<DialogButton, QPushButton *>> made;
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
    if (QPushButton *def = find(DialogButton::OK) ? find(DialogButton::OK) : find(DialogButton::Oui))
        box.setDefaultButton(def);
    if (QPushButton *esc = find(DialogButton::Annuler) ? find(DialogButton::Annuler) : find(DialogButton::Non))
        box.setEscapeButton(esc);
    tieToActiveWindow(box);
    box.exec();
    if (box.closedByBox)
        return DialogButton::Annuler;
    for (const auto &m : made)
        if (box.clickedButton() == m.second)
            return m.first;
    return DialogButton::Annuler;
}

void Dialogs::errorBox(const QString &message)
{
    const QString text = ErrorBoxText(message);
    const QString caption = QString::fromUtf16(ApplicationTitle);
    script().shown.append({caption, text});
    if (script().errorBoxesAnswered)
        return;
    QMessageBox box(QMessageBox::Critical, caption, text);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    tieToActiveWindow(box);
    box.exec();
}

QString Dialogs::inputQuery(const QString &caption, const QString &prompt, int maxLength)
{
    script().shown.append({caption, prompt});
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
    tieToActiveWindow(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.textValue().left(maxLength);
}

void Dialogs::tieToActiveWindow(QWidget &dialog)
{
    // On X11 a dialog without a parent belongs to the program's window group, which the
    // window manager keeps below it, and stays centred on the screen. A Wayland compositor
    // knows only the parent it is given: without one, a click on the main window sends
    // the modal dialog behind it, out of reach of the keyboard.
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    QWidget *owner = QApplication::activeWindow();
    if (!owner || owner == &dialog)
        return;
    dialog.winId();
    if (QWindow *window = dialog.windowHandle())
        window->setTransientParent(owner->windowHandle());
}

void Dialogs::beep()
{
    ++script().beeps;
    QApplication::beep();
}
