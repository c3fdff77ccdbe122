// The motivation test page: the referral choice, fourteen statements, the total and its
// interpretation, and the button that clears every choice.
#include "pages/motivation/motivationpage.h"
#include "ui_motivationpage.h"

#include "core/numbers/numbertexts.h"
#include "widgets/frame/outputbox.h"
#include "widgets/accessibility/accessiblenames.h"
#include "widgets/dialogs/handlers.h"
#include "core/questionnaires/motivation.h"

#include <array>

namespace {

constexpr int statementCount = LastMotivationStatement - FirstMotivationStatement + 1;

std::array<QRadioButton *, 3> referralButtons(const Ui::MotivationPage *ui)
{
    return {ui->rbTM1, ui->rbTM2, ui->rbTM3};
}

// cbTMQ2 to cbTMQ15, in the order of their statements.
std::array<QCheckBox *, statementCount> statementBoxes(const Ui::MotivationPage *ui)
{
    return {ui->cbTMQ2, ui->cbTMQ3,  ui->cbTMQ4,  ui->cbTMQ5,  ui->cbTMQ6,  ui->cbTMQ7,  ui->cbTMQ8,
            ui->cbTMQ9, ui->cbTMQ10, ui->cbTMQ11, ui->cbTMQ12, ui->cbTMQ13, ui->cbTMQ14, ui->cbTMQ15};
}

Referral selectedReferral(const Ui::MotivationPage *ui)
{
    const bool personal = ui->rbTM1->isChecked();
    const bool medical = ui->rbTM2->isChecked();
    const bool family = ui->rbTM3->isChecked();
    if (personal && !medical && !family)
        return Referral::PersonalDecision;
    if (medical && !personal && !family)
        return Referral::MedicalAdvice;
    if (family && !personal && !medical)
        return Referral::FamilyAdvice;
    return Referral::None;
}

} // namespace

MotivationPage::MotivationPage(QWidget *parent) : QWidget(parent), m_ui(std::make_unique<Ui::MotivationPage>())
{
    m_ui->setupUi(this);
}

MotivationPage::~MotivationPage() = default;

void MotivationPage::setUp()
{
    const auto choiceClicked = [this] { RunHandler([this] { rbTM1Click(); }); };
    // A radio button reports only when it becomes selected: clicking the one already
    // selected changes nothing, and clearing one reports nothing.
    for (QRadioButton *button : referralButtons(m_ui.get())) {
        connect(button, &QRadioButton::toggled, this, [choiceClicked](bool selected) {
            if (selected)
                choiceClicked();
        });
    }
    // A statement box reports every change of its state, the program's own included.
    for (QCheckBox *box : statementBoxes(m_ui.get()))
        connect(box, &QCheckBox::toggled, this, choiceClicked);

    // The total and its interpretation take the focus on a click, not on Tab, so that
    // their text can be selected and copied.
    m_ui->edTotalTM->setFocusPolicy(Qt::ClickFocus);
    m_ui->edInterpretationTM->setFocusPolicy(Qt::ClickFocus);
    connect(m_ui->edTotalTM, &QLineEdit::textChanged, this, [this] { RunHandler([this] { edTotalTMChange(); }); });
    connect(m_ui->btnInitialiserTest2, &QPushButton::clicked, this,
            [this] { RunHandler([this] { btnInitialiserTest2Click(); }); });
}

void MotivationPage::nameControlsForScreenReader()
{
    // The result boxes carry the same labels as those of the dependence test: the caption
    // of the page tells them apart, as a description.
    NameByLabel(m_ui->edTotalTM, m_ui->Label41);
    NameByLabel(m_ui->edInterpretationTM, m_ui->Label42);
    for (QWidget *result : {static_cast<QWidget *>(m_ui->edTotalTM), static_cast<QWidget *>(m_ui->edInterpretationTM)})
        result->setAccessibleDescription(TabCaptionOf(this));
    // The three referral choices answer the statement on their left.
    for (QRadioButton *choice : referralButtons(m_ui.get()))
        choice->setAccessibleDescription(SpokenText(m_ui->Label40->text()));
}

void MotivationPage::AfficheResultatsTM()
{
    QSet<int> ticked;
    const auto boxes = statementBoxes(m_ui.get());
    for (int i = 0; i < statementCount; ++i) {
        if (boxes[i]->isChecked())
            ticked.insert(FirstMotivationStatement + i);
    }
    const int total = CalculeTotalTM(selectedReferral(m_ui.get()), ticked);
    ShowInOutputBox(*m_ui->edTotalTM, IntegerToText(total));
    ShowInOutputBox(*m_ui->edInterpretationTM, InterpreteTotalTM(total));
}

void MotivationPage::rbTM1Click()
{
    AfficheResultatsTM();
}

void MotivationPage::edTotalTMChange()
{
    m_ui->btnInitialiserTest2->setEnabled(true);
}

void MotivationPage::btnInitialiserTest2Click()
{
    // Buttons of an exclusive group refuse to be cleared; the group is lifted meanwhile.
    for (QRadioButton *button : referralButtons(m_ui.get())) {
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
    // Each ticked box reports its unticking: the total falls step by step to "0",
    // each change enabling the button again until the last step.
    for (QCheckBox *box : statementBoxes(m_ui.get()))
        box->setChecked(false);
    ShowInOutputBox(*m_ui->edTotalTM, IntegerToText(0));
    ShowInOutputBox(*m_ui->edInterpretationTM, InterpreteTotalTM(0));
    m_ui->btnInitialiserTest2->setEnabled(false);
}
