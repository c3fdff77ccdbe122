#include "platform/windows/windowsspooler.h"

#include "platform/error.h"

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

void SubmitDrawnJob(const QString &printer, const QString &file)
{
    QFile drawn(file);
    if (!drawn.open(QIODevice::ReadOnly))
        throw VolutrixError(refusal(printer));
    std::wstring name = printer.toStdWString();
    PrinterHandle queue;
    if (!OpenPrinterW(name.data(), &queue.handle, nullptr))
        throw VolutrixError(refusal(printer));
    // The driver's own output, passed on as it is: the job has no name.
    wchar_t documentName[] = L"";
    wchar_t dataType[] = L"RAW";
    DOC_INFO_1W document {documentName, nullptr, dataType};
    if (StartDocPrinterW(queue.handle, 1, reinterpret_cast<BYTE *>(&document)) == 0)
        throw VolutrixError(refusal(printer));
    bool written = true;
    while (written && !drawn.atEnd()) {
        const QByteArray chunk = drawn.read(64 * 1024);
        DWORD done = 0;
        written = !chunk.isEmpty()
            && WritePrinter(queue.handle, const_cast<char *>(chunk.constData()), DWORD(chunk.size()), &done)
            && done == DWORD(chunk.size());
    }
    if (!written) {
        AbortPrinter(queue.handle);
        throw VolutrixError(refusal(printer));
    }
    // The spooler hands the job to the queue when the document ends, and says then whether
    // the queue took it.
    if (EndDocPrinter(queue.handle) == 0)
        throw VolutrixError(refusal(printer));
}
