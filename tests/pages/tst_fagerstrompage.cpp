// The dependence test page: layout, answer boxes, total, interpretation and reset.
#include "ui_frmVolutrix.h"

#include "tests/support/fagerstrompagedriver.h"
#include "tests/support/fixture.h"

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
// Ends in a plain "." where the computed text for the same result ends in " !". That difference
// lets a test tell a page that has not computed yet from one that computed a total of 0.
const QString startingInterpretation = u"Vous êtes peu ou pas dépendant à la Nicotine."_s;
// The readings by total, as the scoring rows pin them down: up to 3 this one, 4 to 6 dependent, 7
// to 9 strongly, from 10 on very strongly.
const QString low = u"Vous êtes peu ou pas dépendant à la Nicotine !"_s;
const QString dependent = u"Vous êtes dépendant à la Nicotine !"_s;
const QString strongly = u"Vous êtes fortement dépendant à la Nicotine !"_s;
const QString veryStrongly = u"Vous êtes très fortement dépendant à la Nicotine !"_s;
// One answer per question, at index question - 1. Each scores nothing, so the total starts at 0.
// They are not the first items throughout: questions 5 and 6 start on the last item of their
// lists.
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

// Each test opens the page in a window of its own, answers through the driver or with real keys,
// and reads the total, the interpretation and the reset button. Edits made by the user are
// expected to recompute all three; settings made by the program are not. Several tests write a
// marker into the interpretation box to see which of the two happened.
class TestFagerstromPage : public GuiFixture
{
    Q_OBJECT

    FagerstromPageDriver page() const { return FagerstromPageDriver(window()); }

    // Each test begins here. The page is reached through its menu action, and the index check
    // makes sure that the keys sent later go to a visible page.
    void openPage()
    {
        startWindow();
        window()->ui()->TestdeFagerstrm1->trigger();
        QCOMPARE(window()->ui()->PageControl1->currentIndex(), 1);
    }

private slots:
    void cleanup() { stopWindow(); }

    // Positions are relative to the parent widget, so the parents are checked along with the
    // geometry: moving a widget to another group box would shift it on screen with the same
    // numbers.
    void layout()
    {
        openPage();
        const Ui::FagerstromPage &ui = page().ui();
        QCOMPARE(ui.GroupBox9->geometry(), QRect(10, 5, 606, 326));
        QCOMPARE(ui.GroupBox9->title(), u"Quelle est votre dépendance par rapport à la Nicotine : "_s);
        QCOMPARE(ui.GroupBox9->parentWidget(), ui.PanelTF);
        // The first group box ends at y = 5 + 326 = 331, so this one follows after a gap of 2.
        QCOMPARE(ui.GroupBox10->geometry(), QRect(10, 333, 606, 40));
        QCOMPARE(ui.GroupBox10->title(), QString());
        QCOMPARE(ui.Label38->text(), u"TOTAL :"_s);
        QCOMPARE(ui.Label38->pos(), QPoint(20, 16));
        QCOMPARE(ui.Label39->text(), u"INTERPRETATION :"_s);
        QCOMPARE(ui.Label39->pos(), QPoint(120, 16));
        QCOMPARE(page().total()->geometry(), QRect(70, 12, 31, 21));
        // Ends at x = 230 + 366 = 596, inside the group box, which is 606 wide.
        QCOMPARE(page().interpretation()->geometry(), QRect(230, 12, 366, 21));
        // Lies below the eighth answer box, which covers y = 241 to 261, and starts at the same x
        // = 445 as the answers.
        QCOMPARE(page().resetButton()->geometry(), QRect(445, 285, 146, 25));
        QCOMPARE(page().resetButton()->parentWidget(), ui.GroupBox9);
        QCOMPARE(page().resetButton()->text(), u"&Initialiser le Test"_s);
        QCOMPARE(page().resetButton()->toolTip(), u"Initialisation du Test de Fagerström"_s);
    }

