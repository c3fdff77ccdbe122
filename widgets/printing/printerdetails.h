#pragma once
// What the printing dialogs show of the system's printers: their names, the default one,
// and for one printer what the system says of it (state, type, place, comment, papers),
// with the printer itself made with its own settings.
//
// Qt asks the print service for all of this on the thread that wants it, and waits for the
// service without end: a service that answers some requests and not others would hold the
// window for minutes. So it is asked here off the window's thread, after the same questions
// were put to the service within its bound, the window live meanwhile (printservice.h); the
// window's thread then only reads what was gathered. Where the print service does not wait
// (Windows), it is asked on the window's thread, as Qt asks it.

#include <QList>
#include <QPageSize>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QPrinter;

struct PrinterDetails
{
    QString name;
    bool exists = false; // whether the system has a printer of that name
    QString state; // "Prête", "Occupée", ...
    QString makeAndModel; // what the printer is, from its description
    QString location;
    QString description;
    QList<QPageSize> pageSizes; // the papers it takes
    // The printer with its own settings, made off the window's thread; none when it does not
    // exist. Made for the dialog that asked, which may take it.
    std::shared_ptr<QPrinter> printer;
};

struct PrintersOnOffer
{
    QStringList names; // every printer of the system
    QString defaultName; // the system's default printer, or empty
    PrinterDetails shown; // the printer asked for, or the default one
};

// The system's printers, and the details of `printer`, or of the default printer when
// `printer` is empty. Raises what keeps the print service from being used ("Le service
// d'impression ne répond pas", ...); none when the application quits meanwhile.
std::optional<PrintersOnOffer> AskPrintersOnOffer(const QString &printer);

// The details of one printer, as above.
std::optional<PrinterDetails> AskPrinterDetails(const QString &printer);

// What the user is told of a printer that no longer exists: "l'imprimante « X » n'existe
// plus", after "L'impression n'a pas été transmise : ".
QString PrinterGoneMessage(const QString &printer);
