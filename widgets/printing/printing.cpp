#include "widgets/printing/printing.h"

#include "widgets/printing/printdialog.h"
#include "widgets/printing/printerdetails.h"
#include "widgets/printing/printersettings.h"
#include "widgets/printing/printersetupdialog.h"
#include "widgets/printing/printersurface.h"
#include "widgets/printing/printscript.h"
#include "widgets/printing/printservice.h"
#include "widgets/printing/wholedocumentprintdialog.h"

#include "core/encoding/windows1252.h"
#include "core/numbers/arithmetic.h"
#include "core/printing/printlayout.h"
#include "core/product/errors.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPrinter>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>

#include <memory>

PrintScript &printScript()
{
    static PrintScript script;
    return script;
}

namespace {

const char16_t NoDefaultPrinter[] = u"Aucune imprimante par défaut sélectionnée";
const char16_t PrintingInProgress[] = u"Impression en cours";
const char16_t PrinterCannotBeOpened[] = u"Imprimante sélectionnée incorrecte";

// The current printer and the queue's own options chosen for it in the printer setup
// dialog ("Propriétés...").
struct CurrentPrinterState
{
    std::shared_ptr<QPrinter> printer;
    JobOptions queueOptions;
};

CurrentPrinterState &currentState()
{
    static CurrentPrinterState state;
    static bool releasedWithTheApplication = false;
    if (!releasedWithTheApplication) {
        // The printer holds the platform's print device: let it go while the
        // application object still exists.
        qAddPostRoutine([] { currentState() = CurrentPrinterState(); });
        releasedWithTheApplication = true;
    }
    return state;
}

// A confirmed dialog's printer becomes the current one, with the queue's own options
// chosen for it; those chosen for another printer do not follow it.
void makeCurrent(std::shared_ptr<QPrinter> chosen, const JobOptions &queueOptions)
{
    KeepWholeDocument(*chosen);
    UsePrintableArea(*chosen);
    currentState().printer = std::move(chosen);
    currentState().queueOptions = queueOptions;
}

bool jobInProgress = false;

// The dialogs change the floating-point settings of the process; the program's
// arithmetic environment is set again when they are done.
struct RestoreArithmeticEnvironment
{
    RestoreArithmeticEnvironment() = default;
    RestoreArithmeticEnvironment(const RestoreArithmeticEnvironment &) = delete;
    RestoreArithmeticEnvironment &operator=(const RestoreArithmeticEnvironment &) = delete;
    ~RestoreArithmeticEnvironment() { SetArithmeticEnvironment(); }
};

[[noreturn]] void raiseNoPrinter()
{
    throw VolutrixError(QString::fromUtf16(NoDefaultPrinter));
}

// The current printer's name on the system, or none while there is no current printer (or
// when it writes a file).
QString currentPrinterName()
{
    const std::shared_ptr<QPrinter> &printer = currentState().printer;
    return printer && printer->outputFormat() == QPrinter::NativeFormat ? printer->printerName() : QString();
}

// Before a dialog shows: the system's printers, and the current printer as it now stands,
// asked of the print service with the window live. The system's default printer becomes
// the current one on first use. Raises what keeps the print service from being used, or
// "Aucune imprimante par défaut sélectionnée" when there is no printer to show; none when
// the application quits meanwhile.
std::optional<PrintersOnOffer> printersForDialog()
{
    if (!printScript().pdfFile.isEmpty())
        CurrentPrinter();
    std::optional<PrintersOnOffer> offer = AskPrintersOnOffer(currentPrinterName());
    if (!offer)
        return std::nullopt;
    if (offer->names.isEmpty())
        raiseNoPrinter();
    if (!currentState().printer) {
        if (!offer->shown.exists || !offer->shown.printer)
            raiseNoPrinter();
        makeCurrent(offer->shown.printer, JobOptions());
    }
    return offer;
}

void refuseWhilePrinting()
{
    if (jobInProgress)
        throw VolutrixError(QString::fromUtf16(PrintingInProgress));
}

int displayDpi()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
}

