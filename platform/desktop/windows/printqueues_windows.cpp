#include "platform/desktop/printqueues.h"

#include <QFile>

#include <windows.h>

#include <winspool.h>

namespace {

// The spooler does not say why a queue refused a job (its error code is left over from
// another call), so the message says only what happened.
QString refusal(const QString &printer)
{
    return QStringLiteral("L'impression n'a pas été transmise : l'imprimante « %1 » n'a pas accepté le document")
        .arg(printer);
}

struct PrinterHandle
{
    HANDLE handle = nullptr;
    PrinterHandle() = default;
    PrinterHandle(const PrinterHandle &) = delete;
    PrinterHandle &operator=(const PrinterHandle &) = delete;
    ~PrinterHandle()
    {
        if (handle)
            ClosePrinter(handle);
    }
};

} // namespace

// The spooler of the machine answers the calls at once, as Qt itself asks it.
bool PrintServiceMayWait()
{
    return false;
}

PrintService CurrentPrintService()
{
    return PrintService();
}

// Qt asks the spooler of the machine, which needs no name.
void AskPrintServiceOnThisThread(const PrintService &) { }

// The system's printers are asked through Qt alone.
QString PrintServiceProblem(const PrintService &, const QString &, QDeadlineTimer, std::stop_token)
{
    return QString();
}

// The printer's own options are those of its driver's dialog, which the program does not
// open from the printer setup dialog.
bool QueueOptionsListed()
{
    return false;
}

QueueOptions OptionsOfQueue(const PrintService &, const QString &, const JobOptions &, QDeadlineTimer, std::stop_token)
{
    return QueueOptions();
}

QString SubmitJob(const PrintService &, const QString &queue, const QString &file, const JobOptions &, QDeadlineTimer,
                  std::stop_token)
{
    QFile drawn(file);
    if (!drawn.open(QIODevice::ReadOnly))
        return refusal(queue);
    std::wstring name = queue.toStdWString();
    PrinterHandle printer;
    if (!OpenPrinterW(name.data(), &printer.handle, nullptr))
        return refusal(queue);
    // The driver's own output, passed on as it is: the job has no name.
    wchar_t documentName[] = L"";
    wchar_t dataType[] = L"RAW";
    DOC_INFO_1W document {documentName, nullptr, dataType};
    if (StartDocPrinterW(printer.handle, 1, reinterpret_cast<BYTE *>(&document)) == 0)
        return refusal(queue);
    bool written = true;
    while (written && !drawn.atEnd()) {
        const QByteArray chunk = drawn.read(64 * 1024);
        DWORD done = 0;
        written = !chunk.isEmpty()
            && WritePrinter(printer.handle, const_cast<char *>(chunk.constData()), DWORD(chunk.size()), &done)
            && done == DWORD(chunk.size());
    }
    if (!written) {
        AbortPrinter(printer.handle);
        return refusal(queue);
    }
    // The spooler hands the job to the queue when the document ends, and says then whether
    // the queue took it.
    if (EndDocPrinter(printer.handle) == 0)
        return refusal(queue);
    return QString();
}
