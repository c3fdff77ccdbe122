#pragma once
// Page 3, "Test de Motivation": the referral choice, fourteen statements, the total and its
// interpretation, and the button that clears every choice.

#include <QWidget>
#include <memory>

namespace Ui {
class MotivationPage;
}

class MotivationPage : public QWidget
{
    Q_OBJECT
public:
    explicit MotivationPage(QWidget *parent = nullptr);
    ~MotivationPage() override;

    Ui::MotivationPage *ui() const { return m_ui.get(); }

    // Wires the controls to their handlers.
    void setUp();
    // Names the page's results and referral choices for a screen reader after the labels beside them.
    void nameControlsForScreenReader();

    void AfficheResultatsTM();
    void rbTM1Click();
    void edTotalTMChange();
    void btnInitialiserTest2Click();

private:
    std::unique_ptr<Ui::MotivationPage> m_ui;
};
