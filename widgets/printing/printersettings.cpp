/*
 * Prepares QPrinter objects and turns their settings into the name and value options of a job. The
 * options of Qt's print dialog are held by the print engine as one flat list, name then value, so
 * the code walks them in steps of two. CutsOrReordersJob() is the common filter, applied both when
 * a printer is cleaned and when job options are gathered.
 */
#include "widgets/printing/printersettings.h"

#include <QPageRanges>
#include <QPrintEngine>

namespace {

// Qt's CUPS print engine keeps the options of its print dialog under this key of its own
// (QtPrintSupport's private PPK_CupsOptions); other engines keep nothing under it.
constexpr auto DialogCupsOptionsKey = QPrintEngine::PrintEnginePropertyKey(0xfe00);

// Sets an option so that each name appears once: a later value replaces the earlier one in its
// place. Names are compared here with their case, unlike in the filter.
void setOption(JobOptions &options, const QByteArray &name, const QByteArray &value)
{
    if (CutsOrReordersJob(name))
        return;
    for (JobOption &o : options)
        if (o.first == name) {
            o.second = value;
            return;
        }
    options.append(JobOption {name, value});
}

} // namespace

std::unique_ptr<QPrinter> PrinterWithItsOwnSettings(const QPrinterInfo &info)
{
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    UsePrintableArea(*printer);
    return printer;
}

std::unique_ptr<QPrinter> CopyOfPrinter(const QPrinter &printer)
{
    auto copy = std::make_unique<QPrinter>(QPrinter::HighResolution);
    // The format and the printer are settled before the rest, since changing the printer can
    // adjust the page layout to what the new one supports.
    copy->setOutputFormat(printer.outputFormat());
    if (printer.outputFormat() == QPrinter::PdfFormat)
        copy->setOutputFileName(printer.outputFileName());
    else
        copy->setPrinterName(printer.printerName());
    copy->setPageLayout(printer.pageLayout());
    copy->setFullPage(printer.fullPage());
    copy->setCopyCount(printer.copyCount());
    copy->setCollateCopies(printer.collateCopies());
    copy->setDuplex(printer.duplex());
    copy->setColorMode(printer.colorMode());
    copy->setPageOrder(printer.pageOrder());
    copy->setPaperSource(printer.paperSource());
    copy->setResolution(printer.resolution());
    SetDialogCupsOptions(*copy, DialogCupsOptions(printer));
    return copy;
}

QStringList DialogCupsOptions(const QPrinter &printer)
{
    // An engine that keeps nothing under the key returns an invalid QVariant, which becomes an
    // empty list.
    return printer.printEngine()->property(DialogCupsOptionsKey).toStringList();
}

void SetDialogCupsOptions(QPrinter &printer, const QStringList &options)
{
    if (printer.outputFormat() == QPrinter::NativeFormat)
        printer.printEngine()->setProperty(DialogCupsOptionsKey, options);
}

void UsePrintableArea(QPrinter &printer)
{
    // Qt's page layout starts with margins of its own; the least the printer allows are
    // those of its printable area.
    QPageLayout layout = printer.pageLayout();
    // Both margins are in the layout's own units, so no conversion is needed.
    layout.setMargins(layout.minimumMargins());
    printer.setPageLayout(layout);
}

bool CutsOrReordersJob(const QByteArray &option)
{
    // Lower-cased first, so that "Page-Ranges" is caught as well.
    const QByteArray name = option.toLower();
    return name == "page-ranges" || name == "page-set" || name == "outputorder" || name == "output-order";
}

void KeepWholeDocument(QPrinter &printer)
{
    printer.setPrintRange(QPrinter::AllPages);
    // Empty ranges restrict nothing.
    printer.setPageRanges(QPageRanges());
    printer.setPageOrder(QPrinter::FirstPageFirst);
    const QStringList dialogOptions = DialogCupsOptions(printer);
    QStringList kept;
    // From page-set, odd, sides, one-sided, the first pair is dropped at i = 0 and the second kept
    // at i = 2. The bound i + 1 leaves out a last name without a value.
    for (qsizetype i = 0; i + 1 < dialogOptions.size(); i += 2)
        if (!CutsOrReordersJob(dialogOptions[i].toUtf8()))
            kept << dialogOptions[i] << dialogOptions[i + 1];
    if (kept != dialogOptions)
        SetDialogCupsOptions(printer, kept);
}

// The order of the steps sets the precedence: the printer's settings, then the queue's options,
// then those of Qt's dialog. A printer without duplex gives sides=one-sided; a queue option
// sides=two-sided-long-edge replaces it, and a dialog option of that name would replace both.
JobOptions JobOptionsFor(const QPrinter &printer, const JobOptions &queueOptions)
{
    JobOptions options;
    const QPageLayout layout = printer.pageLayout();
    setOption(options, "media", layout.pageSize().key().toUtf8());
    // A single copy sends neither option, as there is nothing to collate.
    if (printer.copyCount() > 1) {
        setOption(options, "copies", QByteArray::number(printer.copyCount()));
        if (printer.collateCopies())
            setOption(options, "Collate", "True");
    }
    switch (printer.duplex()) {
    case QPrinter::DuplexNone: setOption(options, "sides", "one-sided"); break;
    // Auto follows the orientation so that the sheet turns like a book: portrait on the long edge,
    // landscape on the short one.
    case QPrinter::DuplexAuto:
        setOption(options, "sides",
                  layout.orientation() == QPageLayout::Portrait ? "two-sided-long-edge" : "two-sided-short-edge");
        break;
    case QPrinter::DuplexLongSide: setOption(options, "sides", "two-sided-long-edge"); break;
    case QPrinter::DuplexShortSide: setOption(options, "sides", "two-sided-short-edge"); break;
    }
    if (layout.orientation() == QPageLayout::Landscape)
        setOption(options, "landscape", "");
    for (const JobOption &o : queueOptions)
        setOption(options, o.first, o.second);
    const QStringList dialogOptions = DialogCupsOptions(printer);
    for (qsizetype i = 0; i + 1 < dialogOptions.size(); i += 2)
        setOption(options, dialogOptions[i].toUtf8(), dialogOptions[i + 1].toUtf8());
    return options;
}
