// The follow-up page, left half: four scales, each a slider paired with a spin control,
// and the buttons that show their values and reset them. The rows live in ScaleRows;
// this file reports the user's moves to it and writes its state back into the controls.
#include "pages/followup/followuppage.h"

#include "ui_followuppage.h"

#include "widgets/accessibility/accessiblenames.h"
#include "widgets/accessibility/accessibleslider.h"
#include "widgets/accessibility/accessiblespin.h"
#include "widgets/dialogs/handlers.h"

#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>

#include <array>

namespace {

// A value label is as wide as its text, and 5 pixels wide when empty.
constexpr int EmptyLabelWidth = 5;
constexpr int LabelHeight = 13;

} // namespace

FollowUpPage::FollowUpPage(QWidget *parent) : Page(parent), m_ui(std::make_unique<Ui::FollowUpPage>())
{
    m_ui->setupUi(this);
}

FollowUpPage::~FollowUpPage() = default;

std::array<RxSlider *, ScaleRows::RowCount> FollowUpPage::sliders() const
{
    return {m_ui->RxSlider1, m_ui->RxSlider2, m_ui->RxSlider3, m_ui->RxSlider4};
}

std::array<UpDown *, ScaleRows::RowCount> FollowUpPage::spins() const
{
    return {m_ui->UpDown1, m_ui->UpDown2, m_ui->UpDown3, m_ui->UpDown4};
}

std::array<QLabel *, ScaleRows::RowCount> FollowUpPage::valueLabels() const
{
    return {m_ui->lblEchelle1, m_ui->lblEchelle2, m_ui->lblEchelle3, m_ui->lblEchelle4};
}

std::array<QLabel *, ScaleRows::RowCount> FollowUpPage::rowCaptions() const
{
    return {m_ui->Label43, m_ui->Label46, m_ui->Label49, m_ui->Label52};
}

QWidget *FollowUpPage::firstControl() const
{
    return m_ui->RxSlider1;
}

QWidget *FollowUpPage::lastControl() const
{
    return m_ui->btnImprimer2;
}

void FollowUpPage::setUp()
{
    for (QLabel *label : valueLabels()) {
        QPalette red = label->palette();
        red.setColor(QPalette::WindowText, Qt::red);
        label->setPalette(red);
    }
    for (int row = 0; row < ScaleRows::RowCount; ++row) {
        OnSignal(sliders()[row], &RxSlider::changed, this, [this, row] { RxSliderChange(row); });
        OnSignal(spins()[row], &UpDown::changing, this, [this, row] { UpDownChanging(row); });
        connect(spins()[row], &UpDown::clicked, this, [this, row] { UpDownClick(row); });
    }
    OnSignal(m_ui->btnAfficherValeurs, &QPushButton::clicked, this, [this] { btnAfficherValeursClick(); });
    OnSignal(m_ui->btnInitaliserEchelles, &QPushButton::clicked, this, [this] { btnInitaliserEchellesClick(); });

    setUpAdvicePart();
    showScales();
}

void FollowUpPage::nameControlsForScreenReader()
{
    const std::array<QLabel *, ScaleRows::RowCount> captions = rowCaptions();
    for (int row = 0; row < ScaleRows::RowCount; ++row)
        NameByLabel(sliders()[row], captions[row]);
    // A value label is read with the row it belongs to, also while it is empty.
    for (int row = 0; row < ScaleRows::RowCount; ++row)
        NameValueLabel(valueLabels()[row], captions[row]);
    // The spin control of a row steps the same scale as its slider: it bears the caption of
    // the row too (the label's buddy is the slider, which takes the focus).
    for (int row = 0; row < ScaleRows::RowCount; ++row)
        spins()[row]->setAccessibleName(SpokenText(captions[row]->text()));
    NameByGroup(m_ui->Memo2);
    for (RxSlider *slider : sliders())
        AnnounceScaleValues(slider);
    for (UpDown *spin : spins())
        AnnounceSpinPositions(spin);
}

void FollowUpPage::RxSliderChange(int row)
{
    // A slider the page itself is setting reports a value the rows already hold.
    if (m_showingScales)
        return;
    m_scales.setSliderValue(row, sliders()[row]->value()); // runs spinFollowsSlider
    showScales();
}

void FollowUpPage::UpDownChanging(int row)
{
    m_scales.sliderFollowsSpin(row);
    showScales();
}

void FollowUpPage::UpDownClick(int row)
{
    // The spin control has moved on its own after its changing event.
    m_scales.setSpinPosition(row, spins()[row]->position());
}

void FollowUpPage::btnAfficherValeursClick()
{
    m_scales.showValues();
    showScales();
}

void FollowUpPage::btnInitaliserEchellesClick()
{
    m_scales.resetScales();
    showScales();
}

void FollowUpPage::showScales()
{
    const QScopedValueRollback<bool> showing(m_showingScales, true);
    for (int row = 0; row < ScaleRows::RowCount; ++row) {
        sliders()[row]->setValue(m_scales.sliderValue(row));
        spins()[row]->setPosition(m_scales.spinPosition(row));
        QLabel *label = valueLabels()[row];
        const QString text = m_scales.valueText(row);
        if (label->text() != text) {
            label->setText(text);
            NameValueLabel(label, rowCaptions()[row]);
            const int width = text.isEmpty() ? EmptyLabelWidth : label->fontMetrics().horizontalAdvance(text) + 1;
            label->resize(width, LabelHeight);
        }
    }
    m_ui->btnAfficherValeurs->setEnabled(m_scales.afficherValeursEnabled());
    m_ui->btnInitaliserEchelles->setEnabled(m_scales.initialiserEchellesEnabled());
}
