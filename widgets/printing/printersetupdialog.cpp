/*
 * Puts a paper list and two orientation buttons under the printer box that the base class
 * supplies. The choices live in m_pageSize and m_orientation: showSettings() loads them from the
 * settings of the printer shown, then the two slots follow what the user changes. No printer is
 * modified here; the caller reads both values from the dialog.
 */
#include "widgets/printing/printersetupdialog.h"

#include "widgets/printing/printerbox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

// A standard paper by Qt's (French) name for it, rather than the printer description's.
QString paperName(const QPageSize &size)
{
    // A custom size has no standard name to look up, so it keeps the one it carries.
    return size.id() == QPageSize::Custom ? size.name() : QPageSize(size.id()).name();
}

} // namespace

PrinterSetupDialog::PrinterSetupDialog(const PrintersOnOffer &offer, const QPrinter &current, JobOptions queueOptions,
                                       QWidget *parent)
    : PrinterChoiceDialog(offer, current, std::move(queueOptions), parent)
{
    setObjectName(QStringLiteral("PrinterSetupDialog1"));
    setWindowTitle(QStringLiteral("Configuration de l'impression"));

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
    layout->addWidget(printerBox());
    layout->addLayout(paperRow);
    layout->addWidget(buttons);

    // Needs every widget above to exist; called from a constructor, it runs this class's own
    // version.
    showSettings();
    connect(m_paper, &QComboBox::currentIndexChanged, this, &PrinterSetupDialog::choosePaper);
    // One button is enough: the two exclude each other as children of the same box, so either
    // choice toggles this one.
    connect(m_portrait, &QRadioButton::toggled, this, &PrinterSetupDialog::chooseOrientation);
}

PrinterSetupDialog::~PrinterSetupDialog() = default;

void PrinterSetupDialog::choosePaper(int index)
{
    // The index is -1 when nothing is selected; the last paper is then kept.
    if (index >= 0)
        m_pageSize = m_paper->itemData(index).value<QPageSize>();
}

void PrinterSetupDialog::chooseOrientation()
{
    m_orientation = m_landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait;
}

// The paper and orientation of the printer chosen: the current one's, or another one's own.
void PrinterSetupDialog::showSettings()
{
    // Without the blocks, the first item added to the emptied list would become current and
    // choosePaper() would overwrite m_pageSize: a printer set to A3 whose list starts with A4
    // would show A4.
    const QSignalBlocker blockPaper(m_paper);
    const QSignalBlocker blockPortrait(m_portrait);
    const QSignalBlocker blockLandscape(m_landscape);

    const QPageLayout layout = settingsShown().pageLayout();
    m_pageSize = layout.pageSize();
    m_orientation = layout.orientation();
    m_paper->clear();
    for (const QPageSize &size : chosen().pageSizes)
        m_paper->addItem(paperName(size), QVariant::fromValue(size));
    // Sizes are compared, not names; among equivalent entries the last one wins.
    int shown = -1;
    for (int i = 0; i < m_paper->count(); ++i)
        if (m_paper->itemData(i).value<QPageSize>().isEquivalentTo(m_pageSize))
            shown = i;
    // A paper absent from the list is appended so that the printer's setting survives: after three
    // listed papers (0 to 2) it gets index 3.
    if (shown < 0) {
        m_paper->addItem(paperName(m_pageSize), QVariant::fromValue(m_pageSize));
        shown = m_paper->count() - 1;
    }
    m_paper->setCurrentIndex(shown);

    // Unchecking the checked button of an exclusive pair does nothing, so it is the call passing
    // true that moves the mark.
    m_landscape->setChecked(m_orientation == QPageLayout::Landscape);
    m_portrait->setChecked(m_orientation != QPageLayout::Landscape);
}
