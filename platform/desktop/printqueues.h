#pragma once
// What the printing asks of the system's print queues, where Qt's printing does not tell:
// whether the print service answers, the options a queue offers, and whether a queue took a
// job. One small interface, one implementation for each system, chosen by the build:
//   Linux:   printqueues_linux.cpp, the CUPS scheduler asked directly. Each request has its
//            own connection, bounded by a deadline, and gives up soon after a stop is
//            requested: the printing makes them on a worker thread while the window stays
//            live.
//   Windows: printqueues_windows.cpp, the print spooler of the machine, asked on the
//            window's thread as Qt itself asks it. The queues' own options are not listed.
// Their texts for the user are French.

#include <QByteArray>
#include <QDeadlineTimer>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <stop_token>
#include <utility>

// One name=value option of a print job, as CUPS takes it ("copies", "2").
using JobOption = std::pair<QByteArray, QByteArray>;
using JobOptions = QList<JobOption>;

// What the user is told when the print service does not answer in time.
inline constexpr char16_t PrintServiceSilent[] = u"Le service d'impression ne répond pas";

// How long the print service has to answer a request before the user is told that it does
// not answer.
inline constexpr std::chrono::milliseconds PrintServiceBound {5000};

// Whether a request to the print service may wait on it, so that it is made on a worker
// thread while the window stays live. Linux: yes, the scheduler may be on another machine
// or stop answering. Windows: no, the spooler is asked on the window's thread.
bool PrintServiceMayWait();

// The print service that Qt's printing asks on the calling thread, so that a worker thread
// asks the same one. Linux: CUPS_SERVER, the client.conf of the machine or the user,
// cupsSetServer. Windows: the spooler of the machine, which needs no name (all empty).
struct PrintService
{
    QByteArray server; // host name or address, or the path of a local socket
    int port = 0;
    int encryption = 0; // http_encryption_t
};
PrintService CurrentPrintService();

// Makes Qt's printing on the calling thread (a worker) ask `service`, the window's print
// service. Linux: libcups keeps its server for each thread. Windows: nothing to do.
void AskPrintServiceOnThisThread(const PrintService &service);

// Why the print service cannot be used, as a French sentence ("Le service d'impression ne
// répond pas"), or an empty text when it answers. It is asked, each within the deadline,
// what Qt's printing asks before it shows a printer: the default printer, the list of
// printers and the attributes and the printer description of `queue`, or of the default
// printer when `queue` is empty (a printer that no longer exists is an answer too). Windows: always empty, the system's
// printers are asked through Qt alone.
QString PrintServiceProblem(const PrintService &service, const QString &queue, QDeadlineTimer deadline,
                            std::stop_token stop);

// One of the queue's own options, as its printer description offers it.
struct QueueOption
{
    QByteArray keyword; // "Resolution"
    QString text; // "Résolution", or the description's own text for an option not standard
    QList<QByteArray> choices; // "300dpi", ...
    QStringList choiceTexts; // what each choice is called
    int chosen = 0; // index in choices: the choice given, else the queue's default
};

struct QueueOptions
{
    QList<QueueOption> options;
    QString problem; // why they could not be read, or empty
};

// Whether the system lists the options a queue offers (OptionsOfQueue), for the printer
// setup dialog's "Propriétés...". Linux: yes. Windows: no.
bool QueueOptionsListed();

// The options the queue offers the user (the paper size apart, chosen with the paper), with
// the choices in `current` marked, the queue's defaults elsewhere. No options when the
// queue has no printer description, nor on Windows.
QueueOptions OptionsOfQueue(const PrintService &service, const QString &queue, const JobOptions &current,
                            QDeadlineTimer deadline, std::stop_token stop);

// Hands the file `file`, which Qt drew for the queue, to the queue as one job with `options`.
// Returns why the service did not take it, in French, or an empty text.
//   Linux: a PDF file, handed to CUPS with the options.
//   Windows: the output of the printer's own driver, passed on as it is (the driver's output
//            carries the settings: the options are not used).
QString SubmitJob(const PrintService &service, const QString &queue, const QString &file, const JobOptions &options,
                  QDeadlineTimer deadline, std::stop_token stop);
