/*
 * Builds the printer group and keeps two directions apart: a change of the list's index goes out
 * as picked(), while showPrinter() brings the owner's choice in with the list's signals blocked.
 * The box keeps no printer of its own, so the owner must call showPrinter() after each pick for
 * the labels to follow.
 */
#include "widgets/printing/printerbox.h"

#include "widgets/printing/printerdetails.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// A label for a text from the print server or a printer's description.
QLabel *plainLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    // QLabel's default is to guess the format, and it would render a text that looks like HTML.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    return label;
}

} // namespace

PrinterBox::PrinterBox(const QStringList &names, QWidget *parent) : QGroupBox(QStringLiteral("Imprimante"), parent)
{
    m_printers = new QComboBox(this);
    m_printers->setObjectName(QStringLiteral("printers"));
    m_printers->addItems(names);
    m_properties = new QPushButton(QStringLiteral("&Propriétés..."), this);
    m_properties->setObjectName(QStringLiteral("properties"));
    // A button in a dialog is auto-default unless told otherwise: with the focus on it, Enter
    // would open the properties instead of confirming the dialog.
    m_properties->setAutoDefault(false);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(m_printers, 1);
    nameRow->addWidget(m_properties);
    m_status = plainLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_type = plainLabel(this);
    m_type->setObjectName(QStringLiteral("type"));
    m_where = plainLabel(this);
    m_where->setObjectName(QStringLiteral("location"));
    m_comment = plainLabel(this);
    m_comment->setObjectName(QStringLiteral("comment"));
    // Made by hand because a form row whose field is a layout gives its label no buddy, and Alt+N
    // would then lead nowhere.
    auto *nameLabel = new QLabel(QStringLiteral("&Nom :"), this);
    nameLabel->setBuddy(m_printers);
    auto *form = new QFormLayout(this);
    form->addRow(nameLabel, nameRow);
    form->addRow(QStringLiteral("Statut :"), m_status);
    form->addRow(QStringLiteral("Type :"), m_type);
    form->addRow(QStringLiteral("Où :"), m_where);
    form->addRow(QStringLiteral("Commentaire :"), m_comment);
    // Connected after addItems(), which selects the first name, so that filling the list reports
    // no pick. The index is -1 when nothing is selected.
    connect(m_printers, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index >= 0)
            emit picked(m_printers->itemText(index));
    });
}

void PrinterBox::showPrinter(const PrinterDetails &printer)
{
    const QSignalBlocker quiet(m_printers);
    // Case counts: "Bureau" and "bureau" are two printers, and the second is added if only the
    // first is listed.
    int index = m_printers->findText(printer.name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0) {
        m_printers->addItem(printer.name);
        index = m_printers->count() - 1;
    }
    m_printers->setCurrentIndex(index);
    m_status->setText(printer.exists ? printer.state : QStringLiteral("Cette imprimante n'existe plus"));
    m_type->setText(printer.makeAndModel);
    m_where->setText(printer.location);
    m_comment->setText(printer.description);
}
