// The dependence test page: layout, answer boxes, total, interpretation and reset.
#include "tests/support/fixture.h"
#include "ui_consumptionpage.h"
#include "ui_fagerstrompage.h"
#include "ui_followuppage.h"
#include "ui_frmVolutrix.h"
#include "ui_motivationpage.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {
const QString startingInterpretation = u"Vous êtes peu ou pas dépendant à la Nicotine."_s;
const QString low = u"Vous êtes peu ou pas dépendant à la Nicotine !"_s;
const QString dependent = u"Vous êtes dépendant à la Nicotine !"_s;
const QString strongly = u"Vous êtes fortement dépendant à la Nicotine !"_s;
const QString veryStrongly = u"Vous êtes très fortement dépendant à la Nicotine !"_s;
const QStringList startingAnswers = {u"Moins de 15 cigarettes"_s,
                                     u"Moins de 0,6 milligramme"_s,
                                     u"Jamais"_s,
                                     u"Non"_s,
                                     u"Plus tard"_s,
                                     u"Une autre cigarette"_s,
                                     u"Non"_s,
                                     u"Non"_s};
// Written into the interpretation box by a test to see whether the page recomputes.
const QString untouched = u"(not recomputed)"_s;
} // namespace

class TestFagerstromPage : public GuiFixture
{
    Q_OBJECT

    QComboBox *box(int question) const { return find<QComboBox>(u"ComboBox%1"_s.arg(question)); }
    QLineEdit *total() const { return window()->ui()->TabSheet2->ui()->edTotalTF; }
    QLineEdit *interpretation() const { return window()->ui()->TabSheet2->ui()->edInterpretation; }
    QPushButton *resetButton() const { return window()->ui()->TabSheet2->ui()->btnInitialiserTest1; }

    QStringList answers() const
    {
        QStringList texts;
        for (int q = 1; q <= 8; ++q)
            texts << box(q)->currentText();
        return texts;
    }

    void openPage()
    {
        startWindow();
        window()->ui()->TestdeFagerstrm1->trigger();
        QCOMPARE(window()->ui()->PageControl1->currentIndex(), 1);
    }

