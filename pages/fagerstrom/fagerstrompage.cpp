// The dependence test page: eight answer boxes, the total and its interpretation, and
// the button that puts the starting answers back.
#include "pages/fagerstrom/fagerstrompage.h"

#include "ui_fagerstrompage.h"

#include "widgets/accessibility/accessiblenames.h"
#include "widgets/dialogs/handlers.h"
#include "widgets/frame/outputbox.h"
#include "widgets/input/answerbox.h"

#include "core/numbers/numbertexts.h"
#include "core/questionnaires/fagerstrom.h"

FagerstromPage::FagerstromPage(QWidget *parent) : Page(parent), m_ui(std::make_unique<Ui::FagerstromPage>())
{
    m_ui->setupUi(this);
}

FagerstromPage::~FagerstromPage() = default;

std::array<QComboBox *, FagerstromQuestionCount> FagerstromPage::answerBoxes() const
{
    return {m_ui->ComboBox1, m_ui->ComboBox2, m_ui->ComboBox3, m_ui->ComboBox4,
            m_ui->ComboBox5, m_ui->ComboBox6, m_ui->ComboBox7, m_ui->ComboBox8};
}

std::array<QLabel *, FagerstromQuestionCount> FagerstromPage::questionLabels() const
{
    return {m_ui->Label30, m_ui->Label31, m_ui->Label32, m_ui->Label33,
            m_ui->Label34, m_ui->Label35, m_ui->Label36, m_ui->Label37};
}

QWidget *FagerstromPage::firstControl() const
{
    return m_ui->ComboBox1;
}

QWidget *FagerstromPage::lastControl() const
{
    return m_ui->btnInitialiserTest1;
}

void FagerstromPage::setUp()
{
    const auto boxes = answerBoxes();
    for (int question = 1; question <= FagerstromQuestionCount; ++question) {
        QComboBox *box = boxes[question - 1];
        QStringList items;
        for (const FagerstromAnswer &answer : FagerstromChoices(question))
            items << answer.text;
        auto *events = new AnswerBox(box, items);
        AnswerBox::setAnswer(box, FagerstromStartingAnswer(question));
        OnSignal(events, &AnswerBox::changedByUser, this, [this] { ComboBox1Change(); });
    }
    // The total and its interpretation take the focus on a click, not on Tab, so that
    // their text can be selected and copied.
    m_ui->edTotalTF->setFocusPolicy(Qt::ClickFocus);
    m_ui->edInterpretation->setFocusPolicy(Qt::ClickFocus);
    // textChanged: whoever changed the text, and only when it really changed.
    OnSignal(m_ui->edTotalTF, &QLineEdit::textChanged, this, [this] { edTotalTFChange(); });
    OnSignal(m_ui->btnInitialiserTest1, &QPushButton::clicked, this, [this] { btnInitialiserTest1Click(); });

    // The text field of each answer box, made now, would come last in the keyboard order,
    // where Shift+Tab would reach it (and so its box) out of turn: it goes back right after
    // its box, where it is when the box is made with the window.
    for (QComboBox *box : answerBoxes()) {
        QLineEdit *field = box->lineEdit();
        if (!field || box->nextInFocusChain() == field)
            continue;
        field->setFocusProxy(nullptr); // else setTabOrder would take the box for its field
        QWidget::setTabOrder(box, field);
        field->setFocusProxy(box);
    }
}

void FagerstromPage::nameControlsForScreenReader()
{
    const auto boxes = answerBoxes();
    const auto questions = questionLabels();
    for (int i = 0; i < FagerstromQuestionCount; ++i)
        NameByLabel(boxes[i], questions[i]);
    // The result boxes carry the same labels as those of the motivation test: the caption
    // of the page tells them apart, as a description.
    NameByLabel(m_ui->edTotalTF, m_ui->Label38);
    NameByLabel(m_ui->edInterpretation, m_ui->Label39);
    for (QWidget *result : {static_cast<QWidget *>(m_ui->edTotalTF), static_cast<QWidget *>(m_ui->edInterpretation)})
        result->setAccessibleDescription(TabCaptionOf(this));
}

void FagerstromPage::AfficheResultatsTF()
{
    FagerstromAnswers answers;
    const auto boxes = answerBoxes();
    for (int i = 0; i < FagerstromQuestionCount; ++i)
        answers[i] = boxes[i]->currentText();
    const int total = CalculeTotalTF(answers);
    ShowInOutputBox(*m_ui->edTotalTF, IntegerToText(total));
    // Written even when the total did not change: the starting text ends in "." where
    // every interpretation the page writes ends in " !".
    ShowInOutputBox(*m_ui->edInterpretation, InterpreteTotalTF(total));
}

void FagerstromPage::ComboBox1Change()
{
    AfficheResultatsTF();
}

void FagerstromPage::edTotalTFChange()
{
    m_ui->btnInitialiserTest1->setEnabled(true);
}

void FagerstromPage::btnInitialiserTest1Click()
{
    // Program settings: the boxes report nothing, so nothing is recomputed here.
    const auto boxes = answerBoxes();
    const FagerstromAnswers starting = FagerstromStartingAnswers();
    for (int i = 0; i < FagerstromQuestionCount; ++i)
        AnswerBox::setAnswer(boxes[i], starting[i]);
    // A total other than "0" enables the button on its way back; the last step decides.
    ShowInOutputBox(*m_ui->edTotalTF, IntegerToText(0));
    ShowInOutputBox(*m_ui->edInterpretation, InterpreteTotalTF(0));
    m_ui->btnInitialiserTest1->setEnabled(false);
}
