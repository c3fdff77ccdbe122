// The consumption page: five inputs, 24 figures, and the buttons that lead through them.
// Empty (all "0", only "&Quitter" enabled) → an input changed: Edited ("&Calculer"
// enabled) → "&Calculer": Computed (inputs locked, "&Effacer" and "&Imprimer" enabled)
// → "&Effacer": Empty again. A failed calculation stays in Edited.
#include "app/shell/frmvolutrix.h"
#include "ui_frmVolutrix.h"

#include "app/platform/desktop.h"
#include "app/shell/outputbox.h"
#include "app/shell/volutrixapplication.h"
#include "consumption/consumptionboxes.h"
#include "consumption/inputkeyfilter.h"
#include "consumption/projection.h"
#include "consumption/selectonfocus.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
// A label of an input is as wide as its group leaves it. Where the window's face runs wider
// than the one the page was laid out in (Linux's stand-in for "MS Sans Serif", by up to
// 5 %), its text is drawn condensed just enough to fit, and keeps its distance from the
// group's frame.
void condenseToFit(QLabel *label)
{
    constexpr int narrowest = 90; // per cent of the face's own width
    QFont font = label->font();
    const int room = label->contentsRect().width();
    for (int percent = 100; QFontMetrics(font).horizontalAdvance(label->text()) > room && percent > narrowest;)
        font = NarrowerFont(label->font(), --percent);
    if (font != label->font())
        label->setFont(font);
}

// The program puts the focus in an input ready for typing: its whole text selected, also
// when the focus was there already.
void focusInput(QLineEdit *input)
{
    input->setFocus(Qt::OtherFocusReason);
    input->selectAll();
}
} // namespace

void TfrmVolutrix::setUpConsumptionPage()
{
    auto *keys = new InputKeyFilter([this](QChar &key) { RunHandler([&] { edNicotinePCKeyPress(key); }); }, this);
    auto *selection = new SelectAllOnFocus(this);
    for (QLineEdit *input : ConsumptionInputs(*m_ui)) {
        input->installEventFilter(keys);
        input->installEventFilter(selection);
        // A change is reported when the text really changes, whoever changes it. The box
        // itself says it changed also when a typed character replaced the same one
        // selected ("0" over "0"): the text it showed is kept to compare with.
        connect(input, &QLineEdit::textChanged, this, [this, shown = input->text()](const QString &text) mutable {
            if (text == shown)
                return;
            shown = text;
            RunHandler([this] { edNicotinePCChange(); });
        });
    }
    for (QLabel *label :
         {m_ui->lblNicotinePC, m_ui->lblGoudronsPC, m_ui->lblNbreCigarPP, m_ui->lblPrixCigarPP, m_ui->lblNbrCigarPJ})
        condenseToFit(label);
    connect(m_ui->btnCalculer, &QPushButton::clicked, this, [this] { RunHandler([this] { btnCalculerClick(); }); });
    connect(m_ui->btnEffacer, &QPushButton::clicked, this, [this] { RunHandler([this] { btnEffacerClick(); }); });
    connect(m_ui->btnImprimer, &QPushButton::clicked, this, [this] { RunHandler([this] { btnImprimerClick(); }); });
}

void TfrmVolutrix::edNicotinePCKeyPress(QChar &Key)
{
    // A figure is made of digits and a decimal separator, whichever of the two the user
    // types; Backspace corrects it. Anything else, the control characters of the
    // clipboard short-cuts included, is refused.
    const bool passes = Key == QChar(8) || Key == u',' || Key == u'.' || (Key >= u'0' && Key <= u'9');
    if (!passes)
        Key = QChar::Null;
}

void TfrmVolutrix::edNicotinePCChange()
{
    m_ui->btnCalculer->setEnabled(true);
}

void TfrmVolutrix::btnCalculerClick()
{
    const TBoitesSaisie inputs = ConsumptionInputs(*m_ui);
    const TProjectionConsommation projection = CalculeProjection(
        inputs[0]->text(), inputs[1]->text(), inputs[2]->text(), inputs[3]->text(), inputs[4]->text());

    // The series computed before a failure are shown all the same.
    const TBoitesProjection outputs = ConsumptionOutputs(*m_ui);
    for (int series = 0; series < projection.seriesCount(); ++series) {
        for (int period = 0; period < NombrePeriodes; ++period)
            ShowInOutputBox(*outputs[series][period], projection.texts(series)[period]);
    }
    projection.rethrowError();

    for (QLineEdit *input : inputs)
        input->setReadOnly(true);
    m_ui->btnCalculer->setEnabled(false);
    m_ui->btnEffacer->setEnabled(true);
    m_ui->btnImprimer->setEnabled(true);
    focusInput(m_ui->edNicotinePC);
}

void TfrmVolutrix::btnEffacerClick()
{
    const QString zero = QStringLiteral("0");
    const TBoitesSaisie inputs = ConsumptionInputs(*m_ui);
    for (QLineEdit *input : inputs)
        input->setText(zero);
    for (const TBoitesSerie &series : ConsumptionOutputs(*m_ui)) {
        for (QLineEdit *box : series)
            ShowInOutputBox(*box, zero);
    }
    for (QLineEdit *input : inputs)
        input->setReadOnly(false);
    // After the resets, which enabled "&Calculer" on their way.
    m_ui->btnEffacer->setEnabled(false);
    m_ui->btnCalculer->setEnabled(false);
    m_ui->btnImprimer->setEnabled(false);
    focusInput(m_ui->edNicotinePC);
}
