#pragma once
// The PDF printer of Debian's package printer-driver-cups-pdf, as a queue of a
// CupsScheduler of the test's own: set up as the package sets up its queue "PDF" (the
// cups-pdf backend, its printer description, the Cairo renderer), but writing its files
// into the scheduler's folder instead of the user's ~/PDF.
//
// The cups-pdf backend reads its settings from /etc/cups only: cups-pdf.conf for the
// device "cups-pdf:/", cups-pdf-<name>.conf for the device "cups-pdf:/<name>". So the
// queue gets a device name of its own (the scheduler folder's name, unique on the
// machine) and a settings file of that name: Debian's settings with the output, spool
// and log folders moved into the scheduler's folder. The file goes with this object.
// The backend runs as root, as cupsd runs it, so only a scheduler started by root can
// use it.

#include "shell/volutrixapplication.h"

#include "tests/support/cupsscheduler.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QThread>

class CupsPdfQueue
{
public:
    explicit CupsPdfQueue(const CupsScheduler &scheduler) : m_scheduler(scheduler) { }
    ~CupsPdfQueue()
    {
        if (!m_settings.isEmpty())
            QFile::remove(m_settings);
    }
    CupsPdfQueue(const CupsPdfQueue &) = delete;
    CupsPdfQueue &operator=(const CupsPdfQueue &) = delete;

    // Where the queue writes its PDF files; the backend makes the folder on its first job.
    QString outputFolder() const { return m_scheduler.root() + QStringLiteral("/PDF"); }

    // Adds the queue `name` to the scheduler; returns the error, or an empty text.
    QString add(const QString &name)
    {
        const QString backend = QStringLiteral("/usr/lib/cups/backend/cups-pdf");
        const QString description = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
        QFile debianSettings(QStringLiteral("/etc/cups/cups-pdf.conf"));
        if (!QFileInfo::exists(backend) || !QFileInfo::exists(description) || !debianSettings.exists())
            return QStringLiteral("the PDF printer (printer-driver-cups-pdf) is not installed");
        if (!debianSettings.open(QIODevice::ReadOnly))
            return QStringLiteral("cannot read /etc/cups/cups-pdf.conf");

        // The test's folders first, then Debian's settings with their folders left out.
        const QString device = QFileInfo(m_scheduler.root()).fileName();
        QByteArray settings =
            QStringLiteral("# The test's own folders\nOut %1/PDF\nSpool %1/cups-pdf-spool\nLog %1/log\n")
                .arg(m_scheduler.root())
                .toUtf8();
        for (const QByteArray &line : debianSettings.readAll().split('\n')) {
            const bool folder = line.startsWith("Out") || line.startsWith("Spool") || line.startsWith("Log");
            settings += (folder ? "#" : "") + line + '\n';
        }
        m_settings = QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(device);
        QFile file(m_settings);
        if (!file.open(QIODevice::WriteOnly) || file.write(settings) != settings.size())
            return QStringLiteral("cannot write %1").arg(m_settings);
        file.close();

        QProcess lpadmin;
        lpadmin.start(QStringLiteral("lpadmin"),
                      {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                       QStringLiteral("cups-pdf:/") + device, QStringLiteral("-P"), description, QStringLiteral("-o"),
                       QStringLiteral("pdftops-renderer-default=pdftocairo")});
        if (!lpadmin.waitForFinished(30000) || lpadmin.exitCode() != 0)
            return QStringLiteral("lpadmin failed: ") + QString::fromLocal8Bit(lpadmin.readAllStandardError());
        return QString();
    }

    // Waits until the job is done; returns the PDF files in the output folder then (empty
    // when the job did not finish within the time given).
    QStringList waitForFiles(const QString &jobId, int timeoutMs = 60000) const
    {
        const QString queue = jobId.section(QLatin1Char('-'), 0, -2);
        QElapsedTimer waited;
        waited.start();
        while (!m_scheduler.jobs(queue, true).contains(jobId)) {
            if (waited.elapsed() > timeoutMs)
                return {};
            QThread::msleep(100);
        }
        const QDir folder(outputFolder());
        QStringList files;
        for (const QString &name : folder.entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name))
            files << folder.filePath(name);
        return files;
    }

    // What the backend wrote to its log.
    QString log() const
    {
        QString text;
        for (const QFileInfo &file :
             QDir(m_scheduler.root() + QStringLiteral("/log")).entryInfoList({QStringLiteral("cups-pdf*")}))
            if (QFile log(file.filePath()); log.open(QIODevice::ReadOnly))
                text += QString::fromUtf8(log.readAll());
        return text;
    }

private:
    const CupsScheduler &m_scheduler;
    QString m_settings;
};

// main() of a widget test that prints to the PDF printer of a CUPS scheduler of its own:
// the scheduler's socket is known before the application object exists, so the printing
// system of this process (and of the Windows programs it runs under Wine) asks it and no
// other; cupsd itself starts in the test's initTestCase. `scheduler` and `pdfPrinter`
// point at them while the test runs.
template<class TestClass>
int RunWithCupsPdfQueue(int argc, char *argv[], CupsScheduler *&scheduler, CupsPdfQueue *&pdfPrinter)
{
    CupsScheduler cups;
    cups.setUpEnvironment();
    CupsPdfQueue pdf(cups);
    scheduler = &cups;
    pdfPrinter = &pdf;
    VolutrixApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    TestClass test;
    const int failed = QTest::qExec(&test, argc, argv);
    cups.stop();
    return failed;
}
