#pragma once
// The print service asked from the window's thread: each request is made on a worker thread,
// bounded, while the window goes on answering (the user can switch pages, open a menu, quit).
// One request at a time: a print or printer setup asked for meanwhile is refused with
// "Impression en cours".

#include "platform/desktop/printqueues.h"

#include <functional>
#include <memory>
#include <optional>

// Whether a request to the print service is under way.
bool PrintServiceAwaited();
// Raises "Impression en cours" while a request to the print service is under way. The print
// commands call it before they change anything.
void RefuseWhilePrintServiceAwaited();

using PrintServiceRequest = std::function<void(const PrintService &, QDeadlineTimer, std::stop_token)>;
// Runs `request` for the window's print service off the window's thread, or on it where the
// print service does not wait (PrintServiceMayWait). Returns false when the application is
// quitting meanwhile; raises "Le service d'impression ne répond pas" when it does not end in
// time.
bool AskPrintService(PrintServiceRequest request);

// The same for a request with an answer: none when the application is quitting meanwhile.
template<class Answer, class Request> std::optional<Answer> AskPrintServiceFor(Request request)
{
    auto answer = std::make_shared<Answer>();
    if (!AskPrintService([answer, request](const PrintService &service, QDeadlineTimer deadline, std::stop_token stop) {
            *answer = request(service, deadline, stop);
        }))
        return std::nullopt;
    return std::move(*answer);
}
