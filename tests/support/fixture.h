#pragma once
// The shared fixture of the widget tests: a real TfrmVolutrix in a temporary working
// folder, dialogs answered in advance through dialogScript(), controls found by name.

#include "shell/frmvolutrix.h"
#include "shell/volutrixapplication.h"

#include "widgets/dialogs/dialogs.h"
#include "widgets/dialogs/dialogscript.h"
#include "widgets/dialogs/handlers.h"

#include <QByteArray>
#include <QObject>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

class GuiFixture : public QObject
{
    Q_OBJECT
public:
    // The advice file the program ships with, in Windows-1252.
    static QByteArray defaultAdvice();
    // Whether text is measured here in the font the window was laid out for, so that a
    // check that a caption fits its control to the pixel means something. Not so for the
    // Windows build on the offscreen platform: Windows's "MS Sans Serif" is not there, and
    // the Linux build's stand-in (Liberation Sans, read by FreeType without fontconfig) is
    // hinted otherwise and a few pixels wider. The fit is checked by the Linux build.
    static bool textIsMeasuredInTheLayoutFont();

protected:
    // Makes a fresh working folder holding `advice` as Conseils.vlx (none when nullopt),
    // makes it current, and builds and shows the window, as the program does at start.
    TfrmVolutrix *startWindow(std::optional<QByteArray> advice = defaultAdvice());
    // The same, up to the window's show: it is not painted yet, as when keys typed ahead
    // reach it before its first paint.
    TfrmVolutrix *showWindowUnpainted(std::optional<QByteArray> advice = defaultAdvice());
    // As a new run of the program: the current printer forgotten (the system's default
    // again), nothing printed or shown yet, the window started.
    TfrmVolutrix *startAsNewRun();
    // Closes and destroys the window (answering "&Oui") and leaves the working folder.
    void stopWindow();

    TfrmVolutrix *window() const { return m_window.get(); }
    QString workingFolder() const { return m_folder ? m_folder->path() : QString(); }
    QByteArray readFile(const QString &name) const;

    template<class T> T *find(const QString &name) const
    {
        T *widget = m_window->findChild<T *>(name);
        if (!widget)
            qFatal("no control named %s", qPrintable(name));
        return widget;
    }

    // What the program showed since the last call: captions and texts of message
    // dialogs, error boxes and prompts.
    QList<ShownDialog> takeShown();
    // Texts of the error boxes shown since the last call.
    QStringList takeErrors();
    // Texts of the messages shown with this caption ("Information", "Confirmation") since
    // the last call; the others are kept.
    QStringList takeMessages(const QString &caption);

    // Saves a picture of a widget to <build>/screenshots/<name>.png (or to the folder
    // VOLUTRIX_SCREENSHOTS) and returns its path.
    QString screenshot(QWidget *widget, const QString &name) const;
    QString screenshot(const QImage &picture, const QString &name) const;

    // Runs `answer` on the next modal dialog that opens, not the one open now (for tests of
    // the real dialogs).
    static void whenDialogOpens(std::function<void(QWidget *dialog)> answer);

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<TfrmVolutrix> m_window;
    QString m_previousFolder;
};

// main() of a widget test: the program's own application object, set up as at start-up.
#define VOLUTRIX_GUI_TEST_MAIN(TestClass)                                                                              \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        VolutrixApplication app(argc, argv);                                                                           \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
