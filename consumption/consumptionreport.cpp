// The patient sheet, printed from the consumption page and from the menu.
#include "app/frmvolutrix.h"
#include "ui_frmVolutrix.h"

#include "app/dialogs.h"
#include "app/printing.h"
#include "app/volutrixapplication.h"
#include "consumption/patientsheet.h"

#include <QPlainTextEdit>

namespace {

// The lines a box without word wrap holds: one per line of its text, a last empty line
// not counted.
QStringList linesOf(const QPlainTextEdit *box)
{
    const QString text = box->toPlainText();
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The texts of the page's 29 boxes, as they are shown.
ConsumptionTexts shownTexts(const Ui::frmVolutrix &ui)
{
    ConsumptionTexts texts;
    texts.inputs = {ui.edNicotinePC->text(), ui.edGoudronsPC->text(), ui.edNbreCigarPP->text(),
                    ui.edPrixCigarPP->text(), ui.edNbrCigarPJ->text()};
    texts.nicotine = {ui.edNicotinePJ->text(), ui.edNicotinePS->text(),  ui.edNicotinePM->text(),
                      ui.edNicotinePA->text(), ui.edNicotineP20->text(), ui.edNicotineP60->text()};
    texts.tar = {ui.edGoudronsPJ->text(), ui.edGoudronsPS->text(),  ui.edGoudronsPM->text(),
                 ui.edGoudronsPA->text(), ui.edGoudronsP20->text(), ui.edGoudronsP60->text()};
    texts.cigarettes = {ui.ed2NbreCigarPJ->text(), ui.edNbreCigarPS->text(),  ui.edNbreCigarPM->text(),
                        ui.edNbreCigarPA->text(),  ui.edNbreCigarP20->text(), ui.edNbreCigarP60->text()};
    texts.cost = {ui.edPrixCigarPJ->text(), ui.edPrixCigarPS->text(),  ui.edPrixCigarPM->text(),
                  ui.edPrixCigarPA->text(), ui.edPrixCigarP20->text(), ui.edPrixCigarP60->text()};
    return texts;
}

} // namespace

void TfrmVolutrix::btnImprimerClick()
{
    // "Annuler", Esc or closing the prompt give the empty name; the sheet follows all the same.
    const QString name = Dialogs::inputQuery(QStringLiteral("Nom du patient"),
                                             QStringLiteral("Entrez le nom et prénom du patient."), 255);

    // Memo1 holds only the sheet being printed.
    m_ui->Memo1->clear();
    for (const QString &line : PatientSheet(name, shownTexts(*m_ui)))
        m_ui->Memo1->appendPlainText(line);

    if (PrintDialog1Execute(this))
        PrintLines(linesOf(m_ui->Memo1), m_ui->Memo1->font());
}
