#pragma once
// Page 2, "Test de Fagerström": eight answer boxes, the total and its interpretation, and
// the button that puts the starting answers back.

#include <QWidget>
#include <memory>

namespace Ui {
class FagerstromPage;
}

class FagerstromPage : public QWidget
{
    Q_OBJECT
public:
    explicit FagerstromPage(QWidget *parent = nullptr);
    ~FagerstromPage() override;

    Ui::FagerstromPage *ui() const { return m_ui.get(); }

    // Fills the answer boxes and wires the controls. The answer boxes are the costliest
    // controls of the window to build: the window runs this after its first paint.
    void setUp();
    // Names the page's answer boxes and results for a screen reader after the labels beside them.
    void nameControlsForScreenReader();

    void AfficheResultatsTF();
    void ComboBox1Change();
    void edTotalTFChange();
    void btnInitialiserTest1Click();

private:
    std::unique_ptr<Ui::FagerstromPage> m_ui;
};
