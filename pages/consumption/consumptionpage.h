#pragma once
// Page 1, "Votre consommation": five inputs, 24 figures, the buttons that lead through
// them, and the patient sheet that "&Imprimer" prints from its hidden box Memo1.

#include "pages/page.h"

#include <memory>

namespace Ui {
class ConsumptionPage;
}

class ConsumptionPage : public Page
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

    QWidget *firstControl() const override;
    QWidget *lastControl() const override;
    // Wires the controls to their handlers, once the window's font is settled: the labels
    // of the inputs are fitted to it.
    void setUp() override;
    // The patient sheet's font, which loads the font's file.
    void finishAfterFirstPaint() override;
    // Names the page's inputs and figures for a screen reader after the labels beside them.
    void nameControlsForScreenReader() override;
    QPushButton *defaultButton() const override; // "&Calculer"
    QPushButton *cancelButton() const override; // "&Quitter"

    void btnCalculerClick();
    void btnEffacerClick();
    void btnImprimerClick(); // also the menu's "I&mprimer"
    void edNicotinePCChange(); // serves the five inputs
    void edNicotinePCKeyPress(QChar &Key); // serves the five inputs; refuses a character by making it QChar::Null

private:
    std::unique_ptr<Ui::ConsumptionPage> m_ui;
};
