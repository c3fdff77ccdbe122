// The motivation test page: layout, referral buttons, statements, total, interpretation
// and clearing.
#include "ui_frmVolutrix.h"

#include "tests/support/fixture.h"
#include "tests/support/motivationpagedriver.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {
// The four readings the interpretation box can show in these tests. The scoring rows pin where one
// gives way to the next: a total of 5 still reads as moment, 6 and 11 as real, 12 and 15 as great,
// 16 and 20 as veryGreat.
const QString moment = u"Est-ce le moment de tenter ?"_s;
const QString real = u"Chances réelles, mais des difficultés à prévoir !"_s;
const QString great = u"Grandes chances de réussite !"_s;
const QString veryGreat = u"Très grandes chances de réussite !"_s;
// Written into the interpretation box by a test to see whether the page recomputes.
const QString untouched = u"(not recomputed)"_s;

// Builds the object names cbTMQ2 to cbTMQ15 in ascending order. The tab order test compares this
// list as it stands, so the order matters there; the scoring and clearing tests use it to tick the
// fourteen boxes.
QStringList allStatements()
{
    QStringList names;
    for (int s = 2; s <= 15; ++s)
        names << u"cbTMQ%1"_s.arg(s);
    return names;
}
} // namespace

// Drives the motivation page through the real main window: each test opens the page, acts by
// mouse, keyboard or direct calls, then reads the total, the interpretation and the state of the
// clear button. Qt Test pairs a slot with its _data slot by name and runs it once per row, so each
// row starts with a new openPage() and ends in cleanup().
class TestMotivationPage : public GuiFixture
{
    Q_OBJECT

    MotivationPageDriver page() const { return MotivationPageDriver(window()); }

    // Has to come first in a test, because the page driver and the widget lookups work on the
    // window started here. The page is reached by triggering the menu action, and the tab index is
    // zero-based, so 2 is the third tab.
    void openPage()
    {
        startWindow();
        window()->ui()->TestdeMotivation1->trigger();
        QCOMPARE(window()->ui()->PageControl1->currentIndex(), 2);
    }

private slots:
    // Qt Test calls this slot after each test function and each data row, including failed ones,
    // so a window left by a failure does not carry its choices into the next test.
    void cleanup() { stopWindow(); }

