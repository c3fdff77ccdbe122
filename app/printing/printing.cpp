/*
 * Prints lines of text on one shared QPrinter, made at first need by CurrentPrinter() and kept
 * until it is forgotten or the application ends. The dialog functions adjust that printer and
 * PrintLines() opens a job on it, so confirmed choices carry over to later jobs. A flag raised by
 * the open job makes a second job, or a confirmed dialog, fail with an error. The script can
 * answer the print dialog, send the output to a PDF file or capture the lines before a printer is
 * touched.
 */
#include "app/printing/printing.h"

#include "app/numbers/arithmetic.h"
#include "app/shell/errors.h"
#include "app/printing/printersettings.h"
#include "app/printing/printersetupdialog.h"
#include "app/printing/printersurface.h"
#include "app/printing/printlayout.h"
#include "app/encoding/windows1252.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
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

std::unique_ptr<QPrinter> &currentPrinterSlot()
{
    static std::unique_ptr<QPrinter> printer;
    // The routine is registered once, not per printer: it empties whatever the slot holds at that
    // time, so a printer made after ForgetCurrentPrinter() is covered too.
    static bool releasedWithTheApplication = false;
    if (!releasedWithTheApplication) {
        // The printer holds the platform's print device: let it go while the
        // application object still exists.
        qAddPostRoutine([] { currentPrinterSlot().reset(); });
        releasedWithTheApplication = true;
    }
    return printer;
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

// Before a dialog shows: there must be a printer to show it for.
QPrinter &printerForDialog()
{
    QPrinter &printer = CurrentPrinter();
    // CurrentPrinter() looks for installed printers only when it creates one, so a kept printer is
    // checked again here. PDF output needs no installed printer and passes.
    if (printer.outputFormat() == QPrinter::NativeFormat && QPrinterInfo::availablePrinterNames().isEmpty())
        throw VolutrixError(QString::fromUtf16(NoDefaultPrinter));
    return printer;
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
    // pixelSize() is -1 for a font set in points; 10 points at 96 dpi then give 10 * 96 / 72 =
    // 13.3, rounded to 13 pixels.
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : qRound(font.pointSizeF() * dpi / 72.0);
    QFont job(font);
    // QFont refuses a pixel size below 1 and would keep the caller's size, hence the lower bound.
    job.setPixelSize(qMax(1, FontDots(FontPoints(pixels, dpi), printerDpi)));
    return job;
}

// One print job: opened on construction, its last page and the document ended on
// destruction, also when an error interrupts the lines.
class PrintJob
{
public:
    explicit PrintJob(QPrinter &printer) : m_printer(printer)
    {
        m_printer.setDocName(QString());
        // Throwing here skips the destructor, so the flag must not be up yet: it is raised only
        // once the painter has begun.
        if (!m_printer.isValid() || !m_painter.begin(&m_printer))
            throw VolutrixError(QString::fromUtf16(PrinterCannotBeOpened));
        jobInProgress = true;
    }
    ~PrintJob()
    {
        m_painter.end();
        jobInProgress = false;
    }
    PrintJob(const PrintJob &) = delete;
    PrintJob &operator=(const PrintJob &) = delete;

    QPrinter &printer() { return m_printer; }
    QPainter &painter() { return m_painter; }

private:
    // Borrowed from the shared slot, which must not be emptied while the job lasts.
    QPrinter &m_printer;
    QPainter m_painter;
};

} // namespace

QPrinter &CurrentPrinter()
{
    std::unique_ptr<QPrinter> &printer = currentPrinterSlot();
    if (printer)
        return *printer;
    // Read only when the printer is created: a new path takes effect after ForgetCurrentPrinter().
    if (!printScript().pdfFile.isEmpty()) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(printScript().pdfFile);
        return *printer;
    }
    const QPrinterInfo defaultPrinter = QPrinterInfo::defaultPrinter();
    if (defaultPrinter.isNull() || QPrinterInfo::availablePrinterNames().isEmpty())
        throw VolutrixError(QString::fromUtf16(NoDefaultPrinter));
    printer = std::make_unique<QPrinter>(defaultPrinter, QPrinter::HighResolution);
    return *printer;
}

// References handed out by CurrentPrinter() dangle after this, and settings chosen in the dialogs
// are lost with the printer.
void ForgetCurrentPrinter()
{
    currentPrinterSlot().reset();
}

bool PrintJobInProgress()
{
    return jobInProgress;
}

bool PrintDialog1Execute(QWidget *parent)
{
    if (!printScript().dialogAnswers.isEmpty()) {
        // Each scripted answer serves one call; once the list is empty the real dialog shows.
        const bool confirmed = printScript().dialogAnswers.takeFirst();
        if (confirmed)
            refuseWhilePrinting();
        return confirmed;
    }

    QPrinter &current = printerForDialog();
    // While a job is drawing on the current printer, the dialog may not touch it.
    std::unique_ptr<QPrinter> aside = jobInProgress ? CopyOfPrinter(current) : nullptr;
    bool confirmed = false;
    {
        // Declared before the dialog so that it is destroyed after it, when the dialog can no
        // longer change the settings.
        const RestoreArithmeticEnvironment restore;
        QPrintDialog dialog(aside ? aside.get() : &current, parent);
        dialog.setObjectName(QStringLiteral("PrintDialog1"));
        // All pages, no page numbers, no selection, no printing to a file.
        dialog.setOptions(QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize);
        dialog.setPrintRange(QAbstractPrintDialog::AllPages);
        confirmed = dialog.exec() == QDialog::Accepted;
    }
    if (confirmed)
        refuseWhilePrinting();
    return confirmed;
}

bool PrinterSetupDialog1Execute(QWidget *parent)
{
    QPrinter &current = printerForDialog();
    bool confirmed = false;
    // The choices are copied out because the dialog is gone by the time they are applied, after
    // the confirmation and the check for a running job.
    QString printerName;
    QPageLayout pageLayout;
    {
        const RestoreArithmeticEnvironment restore;
        PrinterSetupDialog dialog(current, parent);
        confirmed = dialog.exec() == QDialog::Accepted;
        printerName = dialog.printerName();
        pageLayout = dialog.pageLayout();
    }
    if (!confirmed)
        return false;
    refuseWhilePrinting();
    // Giving a PDF printer the name of an installed one would turn it back to native output, so
    // only a native printer is renamed.
    if (current.outputFormat() == QPrinter::NativeFormat && current.printerName() != printerName)
        current.setPrinterName(printerName);
    current.setPageLayout(pageLayout);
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

    PrintJob job(CurrentPrinter());
    // The painter must have begun: its device gives the dots per inch the font is scaled to.
    job.painter().setFont(jobFont(font, job.painter().device()->logicalDpiY()));
    job.painter().setPen(QGuiApplication::palette().color(QPalette::WindowText));
    PrinterSurface surface(job.printer(), job.painter());
    LayOutLines(printed, surface);
}
