// The consumption page: five inputs, 24 figures, and the buttons that lead through them.
// Empty (all "0", only "&Quitter" enabled) → an input changed: Edited ("&Calculer"
// enabled) → "&Calculer": Computed (inputs locked, "&Effacer" and "&Imprimer" enabled)
// → "&Effacer": Empty again. A failed calculation stays in Edited.
#include "pages/consumption/consumptionpage.h"

#include "ui_consumptionpage.h"

#include "pages/consumption/consumptionboxes.h"

#include "widgets/accessibility/accessiblenames.h"
#include "widgets/dialogs/handlers.h"
#include "widgets/frame/layoutfit.h"
#include "widgets/frame/outputbox.h"
#include "widgets/frame/screenpictures.h"
#include "widgets/input/inputkeyfilter.h"
#include "widgets/input/selectonfocus.h"

#include "core/consumption/projection.h"
#include "core/product/copyright.h"
#include "core/product/version.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
QFont pixelFont(const QFont &base, int pixels, bool bold, bool italic)
{
    QFont font = base;
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

// The program puts the focus in an input ready for typing: its whole text selected, also
// when the focus was there already.
void focusInput(QLineEdit *input)
{
    input->setFocus(Qt::OtherFocusReason);
    input->selectAll();
}
} // namespace

ConsumptionPage::ConsumptionPage(QWidget *parent) : Page(parent), m_ui(std::make_unique<Ui::ConsumptionPage>())
{
    m_ui->setupUi(this);
    // Memo1 is never on view: it holds the patient sheet while it is printed, in its font,
    // which finishAfterFirstPaint gives it.
    m_ui->Memo1->hide();
}

ConsumptionPage::~ConsumptionPage() = default;

void ConsumptionPage::setUpBanner()
{
    m_ui->Image1->setPixmap(ScreenPicture(QStringLiteral(":/banner.png")));
    const QFont base = font();
    m_ui->Label3D1->setFont(pixelFont(base, 24, true, true));
    QPalette navy = m_ui->Label3D1->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    m_ui->Label3D1->setPalette(navy);
    m_ui->Label3D2->setFont(pixelFont(base, 11, false, true));
    m_ui->Label3D2->setText(QString::fromUtf16(VersionText));
    m_ui->Label3D3->setFont(pixelFont(base, 11, false, true));
    m_ui->Label3D3->setText(QString::fromUtf16(ShortCopyright));
    for (QLabel *label : {static_cast<QLabel *>(m_ui->Label3D1), static_cast<QLabel *>(m_ui->Label3D2),
                          static_cast<QLabel *>(m_ui->Label3D3)})
        label->resize(label->sizeHint());
}

QWidget *ConsumptionPage::firstControl() const
{
    return m_ui->edNicotinePC;
}

QWidget *ConsumptionPage::lastControl() const
{
    return m_ui->btnQuitter;
}

QPushButton *ConsumptionPage::defaultButton() const
{
    return m_ui->btnCalculer;
}

QPushButton *ConsumptionPage::cancelButton() const
{
    return m_ui->btnQuitter;
}

void ConsumptionPage::setUp()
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
    // A label of an input is as wide as its group leaves it: where the window's face runs
    // wider than the one the page was laid out in (Linux's stand-in for "MS Sans Serif", by
    // up to 5 %), its text is condensed to fit and keeps its distance from the group's frame.
    for (QLabel *label : ConsumptionInputLabels(*m_ui))
        CondenseToFit(label);
    OnSignal(m_ui->btnCalculer, &QPushButton::clicked, this, [this] { btnCalculerClick(); });
    OnSignal(m_ui->btnEffacer, &QPushButton::clicked, this, [this] { btnEffacerClick(); });
    OnSignal(m_ui->btnImprimer, &QPushButton::clicked, this, [this] { btnImprimerClick(); });
}

void ConsumptionPage::finishAfterFirstPaint()
{
    // The patient sheet is printed in the face the windows were laid out in.
    m_ui->Memo1->setFont(LayoutFont(13));
}

void ConsumptionPage::nameControlsForScreenReader()
{
    const TLabelsSaisie labels = ConsumptionInputLabels(*m_ui);
    const TBoitesSaisie inputs = ConsumptionInputs(*m_ui);
    for (int i = 0; i < NombreSaisies; ++i)
        NameByLabel(inputs[i], labels[i]);
    // The label of each figure's row, series by series as ConsumptionOutputs gives them.
    const TLabelsProjection rows = ConsumptionOutputLabels(*m_ui);
    const TBoitesProjection outputs = ConsumptionOutputs(*m_ui);
    for (int series = 0; series < SeriesCount; ++series)
        for (int period = 0; period < PeriodCount; ++period)
            NameFigure(outputs[series][period], rows[series][period]);
}

void ConsumptionPage::edNicotinePCKeyPress(QChar &Key)
{
    // A figure is made of digits and a decimal separator, whichever of the two the user
    // types; Backspace corrects it. Anything else, the control characters of the
    // clipboard short-cuts included, is refused.
    const bool passes = Key == QChar(8) || Key == u',' || Key == u'.' || (Key >= u'0' && Key <= u'9');
    if (!passes)
        Key = QChar::Null;
}

void ConsumptionPage::edNicotinePCChange()
{
    m_ui->btnCalculer->setEnabled(true);
}

void ConsumptionPage::btnCalculerClick()
{
    const TBoitesSaisie inputs = ConsumptionInputs(*m_ui);
    const TProjectionConsommation projection = CalculeProjection(
        inputs[0]->text(), inputs[1]->text(), inputs[2]->text(), inputs[3]->text(), inputs[4]->text());

    // The series computed before a failure are shown all the same.
    const TBoitesProjection outputs = ConsumptionOutputs(*m_ui);
    for (int series = 0; series < projection.seriesCount(); ++series) {
        for (int period = 0; period < PeriodCount; ++period)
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

void ConsumptionPage::btnEffacerClick()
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
