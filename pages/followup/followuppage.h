#pragma once
// Page 4, "Echelles et conseils". Left half: four scales, each a slider paired with a spin
// control, and the buttons that show their values and reset them (followuppage.cpp). Right
// half: the advice text, loaded from Conseils.vlx when the window is created, replaced by
// "&Modifier", saved by "&Enregistrer", printed by "&Imprimer" (followuppage_advice.cpp).

#include "pages/page.h"

#include "core/followup/advicefilerecord.h"
#include "core/followup/advicestate.h"
#include "core/followup/scalerows.h"

#include <array>
#include <memory>

namespace Ui {
class FollowUpPage;
}
class AdviceStartUpCopy;
class QLabel;
class RxSlider;
class UpDown;

class FollowUpPage : public Page
{
    Q_OBJECT
public:
    explicit FollowUpPage(QWidget *parent = nullptr);
    ~FollowUpPage() override;

    Ui::FollowUpPage *ui() const { return m_ui.get(); }

    // The four scales, top to bottom: the slider, its spin control, the label of its value
    // and the caption of its row.
    std::array<RxSlider *, ScaleRows::RowCount> sliders() const;
    std::array<UpDown *, ScaleRows::RowCount> spins() const;
    std::array<QLabel *, ScaleRows::RowCount> valueLabels() const;
    std::array<QLabel *, ScaleRows::RowCount> rowCaptions() const;

    QWidget *firstControl() const override;
    QWidget *lastControl() const override;
    // Wires the controls to their handlers and shows the starting state.
    void setUp() override;
    // The advice box's font (setAdviceFont).
    void finishAfterFirstPaint() override;
    // Names the page's scales and the advice box for a screen reader after the labels beside them.
    void nameControlsForScreenReader() override;

    // ---- the advice steps of the window's start-up ----
    // Takes the advice read at start into the box. Nothing reaches the box unless the whole
    // file could be read and fits in it; what the file held is known all the same, so that
    // a save does not silently replace it.
    void LoadAdvice(AdviceStartUpCopy &copy);
    // The box's font, given once the window has been painted (it loads the font's file).
    void setAdviceFont();
    // The scroll bars that the box's line count calls for (lays out the text's beginning).
    void ApplyAdviceScrollBars();

    void btnAfficherValeursClick();
    void btnInitaliserEchellesClick();
    void btnModifierClick();
    void btnEnregistrerClick();
    void btnImprimer2Click();

private:
    void RxSliderChange(int row); // serves the four sliders
    void UpDownChanging(int row); // serves the four spin controls
    void UpDownClick(int row); // serves the four spin controls
    void showScales();
    void setUpAdvicePart();
    void showAdviceState();

    std::unique_ptr<Ui::FollowUpPage> m_ui;
    ScaleRows m_scales;
    AdviceState m_adviceState;
    AdviceFileRecord m_adviceFile; // what the window read or wrote
    bool m_showingScales = false; // the page is writing the rows into their controls
};
