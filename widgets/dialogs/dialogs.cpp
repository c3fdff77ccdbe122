#include "widgets/dialogs/dialogs.h"

#include "widgets/dialogs/dialogscript.h"

#include "core/product/errors.h"
#include "core/product/version.h"

#include "platform/desktop/desktop.h"
#include "platform/desktop/windowmanager.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

DialogScript &dialogScript()
{
    static DialogScript s;
    return s;
}

namespace {

// What was shown is kept for the tests that read it right after; a program left open
// all day keeps only the last ones, not every question it ever asked.
constexpr qsizetype ShownKept = 100;

void remember(const QString &caption, const QString &text)
{
    QList<ShownDialog> &shown = dialogScript().shown;
    shown.append({caption, text});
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

// A message box of the program: centred on the screen, its buttons in the order they are
// added, and its close box answering Annuler whatever button Esc presses.
class MessageBox : public QMessageBox
{
public:
    // The text is shown as it is, never read as markup: a message may quote what the user
    // typed or what a file held (a picture named there would even be loaded).
    MessageBox(Icon icon, const QString &caption, const QString &text, StandardButtons buttons = NoButton,
               QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint)
        : QMessageBox(icon, caption, QString(), buttons, parent, flags)
    {
        setTextFormat(Qt::PlainText);
        setText(text);
    }
    bool closedByBox = false;

    // Qt lays a box's buttons out by their roles in the order of the desktop's button
    // layout (GNOME puts "&Non" before "&Oui" and "Annuler" before "OK"). Action buttons
    // keep the order in which they are added on every desktop, so every button is one; what
    // each button does is known from the button itself, not from its role.
    QPushButton *addButtonInOrder(const QString &caption) { return addButton(caption, QMessageBox::ActionRole); }

protected:
    void showEvent(QShowEvent *event) override
    {
        // The box has its final size once QMessageBox has laid it out for showing. Without a
        // parent Qt would place it by a frame size it guesses; the program places it itself.
        QMessageBox::showEvent(event);
        CentreOnScreen(*this);
    }

    void closeEvent(QCloseEvent *event) override
    {
        closedByBox = true;
        event->accept();
        done(QDialog::Rejected);
    }
};

} // namespace

void CentreOnScreen(QWidget &window)
{
    const QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The window is placed by its frame: the one the window manager says it will put around
    // it (asked before the window shows, X11), else the one Qt knows (Windows, or a window
    // framed already), which is none on a desktop without frames.
    const QRect known = window.frameGeometry();
    const QMargins frame = FrameToCome(window).value_or(
        QMargins(window.geometry().left() - known.left(), window.geometry().top() - known.top(),
                 known.right() - window.geometry().right(), known.bottom() - window.geometry().bottom()));
    const QSize outer = window.size().grownBy(frame);
    const QRect area = screen->availableGeometry();
    const QPoint frameAt(area.x() + (area.width() - outer.width()) / 2,
                         area.y() + (area.height() - outer.height()) / 2);
    // Qt's own move would add the frame Qt believes in, which it learns only once the window
    // is framed: the client area is placed where the frame leaves it.
    if (QWindow *handle = window.windowHandle())
        handle->setPosition(frameAt + QPoint(frame.left(), frame.top()));
    else
        window.move(frameAt);
}

DialogButton Dialogs::message(DialogKind kind, const QString &text, const QList<DialogButton> &buttons,
                              std::optional<DialogButton> enterPresses)
{
    const bool confirmation = kind == DialogKind::Confirmation;
    const QString caption = confirmation ? QStringLiteral("Confirmation") : QStringLiteral("Information");
    remember(caption, text);
    if (!dialogScript().answers.isEmpty())
        return dialogScript().answers.takeFirst();

    MessageBox box(confirmation ? QMessageBox::Question : QMessageBox::Information, caption, text);
    QList<QPair<DialogButton, QPushButton *>> made;
    for (DialogButton b : {DialogButton::Oui, DialogButton::Non, DialogButton::OK, DialogButton::Annuler}) {
        if (buttons.contains(b))
            made.append({b, box.addButtonInOrder(buttonCaption(b))});
    }
    auto find = [&](DialogButton b) -> QPushButton * {
        for (const auto &m : made)
            if (m.first == b)
                return m.second;
        return nullptr;
    };
    QPushButton *def = find(DialogButton::OK) ? find(DialogButton::OK) : find(DialogButton::Oui);
    if (enterPresses && find(*enterPresses))
        def = find(*enterPresses);
    if (def)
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
    remember(caption, text);
    if (dialogScript().errorBoxesAnswered)
        return;
    MessageBox box(QMessageBox::Critical, caption, text);
    QPushButton *ok = box.addButtonInOrder(QStringLiteral("OK"));
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    tieToActiveWindow(box);
    box.exec();
}

QString Dialogs::inputQuery(const QString &caption, const QString &prompt, int maxLength)
{
    remember(caption, prompt);
    if (!dialogScript().typed.isEmpty())
        return dialogScript().typed.takeFirst().left(maxLength);

    QInputDialog dialog;
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    if (auto *label = dialog.findChild<QLabel *>())
        label->setTextFormat(Qt::PlainText);
    dialog.setTextValue(QString());
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Annuler"));
    if (QLineEdit *edit = dialog.findChild<QLineEdit *>()) {
        edit->setMaxLength(maxLength);
        // Qt's prompt is 200 pixels wide: a long name shows whole, and the caption has
        // room in a window manager's title bar.
        edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 64);
    }
    tieToActiveWindow(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return QString();
    return dialog.textValue().left(maxLength);
}

void Dialogs::tieToActiveWindow(QWidget &dialog)
{
    // The window the user works in is the program's main window, once it is on the screen.
    // A dialog tied to it stays above it, has no minimise or maximise box of its own, and
    // gives it the focus back when it closes; every desktop knows then whose dialog it is (a
    // Wayland compositor knows no other tie, and an X11 window manager takes a dialog of the
    // program's window group for a window of its own). A dialog shown before the main window
    // (the error box of the start-up) is the program's.
    QWidget *owner = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow *>(top) && top->isVisible() && top != &dialog)
            owner = top;
    }
    if (!owner || !owner->windowHandle())
        return;
    dialog.winId();
    if (QWindow *window = dialog.windowHandle())
        window->setTransientParent(owner->windowHandle());
}

void Dialogs::beep()
{
    ++dialogScript().beeps;
    PlayDefaultSound();
}