    // Picks an item from the box's list with the mouse, as a user does.
    static void pick(QComboBox *combo, const QString &item)
    {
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
    static void type(QComboBox *combo, const QString &text)
    {
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(combo, Qt::Key_Delete);
        QTest::keyClicks(combo, text);
        QCOMPARE(combo->currentText(), text);
    }

    // Answers every question: a listed answer is picked, any other text typed.
    void answerAll(const QStringList &texts)
    {
        for (int q = 1; q <= 8; ++q) {
            if (box(q)->findText(texts[q - 1], Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0)
                pick(box(q), texts[q - 1]);
            else
                type(box(q), texts[q - 1]);
        }
    }

private slots:
    void cleanup() { stopWindow(); }

    void layout()
    {
        openPage();
        const auto *ui = window()->ui();
        QCOMPARE(ui->TabSheet2->ui()->GroupBox9->geometry(), QRect(10, 5, 606, 326));
        QCOMPARE(ui->TabSheet2->ui()->GroupBox9->title(),
                 u"Quelle est votre dépendance par rapport à la Nicotine : "_s);
        QCOMPARE(ui->TabSheet2->ui()->GroupBox9->parentWidget(), ui->TabSheet2->ui()->PanelTF);
        QCOMPARE(ui->TabSheet2->ui()->GroupBox10->geometry(), QRect(10, 333, 606, 40));
        QCOMPARE(ui->TabSheet2->ui()->GroupBox10->title(), QString());
        QCOMPARE(ui->TabSheet2->ui()->Label38->text(), u"TOTAL :"_s);
        QCOMPARE(ui->TabSheet2->ui()->Label38->pos(), QPoint(20, 16));
        QCOMPARE(ui->TabSheet2->ui()->Label39->text(), u"INTERPRETATION :"_s);
        QCOMPARE(ui->TabSheet2->ui()->Label39->pos(), QPoint(120, 16));
        QCOMPARE(total()->geometry(), QRect(70, 12, 31, 21));
        QCOMPARE(interpretation()->geometry(), QRect(230, 12, 366, 21));
        QCOMPARE(resetButton()->geometry(), QRect(445, 285, 146, 25));
        QCOMPARE(resetButton()->parentWidget(), ui->TabSheet2->ui()->GroupBox9);
        QCOMPARE(resetButton()->text(), u"&Initialiser le Test"_s);
        QCOMPARE(resetButton()->toolTip(), u"Initialisation du Test de Fagerström"_s);
    }

    void questionsAndAnswerLists_data()
    {
        QTest::addColumn<int>("question");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("1") << 1 << u"1 - Combien de cigarettes fumez-vous par jour ?"_s
                           << QStringList {u"Moins de 15 cigarettes"_s, u"Entre 15 et 25 cigarettes"_s,
                                           u"Plus de 25 cigarettes"_s};
        QTest::newRow("2") << 2 << u"2 - Quelle est la teneur en Nicotine de vos cigarettes ?"_s
                           << QStringList {u"Moins de 0,6 milligramme"_s, u"Entre 0,6 et 1 milligramme"_s,
                                           u"Plus de 1 milligramme"_s};
        QTest::newRow("3") << 3 << u"3 - Inhalez-vous la fumée de cigarette ?"_s
                           << QStringList {u"Jamais"_s, u"Parfois"_s, u"Toujours"_s};
        QTest::newRow("4") << 4 << u"4 - Fumez-vous plus le matin que l'après-midi ?"_s
                           << QStringList {u"Non"_s, u"Oui"_s};
        QTest::newRow("5") << 5 << u"5 - Quand fumez-vous votre première cigarette ?"_s
                           << QStringList {u"Immédiatement au lever"_s, u"Après le petit-déjeuner"_s, u"Plus tard"_s};
        QTest::newRow("6") << 6 << u"6 - Quelle est pour vous la meilleure cigarette de la journée ?"_s
                           << QStringList {u"La première cigarette"_s, u"Une autre cigarette"_s};
        QTest::newRow("7") << 7 << u"7 - Avez-vous du mal à ne pas fumer dans les endroits interdits ?"_s
                           << QStringList {u"Non"_s, u"Oui"_s};
        QTest::newRow("8") << 8 << u"8 - Fumez-vous, même si une maladie vous oblige à rester au lit ?"_s
                           << QStringList {u"Non"_s, u"Oui"_s};
    }

    void questionsAndAnswerLists()
    {
        QFETCH(int, question);
        QFETCH(QString, caption);
        QFETCH(QStringList, items);
        openPage();
        auto *label = find<QLabel>(u"Label%1"_s.arg(29 + question));
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->parentWidget(), window()->ui()->TabSheet2->ui()->GroupBox9);
        QCOMPARE(label->pos(), QPoint(20, 35 + 30 * (question - 1)));
        QCOMPARE(label->height(), 13);
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));
        // The whole question is shown, and it ends before the answer box begins.
        if (textIsMeasuredInTheLayoutFont())
            QVERIFY2(label->fontMetrics().horizontalAdvance(caption) <= label->contentsRect().width(),
                     qPrintable(caption));
        QVERIFY(label->geometry().right() < 445);

