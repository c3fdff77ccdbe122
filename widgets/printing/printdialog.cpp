/*
 * Adds the copies controls and the buttons to the printer group the base class has made, then
 * fills them from settingsShown(). The base calls showSettings() again after it has handled a
 * pick, so a number typed before that gives way to the copy count of the printer then shown.
 * Nothing is written to a QPrinter here: the caller reads copies() and collate().
 */
#include "widgets/printing/printdialog.h"

#include "widgets/printing/printerbox.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QPrinter>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

PrintDialog::PrintDialog(const PrintersOnOffer &offer, const QPrinter &current, JobOptions queueOptions,
                         QWidget *parent)
    : PrinterChoiceDialog(offer, current, std::move(queueOptions), parent)
{
    setObjectName(QStringLiteral("PrintDialog1"));
    setWindowTitle(QStringLiteral("Imprimer"));

    auto *copiesBox = new QGroupBox(QStringLiteral("Copies"), this);
    m_copies = new QSpinBox(copiesBox);
    m_copies->setObjectName(QStringLiteral("copies"));
    // Must be set before showSettings() puts a value in: QSpinBox cuts a value to its range, which
    // is 0 to 99 by default, so 150 copies would show as 99.
    m_copies->setRange(1, 999);
    m_collate = new QCheckBox(QStringLiteral("Copies &assemblées"), copiesBox);
    m_collate->setObjectName(QStringLiteral("collate"));
    auto *copiesForm = new QFormLayout(copiesBox);
    copiesForm->addRow(QStringLiteral("No&mbre de copies :"), m_copies);
    copiesForm->addRow(m_collate);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Imprimer"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annuler"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(printerBox());
    layout->addWidget(copiesBox);
    layout->addWidget(buttons);

    // Called once the widgets it fills exist, and from here because a call in the base constructor
    // could not reach this override.
    showSettings();
}

PrintDialog::~PrintDialog() = default;

int PrintDialog::copies() const
{
    return m_copies->value();
}

bool PrintDialog::collate() const
{
    return m_collate->isChecked();
}

// The copies of the printer chosen: the current one's, or another one's own (one).
void PrintDialog::showSettings()
{
    m_copies->setValue(settingsShown().copyCount());
    m_collate->setChecked(settingsShown().collateCopies());
}
