#pragma once
// Page 3, "Test de Motivation": the referral choice, fourteen statements, the total and its
// interpretation, and the button that clears every choice.

#include "pages/page.h"

#include "core/questionnaires/motivation.h"

#include <array>
#include <memory>

namespace Ui {
class MotivationPage;
}
class QCheckBox;
class QRadioButton;

inline constexpr int MotivationStatementCount = LastMotivationStatement - FirstMotivationStatement + 1;

class MotivationPage : public Page
{
    Q_OBJECT
public:
    explicit MotivationPage(QWidget *parent = nullptr);
    ~MotivationPage() override;

    Ui::MotivationPage *ui() const { return m_ui.get(); }

    // "Par décision personnelle", "Sur avis médical", "Sur avis de la famille" (rbTM1 to rbTM3).
    std::array<QRadioButton *, 3> referralButtons() const;
    // The fourteen statements, top to bottom (cbTMQ2 to cbTMQ15).
    std::array<QCheckBox *, MotivationStatementCount> statementBoxes() const;

    QWidget *firstControl() const override;
    QWidget *lastControl() const override;
    // Wires the controls to their handlers.
    void setUp() override;
    // Names the page's results and referral choices for a screen reader after the labels beside them.
    void nameControlsForScreenReader() override;

    void AfficheResultatsTM();
    void rbTM1Click(); // serves the three referral buttons and the fourteen statements
    void edTotalTMChange();
    void btnInitialiserTest2Click();

private:
    std::unique_ptr<Ui::MotivationPage> m_ui;
};