    // The order of the items counts as well as their texts, since the lists are compared whole. In
    // question 5 the answer that scores most comes first and the starting answer last.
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
        // The captions are Label30 for question 1 up to Label37 for question 8.
        auto *label = find<QLabel>(u"Label%1"_s.arg(29 + question));
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->parentWidget(), page().ui().GroupBox9);
        // One question every 30 pixels: question 1 at y = 35, question 8 at 35 + 7 x 30 = 245.
        QCOMPARE(label->pos(), QPoint(20, 35 + 30 * (question - 1)));
        QCOMPARE(label->height(), 13);
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));
        // The whole question is shown, and it ends before the answer box begins.
        if (textIsMeasuredInTheLayoutFont())
            QVERIFY2(label->fontMetrics().horizontalAdvance(caption) <= label->contentsRect().width(),
                     qPrintable(caption));
        // 445 is the left edge of the answer boxes, so a caption may not run under its box.
        QVERIFY(label->geometry().right() < 445);

        QComboBox *combo = page().answerBox(question);
        QCOMPARE(combo->parentWidget(), page().ui().GroupBox9);
        // Wider than 145 so that the longest answers fit in the box with this font.
        QCOMPARE(combo->geometry(), QRect(445, 31 + 30 * (question - 1), 155, 21));
        // The right edge is 445 + 155 - 1 = 599, which must stay within the group box's frame.
        QVERIFY(combo->geometry().right() < page().ui().GroupBox9->contentsRect().right());
        // The boxes take free text, which is why the scoring also has to deal with answers that
        // are not in the list.
        QVERIFY(combo->isEditable());
        QCOMPARE(combo->maxVisibleItems(), 8);
        // 32767 is the default of QLineEdit, so the page sets no shorter limit on what can be
        // typed.
        QCOMPARE(combo->lineEdit()->maxLength(), 32767);
        QCOMPARE(combo->palette().color(QPalette::Text), QColor(Qt::black));
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i)
            shown << combo->itemText(i);
        QCOMPARE(shown, items);
        QCOMPARE(combo->currentText(), startingAnswers[question - 1]);
    }

    // Both result boxes share one look; the rows give the widget's name and its text before any
    // answer.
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
        // Read-only for the user; setText() still works, and the tests use it to place their
        // marker.
        QVERIFY(edit->isReadOnly());
        QCOMPARE(edit->focusPolicy(), Qt::ClickFocus); // a click, not Tab, to select and copy
        QVERIFY(edit->font().bold());
        QCOMPARE(edit->palette().color(QPalette::Base), QColor(0, 0, 0));
        QCOMPARE(edit->palette().color(QPalette::Text), QColor(0, 255, 0));
        const QImage picture = edit->grab().toImage();
        // Samples the painted box, because a style may paint something other than the palette
        // says. Three rows above the bottom edge, the point lies under the text and should show
        // plain background.
        QCOMPARE(picture.pixelColor(edit->width() / 2, edit->height() - 3), QColor(0, 0, 0));
    }

    void startingState()
    {
        openPage();
        QCOMPARE(page().answers(), startingAnswers);
        QCOMPARE(page().total()->text(), u"0"_s);
        QCOMPARE(page().interpretation()->text(), startingInterpretation);
        // The button is disabled until an answer scores, as there is nothing to put back yet.
        QVERIFY(!page().resetButton()->isEnabled());
    }

    // Follows the Tab key through the eight answer boxes, then checks what comes after them in
    // both states of the reset button.
    void tabOrder()
    {
        openPage();
        page().answerBox(1)->setFocus();
        QStringList visited;
        // Notes the focus before pressing Tab, so after eight rounds the focus has already left
        // the eighth box.
        for (int i = 0; i < 8; ++i) {
            visited << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(visited,
                 (QStringList {u"ComboBox1"_s, u"ComboBox2"_s, u"ComboBox3"_s, u"ComboBox4"_s, u"ComboBox5"_s,
                               u"ComboBox6"_s, u"ComboBox7"_s, u"ComboBox8"_s}));
        // The disabled reset button is passed over.
        QVERIFY(QApplication::focusWidget() != page().resetButton());
        // Once enabled, the reset button follows the eighth box.
        page().resetButton()->setEnabled(true);
        page().answerBox(8)->setFocus();
        QTest::keyClick(page().answerBox(8), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), page().resetButton());
    }

    // An edit that scores nothing still recomputes. The extra "s" makes the answer one that is not
    // in the list, worth 0, and the total stays "0".
    void firstRecomputationStillZero()
    {
        openPage();
        QSignalSpy totalChanges(page().total(), &QLineEdit::textChanged);
        page().answerBox(1)->setFocus();
        QTest::keyClick(page().answerBox(1), Qt::Key_S);
        QCOMPARE(page().answerBox(1)->currentText(), u"Moins de 15 cigarettess"_s);
        QCOMPARE(page().total()->text(), u"0"_s);
        // QLineEdit sends no textChanged when it is given the text it already holds, so an
        // unchanged total goes unsignalled even though it was recomputed.
        QCOMPARE(totalChanges.count(), 0);
        // The only visible trace of the computation: the text now ends in " !" instead of the
        // starting ".".
        QCOMPARE(page().interpretation()->text(), low);
        QVERIFY(!page().resetButton()->isEnabled());
    }

    // Each row gives eight answers with their total, then one change with the new total. Questions
    // 1, 2, 3 and 5 score 0 to 2, the others 0 or 1, at most 4 x 2 + 4 = 12. The changes cross the
    // limits between readings: 3 to 4, 6 to 7 and 9 to 10.
    void scoring_data()
    {
        QTest::addColumn<QStringList>("given");
        QTest::addColumn<QString>("totalText");
        QTest::addColumn<QString>("reading");
        QTest::addColumn<int>("changedQuestion");
        QTest::addColumn<QString>("changedAnswer");
        QTest::addColumn<QString>("totalAfter");
        QTest::addColumn<QString>("readingAfter");
        // All answers at their highest. Question 3 then drops from 2 points to 1, giving 11, still
        // in the top reading.
        QTest::newRow("twelve")
            << QStringList {u"Plus de 25 cigarettes"_s,  u"Plus de 1 milligramme"_s, u"Toujours"_s, u"Oui"_s,
                            u"Immédiatement au lever"_s, u"La première cigarette"_s, u"Oui"_s,      u"Oui"_s}
            << u"12"_s << veryStrongly << 3 << u"Parfois"_s << u"11"_s << veryStrongly;
        // 1 + 0 + 1 + 1 = 3 from the first four questions, the last total of the lowest reading;
        // question 6 adds the fourth point.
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
        // 2 + 1 + 1 + 0 + 1 + 0 + 1 + 0 = 6, and question 8 makes 7.
        QTest::newRow("six-then-q8-gives-seven")
            << QStringList {u"Plus de 25 cigarettes"_s,   u"Entre 0,6 et 1 milligramme"_s, u"Parfois"_s, u"Non"_s,
                            u"Après le petit-déjeuner"_s, u"Une autre cigarette"_s,        u"Oui"_s,     u"Non"_s}
            << u"6"_s << dependent << 8 << u"Oui"_s << u"7"_s << strongly;
        // 2 + 2 + 2 + 0 + 1 + 0 + 1 + 1 = 9; question 5 goes from 1 point to 2 and makes 10.
        QTest::newRow("nine-then-q5-gives-ten")
            << QStringList {u"Plus de 25 cigarettes"_s,   u"Plus de 1 milligramme"_s, u"Toujours"_s, u"Non"_s,
                            u"Après le petit-déjeuner"_s, u"Une autre cigarette"_s,   u"Oui"_s,      u"Oui"_s}
            << u"9"_s << strongly << 5 << u"Immédiatement au lever"_s << u"10"_s << veryStrongly;
        // Answers are compared exactly: "oui" is worth 0, so question 1 alone gives 2, and the
        // proper "Oui" brings 3.
        QTest::newRow("lower-case-oui-scores-nothing") << QStringList {u"Plus de 25 cigarettes"_s,
                                                                       u"Moins de 0,6 milligramme"_s,
                                                                       u"Jamais"_s,
                                                                       u"oui"_s,
                                                                       u"Plus tard"_s,
                                                                       u"Une autre cigarette"_s,
                                                                       u"Non"_s,
                                                                       u"Non"_s}
                                                       << u"2"_s << low << 4 << u"Oui"_s << u"3"_s << low;
        // A blank after the word is enough to lose the point; the text is not trimmed before it is
        // compared.
        QTest::newRow("trailing-blank-scores-nothing") << QStringList {u"Plus de 25 cigarettes"_s,
                                                                       u"Moins de 0,6 milligramme"_s,
                                                                       u"Jamais"_s,
                                                                       u"Non"_s,
                                                                       u"Plus tard"_s,
                                                                       u"Une autre cigarette"_s,
                                                                       u"Oui "_s,
                                                                       u"Non"_s}
                                                       << u"2"_s << low << 7 << u"Oui"_s << u"3"_s << low;
        // An emptied box counts as 0 and raises no error: 2 + 2 + 2 = 6 from the first three
        // questions.
        QTest::newRow("empty-answer-scores-nothing") << QStringList {u"Plus de 25 cigarettes"_s,
                                                                     u"Plus de 1 milligramme"_s,
                                                                     u"Toujours"_s,
                                                                     u"Non"_s,
                                                                     u"Plus tard"_s,
                                                                     u"Une autre cigarette"_s,
                                                                     u"Non"_s,
                                                                     u""_s}
                                                     << u"6"_s << dependent << 8 << u"Oui"_s << u"7"_s << strongly;
        // Text typed by hand scores like the same text picked from the list.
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
        page().answerAll(given);
        // Confirms that the boxes kept the odd answers, such as "oui" or an empty text, without
        // correcting them to a listed item.
        QCOMPARE(page().answers(), given);
        QCOMPARE(page().total()->text(), totalText);
        QCOMPARE(page().interpretation()->text(), reading);
        // On a fresh page the button is enabled exactly when the total is not 0. This does not
        // hold after the total has been above 0 once.
        QCOMPARE(page().resetButton()->isEnabled(), totalText != u"0"_s);

        // The tag is a const char pointer; wrapping the name in a QByteArray compares the
        // characters and not the addresses.
        if (QTest::currentDataTag() == QByteArray("typed-listed-answer-scores"))
            page().type(changedQuestion, changedAnswer);
        else
            page().pick(changedQuestion, changedAnswer);
        QCOMPARE(page().total()->text(), totalAfter);
        QCOMPARE(page().interpretation()->text(), readingAfter);
        // The changed answer scores in all rows, so the total is above 0 here and the button must
        // be enabled.
        QVERIFY(page().resetButton()->isEnabled());
    }

    // The three questions answered by "Non" or "Oui", where a point hangs on the last letter
    // typed.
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
        // Gives a base of 1 point, so a question worth nothing shows as "1" and the complete "Oui"
        // as "2".
        page().pick(1, u"Entre 15 et 25 cigarettes"_s);
        QComboBox *combo = page().answerBox(question);
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(combo, Qt::Key_Delete);
        QCOMPARE(combo->currentText(), QString());
        QCOMPARE(page().total()->text(), u"1"_s);
        // The text in the box after each letter, and the total that belongs to it.
        const QList<QPair<QString, QString>> steps = {{u"O"_s, u"1"_s}, {u"Ou"_s, u"1"_s}, {u"Oui"_s, u"2"_s}};
        for (const auto &[shown, expectedTotal] : steps) {
            // Overwritten before each letter, so that a letter leaving the total at 1 can still be
            // seen to have caused a computation.
            page().interpretation()->setText(untouched);
            QTest::keyClicks(combo, shown.right(1));
            // Also shows that the box completes nothing by itself: after "O" it must hold "O", not
            // the listed "Oui".
            QCOMPARE(combo->currentText(), shown);
            QCOMPARE(page().total()->text(), expectedTotal);
            QCOMPARE(page().interpretation()->text(), low); // recomputed after this character
        }
        // Deleting the last letter is an edit too.
        QTest::keyClick(combo, Qt::Key_Backspace);
        QCOMPARE(page().total()->text(), u"1"_s);
    }

    // Pasting and cutting change the answer without typing a letter, and must recompute just the
    // same: 1 point after the paste, 0 after the cut.
    void pasteAndCutAreEdits()
    {
        openPage();
        QApplication::clipboard()->setText(u"Oui"_s);
        QComboBox *combo = page().answerBox(7);
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(combo, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(combo->currentText(), u"Oui"_s);
        QCOMPARE(page().total()->text(), u"1"_s);
        QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(combo, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(combo->currentText(), QString());
        QCOMPARE(page().total()->text(), u"0"_s);
        QCOMPARE(QApplication::clipboard()->text(), u"Oui"_s);
    }

    void resetByItsAccelerator()
    {
        openPage();
        page().pick(2, u"Entre 0,6 et 1 milligramme"_s);
        QVERIFY(page().resetButton()->isEnabled());
        QTest::keyClick(window()->windowHandle(), Qt::Key_I, Qt::AltModifier);
        // An accelerator presses the button visibly: the click comes a moment later.
        QTRY_COMPARE(page().answers(), startingAnswers);
        // Compared without retrying, because the wait above has already seen the answers put back.
        QCOMPARE(page().total()->text(), u"0"_s);
        QVERIFY(!page().resetButton()->isEnabled());
    }

    // The button does not simply follow the total. Once a score has enabled it, going back to 0 by
    // hand leaves it enabled, even with all the starting answers in place again.
    void totalBackToZeroKeepsResetEnabled()
    {
        openPage();
        page().pick(1, u"Plus de 25 cigarettes"_s);
        QCOMPARE(page().total()->text(), u"2"_s);
        QVERIFY(page().resetButton()->isEnabled());
        page().pick(1, u"Moins de 15 cigarettes"_s);
        QCOMPARE(page().total()->text(), u"0"_s);
        QCOMPARE(page().answers(), startingAnswers);
        QVERIFY(page().resetButton()->isEnabled());
        QCOMPARE(page().interpretation()->text(), low);
    }

    void resetWritingTheSameTotal()
    {
        openPage();
        page().pick(1, u"Plus de 25 cigarettes"_s);
        // The trailing blank makes this answer worth 0. The total can thus return to 0 while an
        // answer still differs from the start, which gives the reset something to do.
        page().type(3, u"Toujours "_s);
        page().pick(1, u"Moins de 15 cigarettes"_s);
        QCOMPARE(page().total()->text(), u"0"_s);
        QVERIFY(page().resetButton()->isEnabled());
        QSignalSpy totalChanges(page().total(), &QLineEdit::textChanged);
        // Marks the box, so the reading compared below must have been written by the reset itself.
        page().interpretation()->setText(untouched);
        QTest::mouseClick(page().resetButton(), Qt::LeftButton);
        QCOMPARE(page().answers(), startingAnswers);
        // The total was "0" already, so no signal is sent. The reset therefore cannot depend on
        // the total changing to restore the reading and disable the button.
        QCOMPARE(totalChanges.count(), 0);
        QCOMPARE(page().total()->text(), u"0"_s);
        QCOMPARE(page().interpretation()->text(), low);
        QVERIFY(!page().resetButton()->isEnabled());
    }

    void resetFromTwelve()
    {
        openPage();
        page().answerAll({u"Plus de 25 cigarettes"_s, u"Plus de 1 milligramme"_s, u"Toujours"_s, u"Oui"_s,
                          u"Immédiatement au lever"_s, u"La première cigarette"_s, u"Oui"_s, u"Oui"_s});
        QCOMPARE(page().total()->text(), u"12"_s);
        QSignalSpy totalChanges(page().total(), &QLineEdit::textChanged);
        page().resetButton()->setFocus();
        QTest::keyClick(page().resetButton(), Qt::Key_Space);
        QCOMPARE(page().answers(), startingAnswers);
        // One change, straight from 12 to 0. Recomputing after each answer put back would pass
        // through totals in between and send several signals.
        QCOMPARE(totalChanges.count(), 1);
        QCOMPARE(page().total()->text(), u"0"_s);
        // The reset leaves the computed text with " !", not the one shown when the page first
        // opens.
        QCOMPARE(page().interpretation()->text(), low);
        QVERIFY(!page().resetButton()->isEnabled());
        // The lists follow the answers put back: the next item after "Plus tard" is none.
        QCOMPARE(page().answerBox(5)->currentIndex(), 2);
    }

    // After a reset the button behaves as on a fresh page: an edit worth 0 recomputes the reading
    // but does not enable it.
    void unlistedAnswerAfterResetKeepsButtonDisabled()
    {
        openPage();
        page().pick(2, u"Plus de 1 milligramme"_s);
        QTest::mouseClick(page().resetButton(), Qt::LeftButton);
        QVERIFY(!page().resetButton()->isEnabled());
        page().type(3, u"Rarement"_s);
        QCOMPARE(page().total()->text(), u"0"_s);
        QCOMPARE(page().interpretation()->text(), low);
        QVERIFY(!page().resetButton()->isEnabled());
    }

    // Changes the answers by the three ways a program can, and none may recompute. Had they been
    // reported, the total would be 1 + 2 + 2 = 5 and the marker would be gone.
    void programSettingsAreNotReported()
    {
        openPage();
        page().interpretation()->setText(untouched);
        page().answerBox(4)->setEditText(u"Oui"_s);
        page().answerBox(1)->setCurrentIndex(2);
        page().answerBox(5)->setCurrentText(u"Immédiatement au lever"_s);
        QCOMPARE(page().interpretation()->text(), untouched);
        QCOMPARE(page().total()->text(), u"0"_s);
        QVERIFY(!page().resetButton()->isEnabled());
    }

    // With the list closed, Down picks the next item at once, and each step recomputes: "Jamais"
    // 0, "Parfois" 1, "Toujours" 2.
    void keyboardPicksAreReported()
    {
        openPage();
        page().answerBox(3)->setFocus();
        QTest::keyClick(page().answerBox(3), Qt::Key_Down);
        QCOMPARE(page().answerBox(3)->currentText(), u"Parfois"_s);
        QCOMPARE(page().total()->text(), u"1"_s);
        QTest::keyClick(page().answerBox(3), Qt::Key_Down);
        QCOMPARE(page().answerBox(3)->currentText(), u"Toujours"_s);
        QCOMPARE(page().total()->text(), u"2"_s);
        // Through the open list: Alt+Down, Up, Enter.
        QTest::keyClick(page().answerBox(3), Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(page().answerBox(3)->view()->isVisible());
        // While the list is open the keys go to its view, not to the combo box. Up moves from
        // "Toujours" to "Parfois", and Return takes it.
        QTest::keyClick(page().answerBox(3)->view(), Qt::Key_Up);
        QTest::keyClick(page().answerBox(3)->view(), Qt::Key_Return);
        QTRY_VERIFY(!page().answerBox(3)->view()->isVisible());
        QCOMPARE(page().answerBox(3)->currentText(), u"Parfois"_s);
        QCOMPARE(page().total()->text(), u"1"_s);
    }

    // The edit was counted as it was typed. Confirming it with Enter or leaving the box must not
    // count it again, which the marker set after typing would show.
    void enterAndLeavingAfterTypingChangeNothing()
    {
        openPage();
        page().type(4, u"Oui"_s);
        QCOMPARE(page().total()->text(), u"1"_s);
        page().interpretation()->setText(untouched);
        QTest::keyClick(page().answerBox(4), Qt::Key_Return);
        QCOMPARE(page().interpretation()->text(), untouched);
        QTest::keyClick(page().answerBox(4), Qt::Key_Tab);
        QVERIFY(!page().answerBox(4)->hasFocus());
        QCOMPARE(page().interpretation()->text(), untouched);
        QCOMPARE(page().answerBox(4)->count(), 2); // nothing typed joins the list
        QCOMPARE(page().answerBox(4)->currentText(), u"Oui"_s);
    }

    // Goes to another page by its menu action and back: the answer, the total and the enabled
    // button must all survive.
    void switchingPagesKeepsTheAnswers()
    {
        openPage();
        page().pick(6, u"La première cigarette"_s);
        window()->ui()->TestdeMotivation1->trigger();
        window()->ui()->TestdeFagerstrm1->trigger();
        QCOMPARE(page().answerBox(6)->currentText(), u"La première cigarette"_s);
        QCOMPARE(page().total()->text(), u"1"_s);
        QVERIFY(page().resetButton()->isEnabled());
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
        QComboBox *combo = page().answerBox(question);
        combo->showPopup();
        QAbstractItemView *view = combo->view();
        QTRY_VERIFY(view->isVisible());
        for (int row = 0; row < combo->count(); ++row) {
            // The item's rectangle is in viewport coordinates, so lying inside the viewport means
            // the row is visible without scrolling.
            const QRect itemRect = view->visualRect(view->model()->index(row, 0));
            QVERIFY(view->viewport()->rect().contains(itemRect));
            const int textWidth = view->fontMetrics().horizontalAdvance(combo->itemText(row));
            // Leaves at least 4 pixels beside the text, so that no answer is cut off in the list.
            QVERIFY2(textWidth < itemRect.width() - 4, qPrintable(combo->itemText(row)));
        }
        QVERIFY(!view->verticalScrollBar()->isVisible());
        QVERIFY(!view->horizontalScrollBar()->isVisible());
        // The page with the list open over it: the list is a window of its own, drawn
        // onto the picture of the main window where it lies.
        const QString path = screenshot(window(), u"fagerstrom-list-%1"_s.arg(question));
        // screenshot() gives back the path of the picture it saved. The file is loaded again,
        // completed and written over.
        QPixmap picture(path);
        QWidget *popup = view->window();
        QPainter painter(&picture);
        // The two windows have separate coordinates, so the list's corner goes through screen
        // coordinates to find its place in the main window.
        painter.drawPixmap(window()->mapFromGlobal(popup->mapToGlobal(QPoint(0, 0))), popup->grab());
        // Painting must be finished before the picture is saved.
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

    // Measures all the answers of a list, not just the one shown, with the font of the box's own
    // edit field, which is narrower than the whole box because of the arrow.
    void answersFitTheirBoxes()
    {
        QFETCH(int, question);
        openPage();
        QComboBox *combo = page().answerBox(question);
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
        page().pick(1, u"Entre 15 et 25 cigarettes"_s);
        page().pick(5, u"Après le petit-déjeuner"_s);
        page().pick(6, u"La première cigarette"_s);
        page().type(8, u"Oui"_s);
        // One point each from questions 1, 5, 6 and 8, so the second picture shows a page with a
        // score and an enabled reset button.
        QCOMPARE(page().total()->text(), u"4"_s);
        QVERIFY(!screenshot(window(), u"fagerstrom-page-answered"_s).isEmpty());
    }
};

VOLUTRIX_GUI_TEST_MAIN(TestFagerstromPage)
#include "tst_fagerstrompage.moc"
