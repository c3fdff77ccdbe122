#pragma once
// Page 2, "Test de Fagerström": eight answer boxes, the total and its interpretation, and
// the button that puts the starting answers back.

#include "pages/page.h"

#include "core/questionnaires/fagerstrom.h"

#include <array>
#include <memory>

namespace Ui {
class FagerstromPage;
}
class QComboBox;
class QLabel;

class FagerstromPage : public Page
{
    Q_OBJECT
public:
    explicit FagerstromPage(QWidget *parent = nullptr);
    ~FagerstromPage() override;

    Ui::FagerstromPage *ui() const { return m_ui.get(); }

    // The eight answer boxes, questions 1 to 8, and the question beside each.
    std::array<QComboBox *, FagerstromQuestionCount> answerBoxes() const;
    std::array<QLabel *, FagerstromQuestionCount> questionLabels() const;

    QWidget *firstControl() const override;
    QWidget *lastControl() const override;
    // Fills the answer boxes and wires the controls. The answer boxes are the costliest
    // controls of the window to build: the window runs this after its first paint.
    void setUp() override;
    bool setsUpAfterFirstPaint() const override { return true; }
    // Names the page's answer boxes and results for a screen reader after the labels beside them.
    void nameControlsForScreenReader() override;

    void AfficheResultatsTF();
    void ComboBox1Change(); // serves the eight answer boxes
    void edTotalTFChange();
    void btnInitialiserTest1Click();

private:
    std::unique_ptr<Ui::FagerstromPage> m_ui;
};
