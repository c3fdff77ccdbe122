#pragma once
// An editable drop-down answer box that reports a change the way the questionnaire needs:
// when the user picks an item of its list (mouse, arrow keys, wheel) and after every edit
// of its text by the user (a typed or deleted character, a paste, a cut), never when the
// program sets its text. The box neither completes what is typed nor adds typed texts to
// its list, and Enter leaves it as it is.

#include <QObject>
#include <QString>
#include <QStringList>

class QComboBox;

class AnswerBox : public QObject
{
    Q_OBJECT
public:
    // Fills `box` with `items` (in this order) and watches it; the box owns the watcher.
    AnswerBox(QComboBox *box, const QStringList &items);

    // Shows `text` in the box as a program setting: nothing is reported. A text of the
    // list also becomes the list's current item.
    static void setAnswer(QComboBox *box, const QString &text);

signals:
    void changedByUser();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QComboBox *m_box;
};