        QComboBox *combo = box(question);
        QCOMPARE(combo->parentWidget(), window()->ui()->TabSheet2->ui()->GroupBox9);
        // Wider than 145 so that the longest answers fit in the box with this font.
        QCOMPARE(combo->geometry(), QRect(445, 31 + 30 * (question - 1), 155, 21));
        QVERIFY(combo->geometry().right() < window()->ui()->TabSheet2->ui()->GroupBox9->contentsRect().right());
        QVERIFY(combo->isEditable());
        QCOMPARE(combo->maxVisibleItems(), 8);
        QCOMPARE(combo->lineEdit()->maxLength(), 32767);
        QCOMPARE(combo->palette().color(QPalette::Text), QColor(Qt::black));
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i)
            shown << combo->itemText(i);
        QCOMPARE(shown, items);
        QCOMPARE(combo->currentText(), startingAnswers[question - 1]);
    }

    void resultBoxesLook_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::newRow("total") << u"edTotalTF"_s << u"0"_s;
        QTest::newRow("interpretation") << u"edInterpretation"_s << startingInterpretation;
    }

    void resultBoxesLook()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        openPage();
        auto *edit = find<QLineEdit>(name);
        QCOMPARE(edit->text(), text);
        QVERIFY(edit->isReadOnly());
        QCOMPARE(edit->focusPolicy(), Qt::ClickFocus); // a click, not Tab, to select and copy
        QVERIFY(edit->font().bold());
        QCOMPARE(edit->palette().color(QPalette::Base), QColor(0, 0, 0));
        QCOMPARE(edit->palette().color(QPalette::Text), QColor(0, 255, 0));
        const QImage picture = edit->grab().toImage();
        QCOMPARE(picture.pixelColor(edit->width() / 2, edit->height() - 3), QColor(0, 0, 0));
    }

    void startingState()
    {
        openPage();
        QCOMPARE(answers(), startingAnswers);
        QCOMPARE(total()->text(), u"0"_s);
        QCOMPARE(interpretation()->text(), startingInterpretation);
        QVERIFY(!resetButton()->isEnabled());
    }

    void tabOrder()
    {
        openPage();
        box(1)->setFocus();
        QStringList visited;
        for (int i = 0; i < 8; ++i) {
            visited << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(visited,
                 (QStringList {u"ComboBox1"_s, u"ComboBox2"_s, u"ComboBox3"_s, u"ComboBox4"_s, u"ComboBox5"_s,
                               u"ComboBox6"_s, u"ComboBox7"_s, u"ComboBox8"_s}));
        // The disabled reset button is passed over.
        QVERIFY(QApplication::focusWidget() != resetButton());
        // Once enabled, the reset button follows the eighth box.
        resetButton()->setEnabled(true);
        box(8)->setFocus();
        QTest::keyClick(box(8), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), resetButton());
    }

    void firstRecomputationStillZero()
    {
        openPage();
        QSignalSpy totalChanges(total(), &QLineEdit::textChanged);
        box(1)->setFocus();
        QTest::keyClick(box(1), Qt::Key_S);
        QCOMPARE(box(1)->currentText(), u"Moins de 15 cigarettess"_s);
        QCOMPARE(total()->text(), u"0"_s);
        QCOMPARE(totalChanges.count(), 0);
        QCOMPARE(interpretation()->text(), low);
        QVERIFY(!resetButton()->isEnabled());
    }

    void scoring_data()
    {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QString>("totalText");
        QTest::addColumn<QString>("reading");
        QTest::addColumn<int>("changedQuestion");
        QTest::addColumn<QString>("changedAnswer");
        QTest::addColumn<QString>("totalAfter");
        QTest::addColumn<QString>("readingAfter");
        QTest::newRow("twelve")
            << QStringList {u"Plus de 25 cigarettes"_s,  u"Plus de 1 milligramme"_s, u"Toujours"_s, u"Oui"_s,
                            u"Immédiatement au lever"_s, u"La première cigarette"_s, u"Oui"_s,      u"Oui"_s}
            << u"12"_s << veryStrongly << 3 << u"Parfois"_s << u"11"_s << veryStrongly;
        QTest::newRow("three-then-q6-gives-four")
            << QStringList {u"Entre 15 et 25 cigarettes"_s,
                            u"Moins de 0,6 milligramme"_s,
                            u"Parfois"_s,
                            u"Oui"_s,
                            u"Plus tard"_s,
                            u"Une autre cigarette"_s,
                            u"Non"_s,
                            u"Non"_s}
            << u"3"_s << low << 6 << u"La première cigarette"_s << u"4"_s << dependent;
        QTest::newRow("six-then-q8-gives-seven")
            << QStringList {u"Plus de 25 cigarettes"_s,   u"Entre 0,6 et 1 milligramme"_s, u"Parfois"_s, u"Non"_s,
                            u"Après le petit-déjeuner"_s, u"Une autre cigarette"_s,        u"Oui"_s,     u"Non"_s}
            << u"6"_s << dependent << 8 << u"Oui"_s << u"7"_s << strongly;
        QTest::newRow("nine-then-q5-gives-ten")
            << QStringList {u"Plus de 25 cigarettes"_s,   u"Plus de 1 milligramme"_s, u"Toujours"_s, u"Non"_s,
                            u"Après le petit-déjeuner"_s, u"Une autre cigarette"_s,   u"Oui"_s,      u"Oui"_s}
            << u"9"_s << strongly << 5 << u"Immédiatement au lever"_s << u"10"_s << veryStrongly;
        QTest::newRow("lower-case-oui-scores-nothing") << QStringList {u"Plus de 25 cigarettes"_s,
                                                                       u"Moins de 0,6 milligramme"_s,
                                                                       u"Jamais"_s,
                                                                       u"oui"_s,
                                                                       u"Plus tard"_s,
                                                                       u"Une autre cigarette"_s,
                                                                       u"Non"_s,
                                                                       u"Non"_s}
                                                       << u"2"_s << low << 4 << u"Oui"_s << u"3"_s << low;
        QTest::newRow("trailing-blank-scores-nothing") << QStringList {u"Plus de 25 cigarettes"_s,
                                                                       u"Moins de 0,6 milligramme"_s,
                                                                       u"Jamais"_s,
                                                                       u"Non"_s,
                                                                       u"Plus tard"_s,
                                                                       u"Une autre cigarette"_s,
                                                                       u"Oui "_s,
                                                                       u"Non"_s}
                                                       << u"2"_s << low << 7 << u"Oui"_s << u"3"_s << low;
        QTest::newRow("empty-answer-scores-nothing") << QStringList {u"Plus de 25 cigarettes"_s,
                                                                     u"Plus de 1 milligramme"_s,
                                                                     u"Toujours"_s,
                                                                     u"Non"_s,
                                                                     u"Plus tard"_s,
                                                                     u"Une autre cigarette"_s,
                                                                     u"Non"_s,
                                                                     u""_s}
                                                     << u"6"_s << dependent << 8 << u"Oui"_s << u"7"_s << strongly;
        QTest::newRow("typed-listed-answer-scores")
            << QStringList {u"Moins de 15 cigarettes"_s,
                            u"Moins de 0,6 milligramme"_s,
                            u"Jamais"_s,
                            u"Non"_s,
                            u"Plus tard"_s,
                            u"Une autre cigarette"_s,
                            u"Non"_s,
                            u"Non"_s}
            << u"0"_s << low << 1 << u"Plus de 25 cigarettes"_s << u"2"_s << low;
    }

    void scoring()
    {
        QFETCH(QStringList, given);
        QFETCH(QString, totalText);
        QFETCH(QString, reading);
        QFETCH(int, changedQuestion);
        QFETCH(QString, changedAnswer);
        QFETCH(QString, totalAfter);
        QFETCH(QString, readingAfter);
        openPage();
        answerAll(given);
        QCOMPARE(answers(), given);
        QCOMPARE(total()->text(), totalText);
        QCOMPARE(interpretation()->text(), reading);
        QCOMPARE(resetButton()->isEnabled(), totalText != u"0"_s);

        if (QTest::currentDataTag() == QByteArray("typed-listed-answer-scores"))
            type(box(changedQuestion), changedAnswer);
        else
            pick(box(changedQuestion), changedAnswer);
        QCOMPARE(total()->text(), totalAfter);
        QCOMPARE(interpretation()->text(), readingAfter);
        QVERIFY(resetButton()->isEnabled());
    }

    void typingOuiLetterByLetter_data()
    {
        QTest::addColumn<int>("question");
        QTest::newRow("q4") << 4;
        QTest::newRow("q7") << 7;
        QTest::newRow("q8") << 8;
    }

    void typingOuiLetterByLetter()
    {
        QFETCH(int, question);
        openPage();
        pick(box(1), u"Entre 15 et 25 cigarettes"_s);
        QComboBox *combo = box(question);
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(combo, Qt::Key_Delete);
        QCOMPARE(combo->currentText(), QString());
        QCOMPARE(total()->text(), u"1"_s);
        const QList<QPair<QString, QString>> steps = {{u"O"_s, u"1"_s}, {u"Ou"_s, u"1"_s}, {u"Oui"_s, u"2"_s}};
        for (const auto &[shown, expectedTotal] : steps) {
            interpretation()->setText(untouched);
            QTest::keyClicks(combo, shown.right(1));
            QCOMPARE(combo->currentText(), shown);
            QCOMPARE(total()->text(), expectedTotal);
            QCOMPARE(interpretation()->text(), low); // recomputed after this character
        }
        // Deleting the last letter is an edit too.
        QTest::keyClick(combo, Qt::Key_Backspace);
        QCOMPARE(total()->text(), u"1"_s);
    }

    void pasteAndCutAreEdits()
    {
        openPage();
        QApplication::clipboard()->setText(u"Oui"_s);
        QComboBox *combo = box(7);
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(combo, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(combo->currentText(), u"Oui"_s);
        QCOMPARE(total()->text(), u"1"_s);
        QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(combo, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(combo->currentText(), QString());
        QCOMPARE(total()->text(), u"0"_s);
        QCOMPARE(QApplication::clipboard()->text(), u"Oui"_s);
    }

    void resetByItsAccelerator()
    {
        openPage();
        pick(box(2), u"Entre 0,6 et 1 milligramme"_s);
        QVERIFY(resetButton()->isEnabled());
        QTest::keyClick(window()->windowHandle(), Qt::Key_I, Qt::AltModifier);
        // An accelerator presses the button visibly: the click comes a moment later.
        QTRY_COMPARE(answers(), startingAnswers);
        QCOMPARE(total()->text(), u"0"_s);
        QVERIFY(!resetButton()->isEnabled());
    }

    void totalBackToZeroKeepsResetEnabled()
    {
        openPage();
        pick(box(1), u"Plus de 25 cigarettes"_s);
        QCOMPARE(total()->text(), u"2"_s);
        QVERIFY(resetButton()->isEnabled());
        pick(box(1), u"Moins de 15 cigarettes"_s);
        QCOMPARE(total()->text(), u"0"_s);
        QCOMPARE(answers(), startingAnswers);
        QVERIFY(resetButton()->isEnabled());
        QCOMPARE(interpretation()->text(), low);
    }

    void resetWritingTheSameTotal()
    {
        openPage();
        pick(box(1), u"Plus de 25 cigarettes"_s);
        type(box(3), u"Toujours "_s);
        pick(box(1), u"Moins de 15 cigarettes"_s);
        QCOMPARE(total()->text(), u"0"_s);
        QVERIFY(resetButton()->isEnabled());
        QSignalSpy totalChanges(total(), &QLineEdit::textChanged);
        interpretation()->setText(untouched);
        QTest::mouseClick(resetButton(), Qt::LeftButton);
        QCOMPARE(answers(), startingAnswers);
        QCOMPARE(totalChanges.count(), 0);
        QCOMPARE(total()->text(), u"0"_s);
        QCOMPARE(interpretation()->text(), low);
        QVERIFY(!resetButton()->isEnabled());
    }

    void resetFromTwelve()
    {
        openPage();
        answerAll({u"Plus de 25 cigarettes"_s, u"Plus de 1 milligramme"_s, u"Toujours"_s, u"Oui"_s,
                   u"Immédiatement au lever"_s, u"La première cigarette"_s, u"Oui"_s, u"Oui"_s});
        QCOMPARE(total()->text(), u"12"_s);
        QSignalSpy totalChanges(total(), &QLineEdit::textChanged);
        resetButton()->setFocus();
        QTest::keyClick(resetButton(), Qt::Key_Space);
        QCOMPARE(answers(), startingAnswers);
        QCOMPARE(totalChanges.count(), 1);
        QCOMPARE(total()->text(), u"0"_s);
        QCOMPARE(interpretation()->text(), low);
        QVERIFY(!resetButton()->isEnabled());
        // The lists follow the answers put back: the next item after "Plus tard" is none.
        QCOMPARE(box(5)->currentIndex(), 2);
    }

    void unlistedAnswerAfterResetKeepsButtonDisabled()
    {
        openPage();
        pick(box(2), u"Plus de 1 milligramme"_s);
        QTest::mouseClick(resetButton(), Qt::LeftButton);
        QVERIFY(!resetButton()->isEnabled());
        type(box(3), u"Rarement"_s);
        QCOMPARE(total()->text(), u"0"_s);
        QCOMPARE(interpretation()->text(), low);
        QVERIFY(!resetButton()->isEnabled());
    }

    void programSettingsAreNotReported()
    {
        openPage();
        interpretation()->setText(untouched);
        box(4)->setEditText(u"Oui"_s);
        box(1)->setCurrentIndex(2);
        box(5)->setCurrentText(u"Immédiatement au lever"_s);
        QCOMPARE(interpretation()->text(), untouched);
        QCOMPARE(total()->text(), u"0"_s);
        QVERIFY(!resetButton()->isEnabled());
    }

    void keyboardPicksAreReported()
    {
        openPage();
        box(3)->setFocus();
        QTest::keyClick(box(3), Qt::Key_Down);
        QCOMPARE(box(3)->currentText(), u"Parfois"_s);
        QCOMPARE(total()->text(), u"1"_s);
        QTest::keyClick(box(3), Qt::Key_Down);
        QCOMPARE(box(3)->currentText(), u"Toujours"_s);
        QCOMPARE(total()->text(), u"2"_s);
        // Through the open list: Alt+Down, Up, Enter.
        QTest::keyClick(box(3), Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(box(3)->view()->isVisible());
        QTest::keyClick(box(3)->view(), Qt::Key_Up);
        QTest::keyClick(box(3)->view(), Qt::Key_Return);
        QTRY_VERIFY(!box(3)->view()->isVisible());
        QCOMPARE(box(3)->currentText(), u"Parfois"_s);
        QCOMPARE(total()->text(), u"1"_s);
    }

    void enterAndLeavingAfterTypingChangeNothing()
    {
        openPage();
        type(box(4), u"Oui"_s);
        QCOMPARE(total()->text(), u"1"_s);
        interpretation()->setText(untouched);
        QTest::keyClick(box(4), Qt::Key_Return);
        QCOMPARE(interpretation()->text(), untouched);
        QTest::keyClick(box(4), Qt::Key_Tab);
        QVERIFY(!box(4)->hasFocus());
        QCOMPARE(interpretation()->text(), untouched);
        QCOMPARE(box(4)->count(), 2); // nothing typed joins the list
        QCOMPARE(box(4)->currentText(), u"Oui"_s);
    }

    void switchingPagesKeepsTheAnswers()
    {
        openPage();
        pick(box(6), u"La première cigarette"_s);
        window()->ui()->TestdeMotivation1->trigger();
        window()->ui()->TestdeFagerstrm1->trigger();
        QCOMPARE(box(6)->currentText(), u"La première cigarette"_s);
        QCOMPARE(total()->text(), u"1"_s);
        QVERIFY(resetButton()->isEnabled());
    }

    void listsShowAllTheirItems_data()
    {
        QTest::addColumn<int>("question");
        for (int q = 1; q <= 8; ++q)
            QTest::addRow("%d", q) << q;
    }

    void listsShowAllTheirItems()
    {
        QFETCH(int, question);
        openPage();
        QComboBox *combo = box(question);
        combo->showPopup();
        QAbstractItemView *view = combo->view();
        QTRY_VERIFY(view->isVisible());
        for (int row = 0; row < combo->count(); ++row) {
            const QRect itemRect = view->visualRect(view->model()->index(row, 0));
            QVERIFY(view->viewport()->rect().contains(itemRect));
            const int textWidth = view->fontMetrics().horizontalAdvance(combo->itemText(row));
            QVERIFY2(textWidth < itemRect.width() - 4, qPrintable(combo->itemText(row)));
        }
        QVERIFY(!view->verticalScrollBar()->isVisible());
        QVERIFY(!view->horizontalScrollBar()->isVisible());
        // The page with the list open over it: the list is a window of its own, drawn
        // onto the picture of the main window where it lies.
        const QString path = screenshot(window(), u"fagerstrom-list-%1"_s.arg(question));
        QPixmap picture(path);
        QWidget *popup = view->window();
        QPainter painter(&picture);
        painter.drawPixmap(window()->mapFromGlobal(popup->mapToGlobal(QPoint(0, 0))), popup->grab());
        painter.end();
        QVERIFY(picture.save(path));
        combo->hidePopup();
    }

    void answersFitTheirBoxes_data()
    {
        QTest::addColumn<int>("question");
        for (int q = 1; q <= 8; ++q)
            QTest::addRow("%d", q) << q;
    }

    void answersFitTheirBoxes()
    {
        QFETCH(int, question);
        openPage();
        QComboBox *combo = box(question);
        for (int i = 0; i < combo->count(); ++i) {
            const int textWidth = combo->lineEdit()->fontMetrics().horizontalAdvance(combo->itemText(i));
            QVERIFY2(textWidth <= combo->lineEdit()->width() - 4,
                     qPrintable(
                         u"%1: %2 > %3"_s.arg(combo->itemText(i)).arg(textWidth).arg(combo->lineEdit()->width() - 4)));
        }
    }

    void pageScreenshot()
    {
        openPage();
        QVERIFY(!screenshot(window(), u"fagerstrom-page"_s).isEmpty());
        pick(box(1), u"Entre 15 et 25 cigarettes"_s);
        pick(box(5), u"Après le petit-déjeuner"_s);
        pick(box(6), u"La première cigarette"_s);
        type(box(8), u"Oui"_s);
        QCOMPARE(total()->text(), u"4"_s);
        QVERIFY(!screenshot(window(), u"fagerstrom-page-answered"_s).isEmpty());
    }
};

VOLUTRIX_GUI_TEST_MAIN(TestFagerstromPage)
#include "tst_fagerstrompage.moc"