// The caller's font at the same size in points, as high in printer dots as those points
// are at the printer's resolution.
QFont jobFont(const QFont &font, int printerDpi)
{
    const int dpi = displayDpi();
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : qRound(font.pointSizeF() * dpi / 72.0);
    QFont job(font);
    job.setPixelSize(qMax(1, FontDots(FontPoints(pixels, dpi), printerDpi)));
    // Letters narrowed for the window's fixed layout are printed at their own width.
    job.setStretch(QFont::Unstretched);
    job.setLetterSpacing(QFont::PercentageSpacing, 100);
    return job;
}

// One print job: opened on construction, its last page and the document ended by
// finish(), or on destruction when an error interrupts the lines. On a system printer the
// job is drawn into a file of its own and then handed to the printer's queue, so that a
// queue that does not take it is known and reported: on Linux a PDF handed to CUPS, on
// Windows the driver's own output handed to the spooler.
class PrintJob
{
public:
    PrintJob(QPrinter &printer, JobOptions options) : m_printer(printer), m_options(std::move(options))
    {
        m_printer.setDocName(QString());
        // The print dialog may have given the printer margins of its own.
        UsePrintableArea(m_printer);
        if (!m_printer.isValid())
            throw VolutrixError(QString::fromUtf16(PrinterCannotBeOpened));
        if (m_printer.outputFormat() == QPrinter::NativeFormat) {
            m_spool = std::make_shared<QTemporaryDir>();
            if (!m_spool->isValid())
                throw VolutrixError(QString::fromUtf16(PrinterCannotBeOpened));
            // A name without ".pdf": the printer stays the system's printer.
            m_file = QDir::toNativeSeparators(m_spool->filePath(QStringLiteral("job")));
            m_printer.setOutputFileName(m_file);
        }
        if (!m_painter.begin(&m_printer)) {
            if (!m_file.isEmpty())
                m_printer.setOutputFileName(QString());
            throw VolutrixError(QString::fromUtf16(PrinterCannotBeOpened));
        }
        jobInProgress = true;
    }
    ~PrintJob()
    {
        if (!m_painter.isActive())
            return;
        // Interrupted by an error: what was drawn is still sent.
        try {
            finish();
        } catch (...) {
            // The error that interrupted the lines is the one the user sees.
        }
    }
    PrintJob(const PrintJob &) = delete;
    PrintJob &operator=(const PrintJob &) = delete;

    QPrinter &printer() { return m_printer; }
    QPainter &painter() { return m_painter; }

    // Ends the last page and the document and hands the job over. Raises VolutrixError when
    // the printer's queue does not take it. The job is in progress until then.
    void finish()
    {
        const auto ended = qScopeGuard([] { jobInProgress = false; });
        m_painter.end();
        if (m_file.isEmpty())
            return;
        m_printer.setOutputFileName(QString());
        // Handed over off the window's thread where the print service may wait; the request
        // keeps the spool folder until it is done, should the program not wait for it (when
        // it quits).
        const std::optional<QString> refused = AskPrintServiceFor<QString>(
            [spool = m_spool, queue = m_printer.printerName(), file = m_file,
             options = m_options](const PrintService &service, QDeadlineTimer deadline, std::stop_token stop) {
                return SubmitJob(service, queue, file, options, deadline, std::move(stop));
            });
        if (refused && !refused->isEmpty())
            throw VolutrixError(*refused);
    }

private:
    QPrinter &m_printer;
    JobOptions m_options;
    std::shared_ptr<QTemporaryDir> m_spool; // where a job for a system printer is drawn
    QString m_file;
    QPainter m_painter;
};

} // namespace

QPrinter &CurrentPrinter()
{
    std::shared_ptr<QPrinter> &printer = currentState().printer;
    if (printer)
        return *printer;
    if (!printScript().pdfFile.isEmpty()) {
        printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(printScript().pdfFile);
        UsePrintableArea(*printer);
        return *printer;
    }
    const std::optional<PrintersOnOffer> offer = AskPrintersOnOffer(QString());
    // Quitting meanwhile: the print is not made. (A print always comes after a confirmed
    // dialog, which made the current printer: this is for the printer's first use alone.)
    if (!offer)
        throw VolutrixError(QString::fromUtf16(PrintServiceSilent));
    if (offer->names.isEmpty() || !offer->shown.exists || !offer->shown.printer)
        raiseNoPrinter();
    makeCurrent(offer->shown.printer, JobOptions());
    return *printer;
}

void ForgetCurrentPrinter()
{
    currentState() = CurrentPrinterState();
}

