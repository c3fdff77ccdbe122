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

std::array<RxSlider *, ScaleRows::RowCount> sliders(const Ui::FollowUpPage &ui)
{
    return {ui.RxSlider1, ui.RxSlider2, ui.RxSlider3, ui.RxSlider4};
}

std::array<UpDown *, ScaleRows::RowCount> spins(const Ui::FollowUpPage &ui)
{
    return {ui.UpDown1, ui.UpDown2, ui.UpDown3, ui.UpDown4};
}

std::array<QLabel *, ScaleRows::RowCount> valueLabels(const Ui::FollowUpPage &ui)
{
    return {ui.lblEchelle1, ui.lblEchelle2, ui.lblEchelle3, ui.lblEchelle4};
}

std::array<QLabel *, ScaleRows::RowCount> rowCaptions(const Ui::FollowUpPage &ui)
{
    return {ui.Label43, ui.Label46, ui.Label49, ui.Label52};
}

// A value label is as wide as its text, and 5 pixels wide when empty.
constexpr int EmptyLabelWidth = 5;
constexpr int LabelHeight = 13;

} // namespace

FollowUpPage::FollowUpPage(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::FollowUpPage>())
{
    m_ui->setupUi(this);
}

FollowUpPage::~FollowUpPage() = default;

void FollowUpPage::setUp()
{
    for (QLabel *label : valueLabels(*m_ui)) {
        QPalette red = label->palette();
        red.setColor(QPalette::WindowText, Qt::red);
        label->setPalette(red);
    }
    for (int row = 0; row < ScaleRows::RowCount; ++row) {
        connect(sliders(*m_ui)[row], &RxSlider::changed, this,
                [this, row] { RunHandler([this, row] { RxSliderChange(row); }); });
        connect(spins(*m_ui)[row], &UpDown::changing, this,
                [this, row] { RunHandler([this, row] { UpDownChanging(row); }); });
        connect(spins(*m_ui)[row], &UpDown::clicked, this, [this, row] { UpDownClick(row); });
    }
    connect(m_ui->btnAfficherValeurs, &QPushButton::clicked, this,
            [this] { RunHandler([this] { btnAfficherValeursClick(); }); });
    connect(m_ui->btnInitaliserEchelles, &QPushButton::clicked, this,
            [this] { RunHandler([this] { btnInitaliserEchellesClick(); }); });

    setUpAdvicePart();
    showScales();
}

void FollowUpPage::nameControlsForScreenReader()
{
    const std::array<QLabel *, ScaleRows::RowCount> captions = rowCaptions(*m_ui);
    for (int row = 0; row < ScaleRows::RowCount; ++row)
        NameByLabel(sliders(*m_ui)[row], captions[row]);
    // A value label is read with the row it belongs to, also while it is empty.
    for (int row = 0; row < ScaleRows::RowCount; ++row)
        NameValueLabel(valueLabels(*m_ui)[row], captions[row]);
    // The spin control of a row steps the same scale as its slider: it bears the caption of
    // the row too (the label's buddy is the slider, which takes the focus).
    for (int row = 0; row < ScaleRows::RowCount; ++row)
        spins(*m_ui)[row]->setAccessibleName(SpokenText(captions[row]->text()));
    NameByGroup(m_ui->Memo2);
    for (RxSlider *slider : sliders(*m_ui))
        AnnounceScaleValues(slider);
    for (UpDown *spin : spins(*m_ui))
        AnnounceSpinPositions(spin);
}

void FollowUpPage::RxSliderChange(int row)
{
    // A slider the page itself is setting reports a value the rows already hold.
    if (m_showingScales)
        return;
    m_scales.setSliderValue(row, sliders(*m_ui)[row]->value()); // runs spinFollowsSlider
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
    m_scales.setSpinPosition(row, spins(*m_ui)[row]->position());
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
        sliders(*m_ui)[row]->setValue(m_scales.sliderValue(row));
        spins(*m_ui)[row]->setPosition(m_scales.spinPosition(row));
        QLabel *label = valueLabels(*m_ui)[row];
        const QString text = m_scales.valueText(row);
        if (label->text() != text) {
            label->setText(text);
            NameValueLabel(label, rowCaptions(*m_ui)[row]);
            const int width = text.isEmpty() ? EmptyLabelWidth : label->fontMetrics().horizontalAdvance(text) + 1;
            label->resize(width, LabelHeight);
        }
    }
    m_ui->btnAfficherValeurs->setEnabled(m_scales.afficherValeursEnabled());
    m_ui->btnInitaliserEchelles->setEnabled(m_scales.initialiserEchellesEnabled());
}
