// The patient sheet, printed from the consumption page and from the menu.
#include "pages/consumption/consumptionpage.h"

#include "ui_consumptionpage.h"

#include "pages/consumption/consumptionboxes.h"

#include "widgets/dialogs/dialogs.h"
#include "widgets/dialogs/handlers.h"
#include "widgets/printing/printing.h"

#include "core/consumption/patientsheet.h"

#include <QLineEdit>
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
ConsumptionTexts shownTexts(const Ui::ConsumptionPage &ui)
{
    ConsumptionTexts texts;
    const TBoitesSaisie inputs = ConsumptionInputs(ui);
    for (int i = 0; i < NombreSaisies; ++i)
        texts.inputs[i] = inputs[i]->text();
    const TBoitesProjection outputs = ConsumptionOutputs(ui);
    const std::array<std::array<QString, 6> *, SeriesCount> series = {&texts.nicotine, &texts.tar, &texts.cigarettes,
                                                                      &texts.cost};
    for (int s = 0; s < SeriesCount; ++s)
        for (int p = 0; p < PeriodCount; ++p)
            (*series[s])[p] = outputs[s][p]->text();
    return texts;
}

} // namespace

void ConsumptionPage::btnImprimerClick()
{
    // A print or printer setup waiting for the print service is under way: nothing changes.
    RefuseWhilePrintServiceAwaited();
    // The sheet's box gets its font once the window is painted; a print asked for sooner
    // (keys typed ahead) finishes the start-up first.
    emit startUpNeeded();
    // "Annuler", Esc or closing the prompt give the empty name; the sheet follows all the same.
    const QString name = Dialogs::inputQuery(QStringLiteral("Nom du patient"),
                                             QStringLiteral("Entrez le nom et prénom du patient."), 255);

    // The sheet box holds only the sheet being printed.
    QPlainTextEdit *sheet = m_ui->Memo1;
    sheet->clear();
    for (const QString &line : PatientSheet(name, shownTexts(*m_ui)))
        sheet->appendPlainText(line);

    if (PrintDialog1Execute(window()))
        PrintLines(linesOf(sheet), sheet->font());
}
