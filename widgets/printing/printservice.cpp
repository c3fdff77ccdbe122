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

bool AskPrintService(PrintServiceRequest request)
{
    RefuseWhilePrintServiceAwaited();
    const QScopedValueRollback<bool> awaiting(awaited, true);
    // The service is named as this thread's printing asks it, so that the worker asks the
    // same one.
    const PrintService service = CurrentPrintService();
    const QDeadlineTimer deadline(PrintServiceBound);
    // A service that does not wait is asked here, as Qt's printing asks it.
    if (!PrintServiceMayWait()) {
        request(service, deadline, std::stop_token());
        return true;
    }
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
