#include "widgets/printing/printservice.h"

#include "widgets/printing/livewait.h"
#include "core/product/errors.h"

#include <QScopedValueRollback>

namespace {

bool awaited = false;

} // namespace

bool PrintServiceAwaited()
{
    return awaited;
}

void RefuseWhilePrintServiceAwaited()
{
    if (awaited)
        throw VolutrixError(QStringLiteral("Impression en cours"));
}

#ifdef VOLUTRIX_HAVE_CUPS

bool AskPrintService(PrintServiceRequest request)
{
    RefuseWhilePrintServiceAwaited();
    const QScopedValueRollback<bool> awaiting(awaited, true);
    // Libcups keeps the server it asks for each thread: the worker asks this thread's.
    const PrintService service = CurrentPrintService();
    const QDeadlineTimer deadline(PrintServiceBound);
    // The request gives up at the deadline itself; the wait allows it a moment more to say so.
    const auto work = [service, deadline, request = std::move(request)](std::stop_token stop) {
        request(service, deadline, std::move(stop));
    };
    switch (RunKeepingWindowLive(work, PrintServiceBound + std::chrono::seconds(2))) {
    case WaitEnd::Done: return true;
    case WaitEnd::Quitting: return false;
    case WaitEnd::TimedOut: break;
    }
    throw VolutrixError(QString::fromUtf16(PrintServiceSilent));
}

bool PrintServiceAnswers()
{
    const std::optional<QString> problem = AskPrintServiceFor<QString>(PrintServiceProblem);
    if (!problem)
        return false;
    if (!problem->isEmpty())
        throw VolutrixError(*problem);
    return true;
}

#else

// The system's printers are asked through Qt alone.
bool PrintServiceAnswers()
{
    RefuseWhilePrintServiceAwaited();
    return true;
}

#endif
