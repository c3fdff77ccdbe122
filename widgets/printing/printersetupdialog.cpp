#include "widgets/printing/printersetupdialog.h"

#include "widgets/printing/printersettings.h"
#include "widgets/printing/printservice.h"
#include "core/product/errors.h"
#include "widgets/dialogs/handlers.h"
#include "widgets/printing/queueoptionsdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

QString stateText(QPrinter::PrinterState state)
{
    switch (state) {
    case QPrinter::Idle: return QStringLiteral("Prête");
    case QPrinter::Active: return QStringLiteral("Occupée");
    case QPrinter::Aborted: return QStringLiteral("Interrompue");
    case QPrinter::Error: return QStringLiteral("Erreur");
    }
    return QString();
}

// A standard paper by Qt's (French) name for it, rather than the printer description's.
QString paperName(const QPageSize &size)
{
    return size.id() == QPageSize::Custom ? size.name() : QPageSize(size.id()).name();
}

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

PrinterSetupDialog::PrinterSetupDialog(const QPrinter &current, JobOptions queueOptions, QWidget *parent)
    : QDialog(parent), m_current(current), m_currentQueueOptions(queueOptions), m_choice(CopyOfPrinter(current)),
      m_queueOptions(std::move(queueOptions))
{
    setObjectName(QStringLiteral("PrinterSetupDialog1"));
    setWindowTitle(QStringLiteral("Configuration de l'impression"));

    auto *printerBox = new QGroupBox(QStringLiteral("Imprimante"), this);
    m_printers = new QComboBox(printerBox);
    m_printers->setObjectName(QStringLiteral("printers"));
    m_printers->addItems(QPrinterInfo::availablePrinterNames());
    auto *properties = new QPushButton(QStringLiteral("&Propriétés..."), printerBox);
    properties->setObjectName(QStringLiteral("properties"));
    properties->setAutoDefault(false);
    // Without a system that lists the queue's own options there are none to offer.
    if (!QueueOptionsListed())
        properties->hide();
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(m_printers, 1);
    nameRow->addWidget(properties);
    m_status = new QLabel(printerBox);
    m_type = new QLabel(printerBox);
    m_where = new QLabel(printerBox);
    m_comment = new QLabel(printerBox);
    // What the printing system says of a printer is shown as it is written, never as markup.
    for (QLabel *label : {m_status, m_type, m_where, m_comment})
        label->setTextFormat(Qt::PlainText);
    auto *nameLabel = new QLabel(QStringLiteral("&Nom :"), printerBox);
    nameLabel->setBuddy(m_printers);
    auto *printerForm = new QFormLayout(printerBox);
    printerForm->addRow(nameLabel, nameRow);
    printerForm->addRow(QStringLiteral("Statut :"), m_status);
    printerForm->addRow(QStringLiteral("Type :"), m_type);
    printerForm->addRow(QStringLiteral("Où :"), m_where);
    printerForm->addRow(QStringLiteral("Commentaire :"), m_comment);

    auto *paperBox = new QGroupBox(QStringLiteral("Papier"), this);
    m_paper = new QComboBox(paperBox);
    m_paper->setObjectName(QStringLiteral("paper"));
    auto *paperForm = new QFormLayout(paperBox);
    paperForm->addRow(QStringLiteral("&Taille :"), m_paper);

    auto *orientationBox = new QGroupBox(QStringLiteral("Orientation"), this);
    m_portrait = new QRadioButton(QStringLiteral("P&ortrait"), orientationBox);
    m_portrait->setObjectName(QStringLiteral("portrait"));
    m_landscape = new QRadioButton(QStringLiteral("P&aysage"), orientationBox);
    m_landscape->setObjectName(QStringLiteral("landscape"));
    auto *orientationColumn = new QVBoxLayout(orientationBox);
    orientationColumn->addWidget(m_portrait);
    orientationColumn->addWidget(m_landscape);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole)->setDefault(true);
    buttons->addButton(QStringLiteral("Annuler"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *paperRow = new QHBoxLayout;
    paperRow->addWidget(paperBox, 1);
    paperRow->addWidget(orientationBox);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(printerBox);
    layout->addLayout(paperRow);
    layout->addWidget(buttons);

    showChoice();
    connect(m_printers, &QComboBox::currentIndexChanged, this, &PrinterSetupDialog::choosePrinter);
    connect(m_paper, &QComboBox::currentIndexChanged, this, &PrinterSetupDialog::choosePaper);
    connect(m_portrait, &QRadioButton::toggled, this, &PrinterSetupDialog::chooseOrientation);
    connect(properties, &QPushButton::clicked, this, &PrinterSetupDialog::showProperties);
}

PrinterSetupDialog::~PrinterSetupDialog() = default;

QString PrinterSetupDialog::printerName() const
{
    return m_choice->printerName();
}

QPageLayout PrinterSetupDialog::pageLayout() const
{
    return m_choice->pageLayout();
}

std::unique_ptr<QPrinter> PrinterSetupDialog::takeChoice()
{
    return std::move(m_choice);
}

void PrinterSetupDialog::choosePrinter(int index)
{
    if (index < 0)
        return;
    const QString chosen = m_printers->itemText(index);
    if (chosen == m_choice->printerName())
        return;
    // Another printer brings its own settings (paper, copies, its queue's options); those
    // of the current printer come back with it.
    if (m_current.outputFormat() == QPrinter::NativeFormat && chosen == m_current.printerName()) {
        m_choice = CopyOfPrinter(m_current);
        m_queueOptions = m_currentQueueOptions;
    } else {
        // Qt asks the print service for the printer on this thread: it is first asked
        // whether it still answers, with the window live.
        bool answers = false;
        {
            const Unanswerable whileAsking(*this);
            RunHandler([&] { answers = PrintServiceAnswers(); });
        }
        if (answers) {
            m_choice = PrinterWithItsOwnSettings(QPrinterInfo::printerInfo(chosen));
            m_queueOptions.clear();
        }
    }
    showChoice();
}

void PrinterSetupDialog::choosePaper(int index)
{
    if (index < 0)
        return;
    m_choice->setPageSize(m_paper->itemData(index).value<QPageSize>());
}

void PrinterSetupDialog::chooseOrientation()
{
    m_choice->setPageOrientation(m_landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void PrinterSetupDialog::showProperties()
{
    const QString queue = m_choice->printerName();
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

// Shows the printer, paper and orientation of the choice as it now stands.
void PrinterSetupDialog::showChoice()
{
    const QSignalBlocker blockPrinters(m_printers);
    const QSignalBlocker blockPaper(m_paper);
    const QSignalBlocker blockPortrait(m_portrait);
    const QSignalBlocker blockLandscape(m_landscape);

    const QPrinterInfo info = QPrinterInfo::printerInfo(m_choice->printerName());
    m_printers->setCurrentIndex(m_printers->findText(m_choice->printerName()));
    m_status->setText(stateText(info.state()));
    m_type->setText(info.makeAndModel());
    m_where->setText(info.location());
    m_comment->setText(info.description());

    m_paper->clear();
    const QPageSize current = m_choice->pageLayout().pageSize();
    for (const QPageSize &size : info.supportedPageSizes())
        m_paper->addItem(paperName(size), QVariant::fromValue(size));
    int shown = -1;
    for (int i = 0; i < m_paper->count(); ++i)
        if (m_paper->itemData(i).value<QPageSize>().isEquivalentTo(current))
            shown = i;
    if (shown < 0) {
        m_paper->addItem(paperName(current), QVariant::fromValue(current));
        shown = m_paper->count() - 1;
    }
    m_paper->setCurrentIndex(shown);

    const bool landscape = m_choice->pageLayout().orientation() == QPageLayout::Landscape;
    m_landscape->setChecked(landscape);
    m_portrait->setChecked(!landscape);
}
