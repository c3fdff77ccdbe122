/*
 * Runs the real main window inside a temporary current folder for a test, then takes it down
 * again. startWindow() and startAsNewRun() both come down to showWindowUnpainted(), which begins
 * with stopWindow(), so a test may restart without stopping first. What the program shows
 * meanwhile collects in the shared dialogScript(), and the take methods remove from it what they
 * return. The script is reset after stopWindow(), so the answer queued there for closing does not
 * reach the next window.
 */
#include "tests/support/fixture.h"

#include "widgets/printing/printing.h"
#include "widgets/printing/printscript.h"

#include "core/product/version.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTimer>

#include <utility>

QByteArray GuiFixture::defaultAdvice()
{
    QFile file(QStringLiteral(VOLUTRIX_SOURCE_DIR "/data/Conseils.vlx"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read the shipped advice file");
    return file.readAll();
}

bool GuiFixture::textIsMeasuredInTheLayoutFont()
{
#ifdef Q_OS_WIN
    return QGuiApplication::platformName() != QLatin1String("offscreen");
#else
    return true;
#endif
}

TfrmVolutrix *GuiFixture::startWindow(std::optional<QByteArray> advice)
{
    showWindowUnpainted(std::move(advice));
    if (!QTest::qWaitForWindowExposed(m_window.get()))
        qWarning("the window was not exposed");
    // As for a user, whose first key press comes after the window has finished starting.
    if (!QTest::qWaitFor([this] { return m_window->startUpFinished(); }))
        qWarning("the window did not finish its start-up");
    return m_window.get();
}

TfrmVolutrix *GuiFixture::showWindowUnpainted(std::optional<QByteArray> advice)
{
    stopWindow();
    dialogScript() = DialogScript();
    dialogScript().errorBoxesAnswered = true;
    m_folder = std::make_unique<QTemporaryDir>();
    // Read after stopWindow() has gone back to the earlier folder; read before it, a restart would
    // record the old temporary folder, which is deleted by then.
    m_previousFolder = QDir::currentPath();
    QDir::setCurrent(m_folder->path());
    if (advice) {
        QFile file(QStringLiteral("Conseils.vlx"));
        if (!file.open(QIODevice::WriteOnly) || file.write(*advice) != advice->size())
            qFatal("cannot write the advice file of the test");
    }
    m_window = std::make_unique<TfrmVolutrix>();
    m_window->show();
    m_window->activateWindow();
    return m_window.get();
}

TfrmVolutrix *GuiFixture::startAsNewRun()
{
    ForgetCurrentPrinter();
    printScript() = PrintScript();
    startWindow();
    takeShown();
    return window();
}

void GuiFixture::stopWindow()
{
    if (m_window) {
        // Prepended, so it comes ahead of answers the test queued and did not use.
        dialogScript().answers.prepend(DialogButton::Oui);
        m_window->close();
        m_window.reset();
    }
    // The folder is left before it is deleted, since Windows refuses to remove a current
    // directory.
    if (!m_previousFolder.isEmpty())
        QDir::setCurrent(m_previousFolder);
    m_folder.reset();
}

QByteArray GuiFixture::readFile(const QString &name) const
{
    QFile file(QDir(workingFolder()).filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QList<ShownDialog> GuiFixture::takeShown()
{
    QList<ShownDialog> shown = dialogScript().shown;
    dialogScript().shown.clear();
    return shown;
}

QStringList GuiFixture::takeErrors()
{
    return takeMessages(QString::fromUtf16(ApplicationTitle));
}

QStringList GuiFixture::takeMessages(const QString &caption)
{
    QStringList texts;
    QList<ShownDialog> rest;
    // Splits the record in two, keeping the order: with captions A, B, A, taking A returns two
    // texts and leaves B.
    for (const ShownDialog &s : dialogScript().shown) {
        if (s.caption == caption)
            texts << s.text;
        else
            rest << s;
    }
    dialogScript().shown = rest;
    return texts;
}

QString GuiFixture::screenshot(QWidget *widget, const QString &name) const
{
    return screenshot(widget->grab().toImage(), name);
}

QString GuiFixture::screenshot(const QImage &picture, const QString &name) const
{
    QDir dir(qEnvironmentVariable("VOLUTRIX_SCREENSHOTS",
                                  QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots")));
    dir.mkpath(QStringLiteral("."));
    QString path = dir.filePath(QStringLiteral("%1.png").arg(name));
    picture.save(path);
    return path;
}

void GuiFixture::whenDialogOpens(std::function<void(QWidget *dialog)> answer)
{
    // Polling lets the caller go on to open a dialog that blocks it: the dialog's own event loop
    // fires the timer.
    auto *timer = new QTimer(qApp);
    timer->setInterval(20);
    // A dialog already open (the one that is about to open another) is not the next one.
    const QPointer<QWidget> open = QApplication::activeModalWidget();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer, open] {
        // The guarded pointer turns null if the earlier dialog is destroyed, so a new one at the
        // same address still counts as new.
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != open) {
            // Stopped before the answer runs, because an answer that spins an event loop would let
            // the timer fire again.
            timer->stop();
            timer->deleteLater();
            answer(modal);
        }
    });
    timer->start();
}
