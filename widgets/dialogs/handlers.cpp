/*
 * Turns whatever a handler throws into an error box: RunHandler catches it and, still inside its
 * catch block, calls ReportCurrentError, which throws it again to sort it by type.
 */
#include "widgets/dialogs/handlers.h"

#include "widgets/dialogs/dialogs.h"

#include "core/numbers/arithmetic.h"
#include "core/product/errors.h"

namespace {

QString messageOf(const std::exception &e)
{
    if (const auto *error = dynamic_cast<const VolutrixError *>(&e))
        return error->message();
    return QString::fromLocal8Bit(e.what());
}

} // namespace

void ReportCurrentError()
{
    QString message;
    try {
        // A bare throw needs an exception being handled; with none, it ends the program through
        // std::terminate.
        throw;
    } catch (const std::exception &e) {
        message = messageOf(e);
    } catch (...) {
        message = QStringLiteral("Erreur inattendue");
    }
    // An arithmetic fault leaves the environment as it was before the faulty operation.
    SetArithmeticEnvironment();
    Dialogs::errorBox(message);
}

void RunHandler(const std::function<void()> &handler)
{
    try {
        handler();
    } catch (...) {
        ReportCurrentError();
    }
}
