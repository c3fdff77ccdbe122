// The motivation test page: the referral choice, fourteen statements, the total and its
// interpretation, and the button that clears every choice.
#include "pages/motivation/motivationpage.h"

#include "ui_motivationpage.h"

#include "widgets/accessibility/accessiblenames.h"
#include "widgets/dialogs/handlers.h"
#include "widgets/frame/outputbox.h"

#include "core/numbers/numbertexts.h"
#include "core/questionnaires/motivation.h"

#include <array>

namespace {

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

MotivationPage::MotivationPage(QWidget *parent) : Page(parent), m_ui(std::make_unique<Ui::MotivationPage>())
{
    m_ui->setupUi(this);
}

MotivationPage::~MotivationPage() = default;

std::array<QRadioButton *, 3> MotivationPage::referralButtons() const
{
    return {m_ui->rbTM1, m_ui->rbTM2, m_ui->rbTM3};
}

std::array<QCheckBox *, MotivationStatementCount> MotivationPage::statementBoxes() const
{
    return {m_ui->cbTMQ2, m_ui->cbTMQ3,  m_ui->cbTMQ4,  m_ui->cbTMQ5,  m_ui->cbTMQ6,  m_ui->cbTMQ7,  m_ui->cbTMQ8,
            m_ui->cbTMQ9, m_ui->cbTMQ10, m_ui->cbTMQ11, m_ui->cbTMQ12, m_ui->cbTMQ13, m_ui->cbTMQ14, m_ui->cbTMQ15};
}

QWidget *MotivationPage::firstControl() const
{
    return m_ui->cbTMQ2;
}

QWidget *MotivationPage::lastControl() const
{
    return m_ui->btnInitialiserTest2;
}

void MotivationPage::setUp()
{
    const auto choiceClicked = [this] { RunHandler([this] { rbTM1Click(); }); };
    // A radio button reports only when it becomes selected: clicking the one already
    // selected changes nothing, and clearing one reports nothing.
    for (QRadioButton *button : referralButtons()) {
        connect(button, &QRadioButton::toggled, this, [choiceClicked](bool selected) {
            if (selected)
                choiceClicked();
        });
    }
    // A statement box reports every change of its state, the program's own included.
    for (QCheckBox *box : statementBoxes())
        connect(box, &QCheckBox::toggled, this, choiceClicked);

    // The total and its interpretation take the focus on a click, not on Tab, so that
    // their text can be selected and copied.
    m_ui->edTotalTM->setFocusPolicy(Qt::ClickFocus);
    m_ui->edInterpretationTM->setFocusPolicy(Qt::ClickFocus);
    OnSignal(m_ui->edTotalTM, &QLineEdit::textChanged, this, [this] { edTotalTMChange(); });
    OnSignal(m_ui->btnInitialiserTest2, &QPushButton::clicked, this, [this] { btnInitialiserTest2Click(); });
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
    for (QRadioButton *choice : referralButtons())
        choice->setAccessibleDescription(SpokenText(m_ui->Label40->text()));
}

void MotivationPage::AfficheResultatsTM()
{
    QSet<int> ticked;
    const auto boxes = statementBoxes();
    for (int i = 0; i < MotivationStatementCount; ++i) {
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
    for (QRadioButton *button : referralButtons()) {
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
    }
    // Each ticked box reports its unticking: the total falls step by step to "0",
    // each change enabling the button again until the last step.
    for (QCheckBox *box : statementBoxes())
        box->setChecked(false);
    ShowInOutputBox(*m_ui->edTotalTM, IntegerToText(0));
    ShowInOutputBox(*m_ui->edInterpretationTM, InterpreteTotalTM(0));
    m_ui->btnInitialiserTest2->setEnabled(false);
}
