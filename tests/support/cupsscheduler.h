#pragma once
// A CUPS scheduler of the test's own: cupsd with its configuration, spool, logs and
// socket in one temporary folder, and print queues that write their output to files
// there. The program's process finds it through CUPS_SERVER, which must be set before the
// application object is made (setUpEnvironment).

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cups/cups.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

class CupsScheduler
{
public:
    CupsScheduler() { m_root.setAutoRemove(true); }
    ~CupsScheduler() { stop(); }

    // Makes the printing system of this process ask this scheduler only.
    void setUpEnvironment()
    {
        qputenv("CUPS_SERVER", QFile::encodeName(socket()));
        qunsetenv("PRINTER");
        qunsetenv("LPDEST");
    }

    QString root() const { return m_root.path(); }
    QString socket() const { return m_root.path() + QStringLiteral("/cups.sock"); }
    QString outputFolder() const { return m_root.path() + QStringLiteral("/out"); }

    // Only root may start a scheduler of its own.
    static bool mayStart() { return geteuid() == 0; }

    // Starts cupsd; returns why it could not be started, or an empty text.
    QString start()
    {
        if (!m_root.isValid())
            return QStringLiteral("no temporary folder");
        const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"),
                                                             {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
        if (cupsd.isEmpty())
            return QStringLiteral("cupsd is not installed");

        // The filters run as the scheduler's user "lp": it must reach the folders.
        const QDir dir(root());
        for (const char *sub : {"spool", "tmp", "state", "cache", "log", "out"})
            dir.mkpath(QString::fromLatin1(sub));
        QFile::setPermissions(root(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                  | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                  | QFileDevice::ExeOther);
        for (const char *open : {"tmp", "out"})
            ::chmod(QFile::encodeName(dir.filePath(QString::fromLatin1(open))).constData(), 01777);

        write(QStringLiteral("cupsd.conf"),
              QStringLiteral("Listen %1\n"
                             "LogLevel debug\n"
                             "WebInterface No\n"
                             "Browsing No\n"
                             "BrowseLocalProtocols none\n"
                             "DefaultAuthType None\n"
                             "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                             "<Policy default>\n  <Limit All>\n    AuthType None\n"
                             "    Order deny,allow\n  </Limit>\n</Policy>\n")
                  .arg(socket()));
        write(QStringLiteral("cups-files.conf"),
              QStringLiteral("ServerRoot %1\n"
                             "RequestRoot %1/spool\n"
                             "TempDir %1/tmp\n"
                             "StateDir %1/state\n"
                             "CacheDir %1/cache\n"
                             "ErrorLog %1/log/error_log\n"
                             "AccessLog %1/log/access_log\n"
                             "PageLog %1/log/page_log\n"
                             "FileDevice Yes\n"
                             "ServerBin /usr/lib/cups\n"
                             "DataDir /usr/share/cups\n")
                  .arg(root()));

        m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
        m_cupsd.start(cupsd,
                      {QStringLiteral("-f"), QStringLiteral("-c"), dir.filePath(QStringLiteral("cupsd.conf")),
                       QStringLiteral("-s"), dir.filePath(QStringLiteral("cups-files.conf"))});
        if (!m_cupsd.waitForStarted(10000))
            return QStringLiteral("cupsd did not start: ") + m_cupsd.errorString();
        QElapsedTimer waited;
        waited.start();
        while (!run(QStringLiteral("lpstat"), {QStringLiteral("-r")}).contains(QStringLiteral("is running"))) {
            if (m_cupsd.state() != QProcess::Running)
                return QStringLiteral("cupsd stopped: ") + QString::fromLocal8Bit(m_cupsd.readAll());
            if (waited.elapsed() > 20000)
                return QStringLiteral("cupsd does not answer");
            QThread::msleep(100);
        }
        return QString();
    }

    bool isRunning() const { return m_cupsd.state() == QProcess::Running; }

    void stop()
    {
        if (m_cupsd.state() == QProcess::NotRunning)
            return;
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(10000))
            m_cupsd.kill();
        m_cupsd.waitForFinished(5000);
    }

    // A queue on a file device, described as the generic PDF printer (A4, colour) whose
    // filters hand a PDF to the device: the job's pages are counted in the page log and the
    // output reads back with pdftotext. Another device can be given ("ipp://host:port/..."),
    // and `describe` may change the printer description's text before the queue gets it.
    // Returns the error, or an empty text.
    QString addQueue(const QString &name, bool makeDefault, const QString &device = QString(),
                     const std::function<void(QByteArray &)> &describe = {})
    {
        const QString genericPdf = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd");
        QFile generic(genericPdf);
        if (!generic.open(QIODevice::ReadOnly))
            return QStringLiteral("the PDF printer description %1 is not installed").arg(genericPdf);
        QByteArray description = generic.readAll();
        const qsizetype afterFirstLine = description.indexOf('\n') + 1;
        description.insert(afterFirstLine, "*cupsFilter2: \"application/vnd.cups-pdf application/pdf 0 -\"\n");
        if (describe)
            describe(description);
        const QString ppd = QDir(root()).filePath(QStringLiteral("pdf-out.ppd"));
        QFile out(ppd);
        if (!out.open(QIODevice::WriteOnly) || out.write(description) != description.size())
            return QStringLiteral("cannot write %1").arg(ppd);
        out.close();

        QProcess lpadmin;
        lpadmin.start(QStringLiteral("lpadmin"),
                      {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                       device.isEmpty() ? QStringLiteral("file://") + outputFile(name) : device, QStringLiteral("-P"),
                       ppd});
        if (!lpadmin.waitForFinished(30000) || lpadmin.exitCode() != 0)
            return QStringLiteral("lpadmin failed: ") + QString::fromLocal8Bit(lpadmin.readAllStandardError());
        if (makeDefault)
            run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), name});
        return QString();
    }

    QString outputFile(const QString &queue) const { return outputFolder() + QLatin1Char('/') + queue + ".pdf"; }

    // The ids of the queue's jobs: every job, or those done (completed, cancelled, aborted).
    QStringList jobs(const QString &queue, bool done) const
    {
        const QString listing = run(QStringLiteral("lpstat"),
                                    {QStringLiteral("-W"), done ? QStringLiteral("completed") : QStringLiteral("all"),
                                     QStringLiteral("-o"), queue});
        QStringList ids;
        for (const QString &line : listing.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            ids << line.section(QLatin1Char(' '), 0, 0);
        return ids;
    }

    // The jobs that `print` adds to `queue`.
    QStringList jobsAddedBy(const QString &queue, const std::function<void()> &print) const
    {
        const QStringList before = jobs(queue, false);
        print();
        QStringList added = jobs(queue, false);
        for (const QString &id : before)
            added.removeAll(id);
        return added;
    }

    // Waits until the job is done; its page count from the page log ("total N": pages
    // times copies), or -1 when it did not finish in time.
    int waitForPages(const QString &jobId, int timeoutMs = 60000) const
    {
        const QString queue = jobId.section(QLatin1Char('-'), 0, -2);
        const QString number = jobId.section(QLatin1Char('-'), -1);
        const QRegularExpression total(
            QStringLiteral("^%1 \\S+ %2 \\[[^]]*\\] total (\\d+)").arg(QRegularExpression::escape(queue), number),
            QRegularExpression::MultilineOption);
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < timeoutMs) {
            QFile log(root() + QStringLiteral("/log/page_log"));
            if (jobs(queue, true).contains(jobId) && log.open(QIODevice::ReadOnly)) {
                const QRegularExpressionMatch m = total.match(QString::fromUtf8(log.readAll()));
                if (m.hasMatch())
                    return m.captured(1).toInt();
            }
            QThread::msleep(100);
        }
        return -1;
    }

    // The queue stops taking jobs (cupsreject), or takes them again (cupsaccept).
    void refuseJobs(const QString &queue, bool refuse) const
    {
        run(refuse ? QStringLiteral("cupsreject") : QStringLiteral("cupsaccept"), {queue});
    }

    void removeQueue(const QString &queue) const { run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), queue}); }

    // What the scheduler says of the queue: where it is, and what it is for.
    void describeQueue(const QString &queue, const QString &location, const QString &description) const
    {
        run(QStringLiteral("lpadmin"),
            {QStringLiteral("-p"), queue, QStringLiteral("-L"), location, QStringLiteral("-D"), description});
    }

    // The attributes the scheduler keeps for a job (its options among them), each as text.
    static QMap<QString, QString> jobAttributes(const QString &jobId)
    {
        QMap<QString, QString> attributes;
        ipp_t *request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
        const QByteArray uri = "ipp://localhost/jobs/" + jobId.section(QLatin1Char('-'), -1).toLatin1();
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri.constData());
        ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "all");
        ipp_t *response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
        for (ipp_attribute_t *a = ippFirstAttribute(response); a; a = ippNextAttribute(response)) {
            if (!ippGetName(a))
                continue;
            char value[1024];
            ippAttributeString(a, value, sizeof value);
            attributes.insert(QString::fromUtf8(ippGetName(a)), QString::fromUtf8(value));
        }
        ippDelete(response);
        return attributes;
    }

    QString errorLog() const
    {
        QFile log(root() + QStringLiteral("/log/error_log"));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

    static QString run(const QString &program, const QStringList &arguments)
    {
        QProcess process;
        process.start(program, arguments);
        process.waitForFinished(30000);
        return QString::fromUtf8(process.readAllStandardOutput());
    }

private:
    void write(const QString &name, const QString &text) const
    {
        QFile file(QDir(root()).filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(text.toUtf8());
    }

    QTemporaryDir m_root {QStringLiteral("/tmp/volutrix-cups-XXXXXX")};
    QProcess m_cupsd;
};

// main() of a widget test with a CUPS scheduler of its own: the scheduler's socket is known
// before the application object exists, so that the printing system of this process asks it
// and no other; cupsd itself starts in the test's initTestCase. `schedulerPointer` points
// to it meanwhile.
#define VOLUTRIX_CUPS_GUI_TEST_MAIN(TestClass, schedulerPointer)                                                       \
    int main(int argc, char *argv[])                                                                                   \
    {                                                                                                                  \
        CupsScheduler cups;                                                                                            \
        cups.setUpEnvironment();                                                                                       \
        schedulerPointer = &cups;                                                                                      \
        VolutrixApplication app(argc, argv);                                                                           \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                                       \
        TestClass test;                                                                                                \
        const int failed = QTest::qExec(&test, argc, argv);                                                            \
        cups.stop();                                                                                                   \
        return failed;                                                                                                 \
    }
