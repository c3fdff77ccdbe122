#pragma once
// Page 1, "Votre consommation": five inputs, 24 figures, the buttons that lead through
// them, and the patient sheet that "&Imprimer" prints.

#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class ConsumptionPage;
}
class QPlainTextEdit;

class ConsumptionPage : public QWidget
{
    Q_OBJECT
public:
    explicit ConsumptionPage(QWidget *parent = nullptr);
    ~ConsumptionPage() override;

    // The controls, by the names the handlers use.
    Ui::ConsumptionPage *ui() const { return m_ui.get(); }

    // The banner: the picture and the three raised labels, in the window's font as the
    // window is built (before it is fitted to the layout).
    void setUpBanner();
    // Wires the controls to their handlers, once the window's font is settled: the labels
    // of the inputs are fitted to it. The sheet is printed from `patientSheet`, a box of the
    // window never on view; `beforePrinting` finishes what the window's start-up left.
    void setUp(QPlainTextEdit *patientSheet, std::function<void()> beforePrinting);
    // Names the page's inputs and figures for a screen reader after the labels beside them.
    void nameControlsForScreenReader();

    void btnCalculerClick();
    void btnEffacerClick();
    void btnImprimerClick(); // also the menu's "I&mprimer"
    void edNicotinePCChange();
    void edNicotinePCKeyPress(QChar &Key); // refuses a character by making it QChar::Null

private:
    std::unique_ptr<Ui::ConsumptionPage> m_ui;
    QPlainTextEdit *m_patientSheet = nullptr;
    std::function<void()> m_beforePrinting;
};
