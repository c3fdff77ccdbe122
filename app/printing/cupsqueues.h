#pragma once
// The CUPS scheduler asked directly, for what Qt's printing does not tell: why the printers
// cannot be listed, the options a queue offers, and whether a job was taken.

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

// One name=value option of a print job, as CUPS takes it ("copies", "2").
using JobOption = std::pair<QByteArray, QByteArray>;
using JobOptions = QList<JobOption>;

// The scheduler's own error text when it cannot list its printers (not running, not
// reachable); empty when it answered, with or without printers.
QString PrinterListingError();

// One of the queue's own options, as its printer description offers it.
struct QueueOption
{
    QByteArray keyword; // "Resolution"
    QString text; // "Output Resolution", in the description's language
    QList<QByteArray> choices; // "300dpi", ...
    QStringList choiceTexts; // what each choice is called
    int chosen = 0; // index in choices: the choice given, else the queue's default
};

// The options the queue offers the user (the paper size apart, chosen with the paper), with
// the choices in `current` marked, the queue's defaults elsewhere. Empty when the queue
// has no printer description.
QList<QueueOption> OptionsOfQueue(const QString &queue, const JobOptions &current);

// Hands the PDF file `file` to the queue as one job with `options`. Raises VolutrixError
// with the reason in French when the scheduler does not take it.
void SubmitJob(const QString &queue, const QString &file, const JobOptions &options);