    void layout()
    {
        openPage();
        const Ui::MotivationPage &ui = page().ui();
        QCOMPARE(ui.GroupBox11->geometry(), QRect(10, 5, 606, 326));
        QCOMPARE(ui.GroupBox11->parentWidget(), ui.Panel3);
        QCOMPARE(ui.GroupBox11->title(), u"Evaluation de la motivation à l'arrêt du tabac : "_s);
        QCOMPARE(ui.GroupBox12->geometry(), QRect(10, 333, 606, 40));
        QCOMPARE(ui.GroupBox12->title(), QString());
        QCOMPARE(ui.Label40->text(), u"Je viens à la consultation spontanément ;"_s);
        QCOMPARE(ui.Label40->pos(), QPoint(15, 20));
        QCOMPARE(ui.Label41->text(), u"TOTAL :"_s);
        QCOMPARE(ui.Label41->pos(), QPoint(20, 16));
        QCOMPARE(ui.Label42->text(), u"INTERPRETATION :"_s);
        QCOMPARE(ui.Label42->pos(), QPoint(120, 16));
        QCOMPARE(page().total()->geometry(), QRect(70, 12, 31, 21));
        QCOMPARE(page().interpretation()->geometry(), QRect(230, 12, 366, 21));
        // Geometry is relative to the parent, which the next check fixes as GroupBox11. The x of
        // 445 is also the limit that the statement boxes are held to in statements().
        QCOMPARE(page().clearButton()->geometry(), QRect(445, 285, 146, 25));
        QCOMPARE(page().clearButton()->parentWidget(), ui.GroupBox11);
        QCOMPARE(page().clearButton()->text(), u"&Initialiser le Test"_s);
        QCOMPARE(page().clearButton()->toolTip(), u"Initialisation du Test de Motivation."_s);
        const QLabel *label = ui.Label40;
        // Measures the text in the font in use, so a caption too wide for the label fails here
        // even when the label's position is right.
        QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width());
        QVERIFY(label->geometry().right() < ui.rbTM1->x());
    }

    // The positions go with the order of the buttons from left to right. The test reads the next
    // button's x as the limit for the current one, so rbTM1, starting at 220, has to end before
    // 367.
    void referralButtons_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("left");
        QTest::newRow("rbTM1") << u"rbTM1"_s << u"Par décision personnelle"_s << 220;
        // Moved right of 360 and 465: the captions are wider in this font.
        QTest::newRow("rbTM2") << u"rbTM2"_s << u"Sur avis médical"_s << 367;
        QTest::newRow("rbTM3") << u"rbTM3"_s << u"Sur avis de la famille"_s << 474;
    }

    void referralButtons()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(int, left);
        openPage();
        // Looked up by object name, so renaming the widget breaks the row as surely as moving it.
        auto *button = find<QRadioButton>(name);
        QCOMPARE(button->text(), caption);
        QCOMPARE(button->parentWidget(), page().ui().GroupBox11);
        QCOMPARE(button->pos(), QPoint(left, 20));
        QCOMPARE(button->height(), 17);
        QVERIFY(!button->isChecked());
        // Whole caption, and no overlap with the next button or the frame.
        QVERIFY(button->sizeHint().width() <= button->width());
        const QList<QRadioButton *> buttons = page().referrals();
        // The neighbour check relies on referrals() returning the three buttons from left to
        // right. Indexes 0 and 1 are compared with the button that follows; index 2 has no
        // neighbour and is held to the inner edge of the group box instead.
        const int index = buttons.indexOf(button);
        if (index < 2)
            QVERIFY(button->geometry().right() < buttons[index + 1]->x());
        else
            QVERIFY(button->geometry().right() <= page().ui().GroupBox11->contentsRect().right());
    }

    void statements_data()
    {
        QTest::addColumn<int>("statement");
        QTest::addColumn<QString>("caption");
        const QStringList captions = {
            u"J'ai déjà arrêté de fumer pendant plus d'une semaine"_s,
            u"Actuellement, mon activité professionnelle est sans problème"_s,
            u"Actuellement, tout va bien sur le plan familial"_s,
            u"Je veux me libérer de cet esclavage"_s,
            u"Je fais du sport ou j'ai l'intention d'en faire"_s,
            u"Je veux être en meilleure forme physique"_s,
            u"Je veux préserver mon aspect physique"_s,
            u"Je suis enceinte ou ma conjointe est enceinte"_s,
            u"J'ai des enfants en bas âge"_s,
            u"J'ai bon moral actuellement"_s,
            u"J'ai l'habitude de réussir ce que j'entrepends"_s,
            u"Je suis plutôt d'un tempérament calme, détendu"_s,
            u"Mon poids est habituellement stable"_s,
            u"Je veux accéder à une qualité de vie meilleure"_s,
        };
        // Statement numbers start at 2, so the caption index is the number less 2: cbTMQ2 takes
        // captions[0] and cbTMQ15 takes captions[13]. Adding a statement means extending the list
        // and this range together.
        for (int s = 2; s <= 15; ++s)
            QTest::addRow("cbTMQ%d", s) << s << captions[s - 2];
    }

    void statements()
    {
        QFETCH(int, statement);
        QFETCH(QString, caption);
        openPage();
        auto *box = find<QCheckBox>(u"cbTMQ%1"_s.arg(statement));
        QCOMPARE(box->text(), caption);
        QCOMPARE(box->parentWidget(), page().ui().GroupBox11);
        // Rows are 20 pixels apart starting at y 40: statement 2 sits at 40, statement 5 at 100
        // and statement 15 at 300.
        QCOMPARE(box->pos(), QPoint(15, 40 + 20 * (statement - 2)));
        QCOMPARE(box->height(), 17);
        QVERIFY(!box->isChecked());
        // A size hint depends on the font, so the fit of the caption is judged just when the text
        // is measured in the font the layout was made for. The check against the clear button
        // below uses the set geometry and applies in any font.
        if (textIsMeasuredInTheLayoutFont())
            QVERIFY(box->sizeHint().width() <= box->width());
        QVERIFY(box->geometry().right() < page().clearButton()->x());
    }

    // The widest column holds the text the box must have room for, not what it shows at the start:
    // 20 is the highest total, and real is the longest of the four readings.
    void resultBoxesLook_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("widest");
        QTest::newRow("total") << u"edTotalTM"_s << u"0"_s << u"20"_s;
        QTest::newRow("interpretation") << u"edInterpretationTM"_s << moment << real;
    }

    void resultBoxesLook()
    {
        QFETCH(QString, name);
        QFETCH(QString, text);
        QFETCH(QString, widest);
        openPage();
        auto *edit = find<QLineEdit>(name);
        QCOMPARE(edit->text(), text);
        QVERIFY(edit->isReadOnly());
        QCOMPARE(edit->focusPolicy(), Qt::ClickFocus); // a click, not Tab, to select and copy
        QVERIFY(edit->font().bold());
        QCOMPARE(edit->palette().color(QPalette::Base), QColor(0, 0, 0));
        QCOMPARE(edit->palette().color(QPalette::Text), QColor(0, 255, 0));
        // Keeps four pixels of the width in reserve, since the edit's full width is not available
        // to its text.
        QVERIFY(edit->fontMetrics().horizontalAdvance(widest) < edit->width() - 4);
    }

    void startingState()
    {
        openPage();
        QCOMPARE(page().chosen(), QStringList());
        QCOMPARE(page().total()->text(), u"0"_s);
        QCOMPARE(page().interpretation()->text(), moment);
        QVERIFY(!page().clearButton()->isEnabled());
    }

    // Walks the focus chain with real Tab presses and records the name of the focused widget
    // before each one. The two result boxes must not turn up in the list, which follows from their
    // click-only focus.
    void tabOrder()
    {
        openPage();
        // A disabled widget cannot take focus, and the clear button starts disabled, so it is
        // enabled by hand to appear in the chain without making a choice that would alter the
        // referral stop.
        page().clearButton()->setEnabled(true);
        page().ui().cbTMQ2->setFocus();
        QStringList visited;
        // Sixteen stops: fourteen statements, one for the referral group and one for the clear
        // button.
        for (int i = 0; i < 16; ++i) {
            visited << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // With no referral chosen, Tab enters the referral buttons at the first one.
        QCOMPARE(visited, (allStatements() + QStringList {u"rbTM1"_s, u"btnInitialiserTest2"_s}));
    }

    // The totals follow from these weights: statements 5, 10, 11 and 15 count 2, the other ten
    // count 1, rbTM1 counts 2, and rbTM2 and rbTM3 count 1. The clicks are made in the order
    // listed, so the "then" rows show one last click moving the total.
    void scoring_data()
    {
        QTest::addColumn<QStringList>("clicks");
        QTest::addColumn<QString>("totalText");
        QTest::addColumn<QString>("reading");
        QTest::newRow("no-choice") << QStringList {} << u"0"_s << moment;
        QTest::newRow("family-2-3-4-6") << QStringList {u"rbTM3"_s, u"cbTMQ2"_s, u"cbTMQ3"_s, u"cbTMQ4"_s, u"cbTMQ6"_s}
                                        << u"5"_s << moment;
        QTest::newRow("personal-5-10") << QStringList {u"rbTM1"_s, u"cbTMQ5"_s, u"cbTMQ10"_s} << u"6"_s << real;
        // The medical referral replaces the personal one instead of adding to it: 2 + 2 + 2 = 6
        // becomes 2 + 2 + 1 = 5, which also drops the reading back by one band.
        QTest::newRow("personal-5-10-then-medical")
            << QStringList {u"rbTM1"_s, u"cbTMQ5"_s, u"cbTMQ10"_s, u"rbTM2"_s} << u"5"_s << moment;
        QTest::newRow("no-referral-5-10-11") << QStringList {u"cbTMQ5"_s, u"cbTMQ10"_s, u"cbTMQ11"_s} << u"6"_s << real;
        QTest::newRow("personal-2-5-10-11-15")
            << QStringList {u"rbTM1"_s, u"cbTMQ2"_s, u"cbTMQ5"_s, u"cbTMQ10"_s, u"cbTMQ11"_s, u"cbTMQ15"_s} << u"11"_s
            << real;
        // Statement 3 adds the single point that takes 11 to 12, the lower edge of the next
        // reading.
        QTest::newRow("personal-2-5-10-11-15-then-3")
            << QStringList {u"rbTM1"_s, u"cbTMQ2"_s, u"cbTMQ5"_s, u"cbTMQ10"_s, u"cbTMQ11"_s, u"cbTMQ15"_s, u"cbTMQ3"_s}
            << u"12"_s << great;
        QTest::newRow("personal-2to7-10-11-15")
            << QStringList {u"rbTM1"_s,  u"cbTMQ2"_s, u"cbTMQ3"_s,  u"cbTMQ4"_s,  u"cbTMQ5"_s,
                            u"cbTMQ6"_s, u"cbTMQ7"_s, u"cbTMQ10"_s, u"cbTMQ11"_s, u"cbTMQ15"_s}
            << u"15"_s << great;
        // Statement 8 takes 15 to 16, the lower edge of the top reading.
        QTest::newRow("personal-2to7-10-11-15-then-8")
            << QStringList {u"rbTM1"_s,  u"cbTMQ2"_s,  u"cbTMQ3"_s,  u"cbTMQ4"_s,  u"cbTMQ5"_s, u"cbTMQ6"_s,
                            u"cbTMQ7"_s, u"cbTMQ10"_s, u"cbTMQ11"_s, u"cbTMQ15"_s, u"cbTMQ8"_s}
            << u"16"_s << veryGreat;
        // Ten statements at 1 and four at 2 give 18; a referral then brings 19 or, for the
        // personal one, the maximum of 20.
        QTest::newRow("all-statements-no-referral") << allStatements() << u"18"_s << veryGreat;
        QTest::newRow("all-statements-medical") << allStatements() + QStringList {u"rbTM2"_s} << u"19"_s << veryGreat;
        QTest::newRow("all-statements-family") << allStatements() + QStringList {u"rbTM3"_s} << u"19"_s << veryGreat;
        QTest::newRow("all-statements-personal") << allStatements() + QStringList {u"rbTM1"_s} << u"20"_s << veryGreat;
        // Three referral clicks leave a total of 1, so the earlier choices of 1 and 2 points must
        // have been taken off again.
        QTest::newRow("referral-changed-twice") << QStringList {u"rbTM2"_s, u"rbTM1"_s, u"rbTM3"_s} << u"1"_s << moment;
    }

    void scoring()
    {
        QFETCH(QStringList, clicks);
        QFETCH(QString, totalText);
        QFETCH(QString, reading);
        openPage();
        for (const QString &name : clicks)
            page().click(name);
        const QList<QRadioButton *> referrals = page().referrals();
        int selected = 0;
        for (QRadioButton *r : referrals)
            selected += r->isChecked() ? 1 : 0;
        // Checks exclusivity on the buttons themselves, apart from the total; zero is allowed for
        // the rows without a referral.
        QVERIFY(selected <= 1);
        QCOMPARE(page().total()->text(), totalText);
        QCOMPARE(page().interpretation()->text(), reading);
        // In these rows the clear button becomes enabled as soon as something has been clicked,
        // whatever the total.
        QCOMPARE(page().clearButton()->isEnabled(), !clicks.isEmpty());
    }

    // The clear button does not follow the total: once a choice has enabled it, unticking back to
    // 0 leaves it enabled. Clearing is what disables it, as the clearing tests check.
    void tickAndUntickKeepsClearingEnabled()
    {
        openPage();
        page().click(u"cbTMQ5"_s);
        QCOMPARE(page().total()->text(), u"2"_s);
        QVERIFY(page().clearButton()->isEnabled());
        page().click(u"cbTMQ5"_s);
        QCOMPARE(page().total()->text(), u"0"_s);
        QCOMPARE(page().interpretation()->text(), moment);
        QVERIFY(page().clearButton()->isEnabled());
    }

    void spaceBarTogglesAStatement()
    {
        openPage();
        page().ui().cbTMQ10->setFocus();
        QTest::keyClick(page().ui().cbTMQ10, Qt::Key_Space);
        QVERIFY(page().ui().cbTMQ10->isChecked());
        QCOMPARE(page().total()->text(), u"2"_s);
    }

    // setChecked() emits no clicked signal, so a total of 2 here shows that the page reacts to the
    // change of state and not just to the mouse.
    void programTickIsReported()
    {
        openPage();
        page().ui().cbTMQ15->setChecked(true);
        QCOMPARE(page().total()->text(), u"2"_s);
        // A marker is needed because writing the same total again would emit no textChanged. A
        // recompute would replace the marker with a reading, so finding it intact shows that
        // nothing was recomputed.
        page().interpretation()->setText(untouched);
        page().ui().cbTMQ15->setChecked(true); // same state: nothing reported
        QCOMPARE(page().interpretation()->text(), untouched);
    }

    void clickingTheSelectedReferralChangesNothing()
    {
        openPage();
        page().click(u"rbTM1"_s);
        QCOMPARE(page().total()->text(), u"2"_s);
        page().interpretation()->setText(untouched);
        // Created after the first click, so it counts changes caused by the second one alone.
        QSignalSpy totalChanges(page().total(), &QLineEdit::textChanged);
        page().click(u"rbTM1"_s);
        QVERIFY(page().ui().rbTM1->isChecked());
        QCOMPARE(page().interpretation()->text(), untouched);
        QCOMPARE(totalChanges.count(), 0);
    }

    void referralClearedOnlyByClearing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("totalText");
        QTest::newRow("personal") << u"rbTM1"_s << u"2"_s;
        QTest::newRow("medical") << u"rbTM2"_s << u"1"_s;
        QTest::newRow("family") << u"rbTM3"_s << u"1"_s;
    }

    // Follows one referral through choosing, clearing and choosing again. Qt does not let the
    // checked button of an exclusive group be unticked directly, so if clearing lifts exclusivity
    // it has to restore it, and the two clicks at the end would expose a group left non-exclusive.
    void referralClearedOnlyByClearing()
    {
        QFETCH(QString, name);
        QFETCH(QString, totalText);
        openPage();
        page().click(name);
        QCOMPARE(page().total()->text(), totalText);
        QVERIFY(page().clearButton()->isEnabled());
        QSignalSpy totalChanges(page().total(), &QLineEdit::textChanged);
        QTest::mouseClick(page().clearButton(), Qt::LeftButton);
        QCOMPARE(page().chosen(), QStringList());
        // The referral buttons are cleared without a report, so only the last step writes "0".
        QCOMPARE(totalChanges.count(), 1);
        QCOMPARE(page().total()->text(), u"0"_s);
        QCOMPARE(page().interpretation()->text(), moment);
        QVERIFY(!page().clearButton()->isEnabled());
        // The referral is again free to choose, and again exclusive.
        page().click(u"rbTM2"_s);
        page().click(u"rbTM3"_s);
        QCOMPARE(page().chosen(), QStringList {u"rbTM3"_s});
        QCOMPARE(page().total()->text(), u"1"_s);
    }

    // Records each text the two result boxes pass through while clearing, so the order of the
    // steps is fixed as well as the end state.
    void clearingWithSeveralBoxesTicked()
    {
        openPage();
        for (const QString &name : {u"rbTM1"_s, u"cbTMQ2"_s, u"cbTMQ5"_s, u"cbTMQ10"_s, u"cbTMQ14"_s})
            page().click(name);
        QCOMPARE(page().total()->text(), u"8"_s);
        QCOMPARE(page().interpretation()->text(), real);
        QSignalSpy totalChanges(page().total(), &QLineEdit::textChanged);
        QSignalSpy readings(page().interpretation(), &QLineEdit::textChanged);
        QTest::mouseClick(page().clearButton(), Qt::LeftButton);
        // The referral goes first and silently; each ticked box then reports its unticking
        // and the total falls with the choices as they stand.
        QStringList totals;
        for (const QList<QVariant> &args : totalChanges)
            totals << args.at(0).toString();
        // Worked through: 8 is 2 for the referral plus 1, 2, 2 and 1 for statements 2, 5, 10 and
        // 14. The referral's 2 points vanish unreported, so the first text seen is 8 - 2 - 1 = 5,
        // then 3, 1 and 0. Unticking in another order, or reporting the referral, would change
        // this list.
        QCOMPARE(totals, (QStringList {u"5"_s, u"3"_s, u"1"_s, u"0"_s}));
        QStringList shownReadings;
        for (const QList<QVariant> &args : readings)
            shownReadings << args.at(0).toString();
        // The reading changes once, when the total falls from 8 to 5. Later totals stay in the
        // lowest band, and setting an equal text emits no textChanged.
        QCOMPARE(shownReadings, (QStringList {moment}));
        QCOMPARE(page().chosen(), QStringList());
        QCOMPARE(page().total()->text(), u"0"_s);
        QCOMPARE(page().interpretation()->text(), moment);
        QVERIFY(!page().clearButton()->isEnabled());
        QCOMPARE(page().clearButton()->text(), u"&Initialiser le Test"_s);
    }

    // Clears from the fullest state, with all fourteen statements and the personal referral
    // chosen, so a box left out of the clearing would show up in chosen().
    void clearingFromTwenty()
    {
        openPage();
        for (const QString &name : allStatements() + QStringList {u"rbTM1"_s})
            page().click(name);
        QCOMPARE(page().total()->text(), u"20"_s);
        QTest::mouseClick(page().clearButton(), Qt::LeftButton);
        QCOMPARE(page().chosen(), QStringList());
        QCOMPARE(page().total()->text(), u"0"_s);
        QCOMPARE(page().interpretation()->text(), moment);
        QVERIFY(!page().clearButton()->isEnabled());
    }

    void switchingPagesKeepsTheChoices()
    {
        openPage();
        page().click(u"rbTM2"_s);
        page().click(u"cbTMQ9"_s);
        window()->ui()->TestdeFagerstrm1->trigger();
        window()->ui()->TestdeMotivation1->trigger();
        // The choices must survive leaving the page for another one and coming back; the total of
        // 2 is one point for the medical referral and one for statement 9.
        QCOMPARE(page().chosen(), (QStringList {u"rbTM2"_s, u"cbTMQ9"_s}));
        QCOMPARE(page().total()->text(), u"2"_s);
    }

    // Takes one picture of the untouched page and one with answers. The test requires a non-empty
    // result from each and compares no images itself.
    void pageScreenshot()
    {
        openPage();
        QVERIFY(!screenshot(window(), u"motivation-page"_s).isEmpty());
        for (const QString &name : {u"rbTM1"_s, u"cbTMQ2"_s, u"cbTMQ3"_s, u"cbTMQ5"_s, u"cbTMQ11"_s, u"cbTMQ15"_s})
            page().click(name);
        // 2 for the personal referral, 1 each for statements 2 and 3, and 2 each for 5, 11 and 15
        // make 10.
        QCOMPARE(page().total()->text(), u"10"_s);
        QVERIFY(!screenshot(window(), u"motivation-page-answered"_s).isEmpty());
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output is included at the
// end, where the full class definition is already known.
VOLUTRIX_GUI_TEST_MAIN(TestMotivationPage)
#include "tst_motivationpage.moc"
