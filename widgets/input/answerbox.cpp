#include "widgets/input/answerbox.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

AnswerBox::AnswerBox(QComboBox *box, const QStringList &items) : QObject(box), m_box(box)
{
    box->setEditable(true);
    box->clear();
    box->addItems(items);
    // Typed texts are compared exactly: no completion that would change what the user
    // types (it also keeps the list's text matching case-sensitive), and nothing typed
    // joins the list.
    box->setCompleter(nullptr);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setDuplicatesEnabled(false);
    box->installEventFilter(this);
    // When the user leaves a box whose typed text equals a list item, the box would make
    // that item current and announce it as a pick; the text is unchanged, so it is no pick.
    QObject::disconnect(box->lineEdit(), SIGNAL(editingFinished()), box, nullptr);

    // A pick from the list, whether it changes the text or not.
    connect(box, &QComboBox::textActivated, this, &AnswerBox::changedByUser);
    // textEdited, unlike textChanged, is not emitted for a text set by the program.
    connect(box->lineEdit(), &QLineEdit::textEdited, this, &AnswerBox::changedByUser);
}

void AnswerBox::setAnswer(QComboBox *box, const QString &text)
{
    const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        box->setCurrentIndex(index);
    if (box->currentText() != text)
        box->setEditText(text);
}

bool AnswerBox::eventFilter(QObject *watched, QEvent *event)
{
    // Enter would make the box take the list item matching its text as a new pick;
    // in an answer box it changes nothing.
    if (watched == m_box && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QObject::eventFilter(watched, event);
}
