// The dependence test page: eight answer boxes, the total and its interpretation, and
// the button that puts the starting answers back.
#include "app/shell/frmvolutrix.h"
#include "ui_frmVolutrix.h"

#include "app/numbers/numbertexts.h"
#include "app/shell/outputbox.h"
#include "app/shell/volutrixapplication.h"
#include "questionnaires/answerbox.h"
#include "questionnaires/fagerstrom.h"

namespace {

std::array<QComboBox *, FagerstromQuestionCount> answerBoxes(const Ui::frmVolutrix *ui)
{
    return {ui->ComboBox1, ui->ComboBox2, ui->ComboBox3, ui->ComboBox4,
            ui->ComboBox5, ui->ComboBox6, ui->ComboBox7, ui->ComboBox8};
}

} // namespace

void TfrmVolutrix::setUpFagerstromPage()
{
    const auto boxes = answerBoxes(m_ui.get());
    for (int question = 1; question <= FagerstromQuestionCount; ++question) {
        QComboBox *box = boxes[question - 1];
        QStringList items;
        for (const FagerstromAnswer &answer : FagerstromChoices(question))
            items << answer.text;
        auto *events = new AnswerBox(box, items);
        AnswerBox::setAnswer(box, FagerstromStartingAnswer(question));
        connect(events, &AnswerBox::changedByUser, this, [this] { RunHandler([this] { ComboBox1Change(); }); });
    }
    // The total and its interpretation take the focus on a click, not on Tab, so that
    // their text can be selected and copied.
    m_ui->edTotalTF->setFocusPolicy(Qt::ClickFocus);
    m_ui->edInterpretation->setFocusPolicy(Qt::ClickFocus);
    // textChanged: whoever changed the text, and only when it really changed.
    connect(m_ui->edTotalTF, &QLineEdit::textChanged, this, [this] { RunHandler([this] { edTotalTFChange(); }); });
    connect(m_ui->btnInitialiserTest1, &QPushButton::clicked, this,
            [this] { RunHandler([this] { btnInitialiserTest1Click(); }); });
}

void TfrmVolutrix::AfficheResultatsTF()
{
    FagerstromAnswers answers;
    const auto boxes = answerBoxes(m_ui.get());
    for (int i = 0; i < FagerstromQuestionCount; ++i)
        answers[i] = boxes[i]->currentText();
    const int total = CalculeTotalTF(answers);
    ShowInOutputBox(*m_ui->edTotalTF, IntegerToText(total));
    // Written even when the total did not change: the starting text ends in "." where
    // every interpretation the page writes ends in " !".
    ShowInOutputBox(*m_ui->edInterpretation, InterpreteTotalTF(total));
}

void TfrmVolutrix::ComboBox1Change()
{
    AfficheResultatsTF();
}

void TfrmVolutrix::edTotalTFChange()
{
    m_ui->btnInitialiserTest1->setEnabled(true);
}

void TfrmVolutrix::btnInitialiserTest1Click()
{
    // Program settings: the boxes report nothing, so nothing is recomputed here.
    const auto boxes = answerBoxes(m_ui.get());
    const FagerstromAnswers starting = FagerstromStartingAnswers();
    for (int i = 0; i < FagerstromQuestionCount; ++i)
        AnswerBox::setAnswer(boxes[i], starting[i]);
    // A total other than "0" enables the button on its way back; the last step decides.
    ShowInOutputBox(*m_ui->edTotalTF, QStringLiteral("0"));
    ShowInOutputBox(*m_ui->edInterpretation, QStringLiteral("Vous êtes peu ou pas dépendant à la Nicotine !"));
    m_ui->btnInitialiserTest1->setEnabled(false);
}