bool PrintJobInProgress()
{
    return jobInProgress;
}

bool PrintDialog1Execute(QWidget *parent)
{
    if (!printScript().dialogAnswers.isEmpty()) {
        const bool confirmed = printScript().dialogAnswers.takeFirst();
        if (confirmed)
            refuseWhilePrinting();
        return confirmed;
    }

    const std::optional<PrintersOnOffer> offer = printersForDialog();
    if (!offer)
        return false;
    QPrinter &current = *currentState().printer;
    // The printer chosen is the printer used: one that is gone is not replaced by another.
    if (current.outputFormat() == QPrinter::NativeFormat && !offer->shown.exists)
        throw VolutrixError(PrinterGoneMessage(current.printerName()));

    if (!PrintServiceMayWait()) {
        // The system's own dialog, which asks the spooler of the machine as it shows. It
        // edits a copy: Qt's dialog changes the printer it is given as soon as another
        // printer is picked in its list, also when it is then cancelled.
        std::shared_ptr<QPrinter> choice = CopyOfPrinter(current);
        bool confirmed = false;
        {
            const RestoreArithmeticEnvironment restore;
            WholeDocumentPrintDialog dialog(choice.get(), parent);
            confirmed = dialog.exec() == QDialog::Accepted;
        }
        if (!confirmed)
            return false;
        refuseWhilePrinting();
        const bool samePrinter =
            choice->outputFormat() == current.outputFormat() && choice->printerName() == current.printerName();
        makeCurrent(std::move(choice), samePrinter ? currentState().queueOptions : JobOptions());
        return true;
    }

    std::shared_ptr<QPrinter> chosen;
    int copies = 1;
    bool collate = false;
    JobOptions queueOptions;
    bool confirmed = false;
    {
        const RestoreArithmeticEnvironment restore;
        PrintDialog dialog(*offer, current, currentState().queueOptions, parent);
        confirmed = dialog.exec() == QDialog::Accepted;
        chosen = dialog.keepsCurrentPrinter() ? currentState().printer : dialog.otherPrinter();
        copies = dialog.copies();
        collate = dialog.collate();
        queueOptions = dialog.queueOptions();
    }
    if (!confirmed)
        return false;
    refuseWhilePrinting();
    if (!chosen)
        raiseNoPrinter();
    chosen->setCopyCount(copies);
    chosen->setCollateCopies(collate);
    makeCurrent(std::move(chosen), queueOptions);
    return true;
}

bool PrinterSetupDialog1Execute(QWidget *parent)
{
    const std::optional<PrintersOnOffer> offer = printersForDialog();
    if (!offer)
        return false;
    std::shared_ptr<QPrinter> chosen;
    QPageSize pageSize;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    JobOptions queueOptions;
    bool confirmed = false;
    {
        const RestoreArithmeticEnvironment restore;
        PrinterSetupDialog dialog(*offer, *currentState().printer, currentState().queueOptions, parent);
        confirmed = dialog.exec() == QDialog::Accepted;
        chosen = dialog.keepsCurrentPrinter() ? currentState().printer : dialog.otherPrinter();
        pageSize = dialog.pageSize();
        orientation = dialog.orientation();
        queueOptions = dialog.queueOptions();
    }
    if (!confirmed)
        return false;
    refuseWhilePrinting();
    if (!chosen)
        raiseNoPrinter();
    chosen->setPageSize(pageSize);
    chosen->setPageOrientation(orientation);
    makeCurrent(std::move(chosen), queueOptions);
    return true;
}

void PrintLines(const QStringList &lines, const QFont &font)
{
    if (printScript().capture) {
        printScript().printed.append(lines);
        printScript().fonts.append(font);
        return;
    }
    refuseWhilePrinting();
    QList<QByteArray> printed;
    printed.reserve(lines.size());
    for (const QString &line : lines)
        printed.append(EncodeWindows1252Substituting(line));

    QPrinter &printer = CurrentPrinter();
    PrintJob job(printer, JobOptionsFor(printer, currentState().queueOptions));
    job.painter().setFont(jobFont(font, job.painter().device()->logicalDpiY()));
    job.painter().setPen(QGuiApplication::palette().color(QPalette::WindowText));
    PrinterSurface surface(job.printer(), job.painter());
    LayOutLines(printed, surface);
    job.finish();
}
