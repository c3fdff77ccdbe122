#include "widgets/printing/printerchoicedialog.h"

#include "widgets/dialogs/handlers.h"
#include "widgets/printing/printerbox.h"
#include "widgets/printing/printservice.h"
#include "widgets/printing/queueoptionsdialog.h"

#include "core/product/errors.h"

#include <QPrinter>
#include <QPushButton>

namespace {

// The dialog takes no input while it waits for the print service (the main window, under
// it, is not answering either: the dialog is modal).
class Unanswerable
{
public:
    explicit Unanswerable(QWidget &dialog) : m_dialog(dialog) { m_dialog.setEnabled(false); }
    ~Unanswerable() { m_dialog.setEnabled(true); }
    Unanswerable(const Unanswerable &) = delete;
    Unanswerable &operator=(const Unanswerable &) = delete;

private:
    QWidget &m_dialog;
};

} // namespace

PrinterChoiceDialog::PrinterChoiceDialog(const PrintersOnOffer &offer, const QPrinter &current,
                                         JobOptions currentQueueOptions, QWidget *parent)
    // A caption and a close box, as the program's other dialogs: no minimise or maximise.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_current(current), m_currentDetails(offer.shown), m_currentQueueOptions(std::move(currentQueueOptions)),
      m_chosen(offer.shown), m_queueOptions(m_currentQueueOptions)
{
    m_box = new PrinterBox(offer.names, this);
    // Without a system that lists the queue's own options there are none to offer.
    if (!QueueOptionsListed())
        m_box->propertiesButton()->hide();
    m_box->showPrinter(m_chosen);
    connect(m_box, &PrinterBox::picked, this, &PrinterChoiceDialog::pick);
    connect(m_box->propertiesButton(), &QPushButton::clicked, this, &PrinterChoiceDialog::showProperties);
}

PrinterChoiceDialog::~PrinterChoiceDialog() = default;

bool PrinterChoiceDialog::keepsCurrentPrinter() const
{
    return m_current.outputFormat() == QPrinter::NativeFormat && m_chosen.name == m_currentDetails.name;
}

std::shared_ptr<QPrinter> PrinterChoiceDialog::otherPrinter() const
{
    return keepsCurrentPrinter() ? nullptr : m_chosen.printer;
}

const QPrinter &PrinterChoiceDialog::settingsShown() const
{
    return keepsCurrentPrinter() || !m_chosen.printer ? m_current : *m_chosen.printer;
}

void PrinterChoiceDialog::pick(const QString &name)
{
    if (name == m_chosen.name)
        return;
    if (name == m_currentDetails.name) {
        m_chosen = m_currentDetails;
        m_queueOptions = m_currentQueueOptions;
    } else {
        std::optional<PrinterDetails> details;
        {
            const Unanswerable whileAsking(*this);
            RunHandler([&] {
                details = AskPrinterDetails(name);
                if (details && !details->exists)
                    throw VolutrixError(QStringLiteral("L'imprimante « %1 » n'existe plus").arg(name));
            });
        }
        if (details && details->exists) {
            m_chosen = *details;
            m_queueOptions.clear();
        }
    }
    // The list shows the printer chosen, the one picked or, when it could not be had, the
    // one before it.
    m_box->showPrinter(m_chosen);
    showSettings();
}

void PrinterChoiceDialog::showProperties()
{
    const QString queue = m_chosen.name;
    std::optional<QueueOptions> offered;
    {
        const Unanswerable whileAsking(*this);
        RunHandler([&] {
            offered = AskPrintServiceFor<QueueOptions>([queue, current = m_queueOptions](const PrintService &service,
                                                                                         QDeadlineTimer deadline,
                                                                                         std::stop_token stop) {
                return OptionsOfQueue(service, queue, current, deadline, std::move(stop));
            });
            if (offered && !offered->problem.isEmpty())
                throw VolutrixError(offered->problem);
        });
    }
    if (!offered || !offered->problem.isEmpty())
        return;
    QueueOptionsDialog properties(queue, offered->options, this);
    if (properties.exec() == QDialog::Accepted)
        m_queueOptions = properties.choices();
}
