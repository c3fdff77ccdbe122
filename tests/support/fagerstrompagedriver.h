#pragma once
// Drives the dependence test page as a user does: picks an answer from a box's list with
// the mouse or types it, and reads back the answers, the total and the interpretation.

#include "ui_fagerstrompage.h"
#include "ui_frmVolutrix.h"

#include "shell/frmvolutrix.h"

#include "pages/fagerstrom/fagerstrompage.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>

class FagerstromPageDriver
{
public:
    explicit FagerstromPageDriver(TfrmVolutrix *window) : m_window(window) { }

    FagerstromPage *page() const { return m_window->ui()->TabSheet2; }
    Ui::FagerstromPage &ui() const { return *page()->ui(); }

    // The answer box of a question, 1 to 8.
    QComboBox *answerBox(int question) const { return page()->answerBoxes()[question - 1]; }
    QStringList answers() const
    {
        QStringList texts;
        for (const QComboBox *box : page()->answerBoxes())
            texts << box->currentText();
        return texts;
    }
    QLineEdit *total() const { return ui().edTotalTF; }
    QLineEdit *interpretation() const { return ui().edInterpretation; }
    // "&Initialiser le Test".
    QPushButton *resetButton() const { return ui().btnInitialiserTest1; }

    // Picks an item from the box's list with the mouse.
    void pick(int question, const QString &item) const
    {
        QComboBox *combo = answerBox(question);
        const int row = combo->findText(item, Qt::MatchExactly | Qt::MatchCaseSensitive);
        QVERIFY2(row >= 0, qPrintable(item));
        combo->showPopup();
        QAbstractItemView *view = combo->view();
        QTRY_VERIFY(view->isVisible());
        const QRect itemRect = view->visualRect(view->model()->index(row, 0));
        QTest::mouseMove(view->viewport(), itemRect.center());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, itemRect.center());
        QTRY_VERIFY(!view->isVisible());
        QCOMPARE(combo->currentText(), item);
    }

    // Replaces the box's text by typing: select all, delete, then each character.
    void type(int question, const QString &text) const
    {
        QComboBox *combo = answerBox(question);
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(combo, Qt::Key_Delete);
        QTest::keyClicks(combo, text);
        QCOMPARE(combo->currentText(), text);
    }

    // Answers every question: a listed answer is picked, any other text typed.
    void answerAll(const QStringList &texts) const
    {
        for (int q = 1; q <= FagerstromQuestionCount; ++q) {
            if (answerBox(q)->findText(texts[q - 1], Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0)
                pick(q, texts[q - 1]);
            else
                type(q, texts[q - 1]);
        }
    }

private:
    TfrmVolutrix *m_window;
};
