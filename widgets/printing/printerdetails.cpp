/*
 * Collects what the dialogs show of printers and hands it back as values. Both public questions go
 * through gather(), which has three ends: the offer, an exception carrying the service's problem,
 * or nullopt when no answer was gathered. Asking for one printer skips the list and the default
 * name.
 */
#include "widgets/printing/printerdetails.h"

#include "widgets/printing/printersettings.h"
#include "widgets/printing/printservice.h"

#include "core/product/errors.h"

#include "platform/desktop/printqueues.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace {

QString stateText(QPrinter::PrinterState state)
{
    switch (state) {
    case QPrinter::Idle: return QStringLiteral("Prête");
    case QPrinter::Active: return QStringLiteral("Occupée");
    case QPrinter::Aborted: return QStringLiteral("Interrompue");
    case QPrinter::Error: return QStringLiteral("Erreur");
    }
    // Reached only by a state outside the four above; the label then stays blank.
    return QString();
}

// Through Qt's printing, on the thread that asks.
PrinterDetails detailsOf(const QString &name)
{
    PrinterDetails details;
    details.name = name;
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    // An unknown printer still comes back with its name, with `exists` false and no QPrinter, so
    // that the dialog can show which one is gone.
    if (info.isNull())
        return details;
    details.exists = true;
    details.state = stateText(info.state());
    details.makeAndModel = info.makeAndModel();
    details.location = info.location();
    details.description = info.description();
    details.pageSizes = info.supportedPageSizes();
    details.printer = PrinterWithItsOwnSettings(info);
    return details;
}

// What a worker gathered: the offer, or why the service cannot be used.
struct Gathered
{
    // Carried as text out of the work, and thrown by gather() on the thread that called it.
    QString problem;
    PrintersOnOffer offer;
};

// The questions put to the service within its bound first; Qt's own, which have none, only
// when they were answered.
std::optional<PrintersOnOffer> gather(const QString &printer, bool listToo)
{
    // The captures are copies, so the work does not lean on gather()'s arguments still being
    // there.
    const std::optional<Gathered> gathered = AskPrintServiceFor<Gathered>(
        [printer, listToo](const PrintService &service, QDeadlineTimer deadline, const std::stop_token &stop) {
            Gathered g;
            g.problem = PrintServiceProblem(service, printer, deadline, stop);
            // Qt's questions below have no bound of their own, so they are not begun once a
            // problem is known or stop has been requested.
            if (!g.problem.isEmpty() || stop.stop_requested())
                return g;
            AskPrintServiceOnThisThread(service);
            if (listToo) {
                g.offer.names = QPrinterInfo::availablePrinterNames();
                g.offer.defaultName = QPrinterInfo::defaultPrinterName();
            }
            // With the list asked for and no printer named, a default of "Bureau" gives the
            // details of "Bureau"; with no default either, `shown` stays blank.
            const QString shown = printer.isEmpty() ? g.offer.defaultName : printer;
            if (!shown.isEmpty())
                g.offer.shown = detailsOf(shown);
            return g;
        });
    if (!gathered)
        return std::nullopt;
    if (!gathered->problem.isEmpty())
        throw VolutrixError(gathered->problem);
    return gathered->offer;
}

} // namespace

std::optional<PrintersOnOffer> AskPrintersOnOffer(const QString &printer)
{
    return gather(printer, true);
}

std::optional<PrinterDetails> AskPrinterDetails(const QString &printer)
{
    const std::optional<PrintersOnOffer> offer = gather(printer, false);
    if (!offer)
        return std::nullopt;
    // The copy shares the QPrinter through its shared_ptr; no second printer is made.
    return offer->shown;
}

QString PrinterGoneMessage(const QString &printer)
{
    return QStringLiteral("L'impression n'a pas été transmise : l'imprimante « %1 » n'existe plus").arg(printer);
}
