// The consumption page's order of work: Empty, Edited, Computed, and back, driven with the
// keyboard and the mouse; the figures, the error box, the buttons and the focus.
#include "tests/support/consumptionpagedriver.h"
#include "tests/support/fixture.h"

#include <QClipboard>
#include <QEvent>

namespace {
// Four series of six texts, all "0". The tests compare against it both before a calculation and
// after a failure that wrote no figure, so those two cases look the same in the outputs.
const QStringList noFigures = ConsumptionPageDriver::zeros(24);

// The 24 texts of a calculation: nicotine, tar, cigarettes, cost.
QStringList figures(const QStringList &nicotine, const QStringList &tar, const QStringList &cigarettes,
                    const QStringList &cost)
{
    // The order of the four lists is relied on elsewhere: mid(18) picks the cost, and mid(6 * n)
    // skips the first n series.
    return nicotine + tar + cigarettes + cost;
}

// Records every change of a button's enabled state, in order.
class EnabledRecorder : public QObject
{
public:
    // Filters the button's events from construction on, so what happened to the button earlier is
    // not recorded. Qt drops the filter when the recorder is destroyed, which lets a test keep it
    // as a local variable.
    explicit EnabledRecorder(QWidget *button) : m_button(button) { button->installEventFilter(this); }
    // Holds the state reached at each change, oldest first: {true, false} means enabled, then
    // disabled again.
    QList<bool> changes;

protected:
    // Qt sends EnabledChange once the new state is set, so isEnabled() already gives the new value
    // here. Enabling a button that is already enabled sends no event and adds no entry.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_button && event->type() == QEvent::EnabledChange)
            changes << m_button->isEnabled();
        // False passes the event on, so the button still handles it as usual and the recording
        // does not alter what is tested.
        return false;
    }

private:
    // Not owned; kept to tell the watched button from another object.
    QWidget *m_button;
};
} // namespace

// Each test starts its own window, types through the page driver and compares inputs, figures,
// buttons, focus and dialogs. Where a test has a _data function, QtTest calls the test once per
// row, and cleanup() stops the window after each call, so no row sees the state another one left.
class TestConsumptionPage : public GuiFixture
{
    Q_OBJECT

    ConsumptionPageDriver page() const { return ConsumptionPageDriver(window()); }

    // Shared check of the Empty state, used after the start and after a reset. It stands outside
    // the private slots, so QtTest does not run it as a test. A failing QCOMPARE returns from this
    // helper alone; the calling test carries on with its next line.
    void verifyEmpty()
    {
        const ConsumptionPageDriver p = page();
        QCOMPARE(p.inputTexts(), ConsumptionPageDriver::zeros(5));
        QCOMPARE(p.outputTexts(), noFigures);
        QCOMPARE(p.inputsReadOnly(), QList<bool>(5, false));
        // The first flag is btnCalculer. The three states are told apart by this list: {false,
        // false, false, true} is Empty, {true, false, false, true} Edited, {false, true, true,
        // true} Computed.
        QCOMPARE(p.buttonsEnabled(), (QList<bool> {false, false, false, true}));
        QCOMPARE(QApplication::focusWidget(), p.ui().edNicotinePC);
        // The "0" must be selected, not just shown: otherwise the first digit typed would join it
        // instead of taking its place.
        QCOMPARE(p.ui().edNicotinePC->selectedText(), QStringLiteral("0"));
    }

private slots:
    // QtTest calls this after each test and each data row, also when a comparison failed, so a
    // window is not left open for the next one.
    void cleanup() { stopWindow(); }

    void startsEmpty()
    {
        startWindow();
        verifyEmpty();
        // The first figure typed replaces the "0".
        QTest::keyClicks(page().ui().edNicotinePC, QStringLiteral("1"));
        QCOMPARE(page().ui().edNicotinePC->text(), QStringLiteral("1"));
    }

    // Inputs run nicotine, tar, pack size, price, cigarettes per day. The first three series
    // multiply the daily amount by 1, 7, 31, 372, 7440 and 22320: 0,8 x 20 = 16, then 112, 496,
    // 5952, 119040, 357120. The cost uses 365 days for the year instead of 372: 5 a day gives
    // 1825, then 36500 and 109500 for 20 and 60 times that.
    void calculate_data()
    {
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("press");
        // Decimals are typed with a comma. The five rows that share these inputs differ in the way
        // the calculation is started and must give the same figures.
        const QStringList plain = {"0,8", "10", "20", "5", "20"};
        const QStringList plainFigures = figures(
            {"16", "112", "496", "5952", "119040", "357120"}, {"200", "1400", "6200", "74400", "1488000", "4464000"},
            {"20", "140", "620", "7440", "148800", "446400"}, {"5", "35", "155", "1825", "36500", "109500"});
        QTest::newRow("whole-cents-mouse") << plain << plainFigures << QStringLiteral("mouse");
        QTest::newRow("whole-cents-enter") << plain << plainFigures << QStringLiteral("enter");
        QTest::newRow("whole-cents-keypad-enter") << plain << plainFigures << QStringLiteral("keypad-enter");
        QTest::newRow("whole-cents-alt-c") << plain << plainFigures << QStringLiteral("alt-c");
        QTest::newRow("whole-cents-space-on-button") << plain << plainFigures << QStringLiteral("space");
        // 3,00 / 20 x 10 is 1,50 on paper, yet 1,49 is expected: the binary value lies just under
        // the cent and the text is cut, not rounded. The longer periods lose their cent the same
        // way, 10950 becoming 10949,99.
        QTest::newRow("price-a-hair-below-the-cent")
            << QStringList {"0,6", "8", "20", "3,00", "10"}
            << figures({"6", "42", "186", "2232", "44640", "133920"},
                       {"80", "560", "2480", "29760", "595200", "1785600"},
                       {"10", "70", "310", "3720", "74400", "223200"},
                       {"1,49", "10,49", "46,49", "547,49", "10949,99", "32849,99"})
            << QStringLiteral("mouse");
        // The weekly cost comes from the uncut daily value: 7 x 4,35 = 30,45, shown as 30,44.
        // Multiplying the shown 4,34 by 7 would give 30,38.
        QTest::newRow("week-not-seven-days") << QStringList {"0,8", "10", "20", "4,35", "20"}
                                             << figures({"16", "112", "496", "5952", "119040", "357120"},
                                                        {"200", "1400", "6200", "74400", "1488000", "4464000"},
                                                        {"20", "140", "620", "7440", "148800", "446400"},
                                                        {"4,34", "30,44", "134,84", "1587,74", "31754,99", "95264,99"})
                                             << QStringLiteral("enter");
        // 5,5 / 25 x 3 = 0,66 a day, and 365 days make 240,9, which is expected without a padded
        // second decimal.
        QTest::newRow("no-trailing-zero")
            << QStringList {"0,1", "1", "25", "5,5", "3"}
            << figures({"0,3", "2,1", "9,3", "111,6", "2232", "6696"}, {"3", "21", "93", "1116", "22320", "66960"},
                       {"3", "21", "93", "1116", "22320", "66960"}, {"0,66", "4,62", "20,46", "240,9", "4818", "14454"})
            << QStringLiteral("mouse");
        // With a pack size of 20 the cost is 0 / 20, a valid zero, so the page reaches Computed
        // although no figure changes. The pack size is also the one input here that differs from
        // "0".
        QTest::newRow("only-a-pack-size")
            << QStringList {"0", "0", "20", "0", "0"} << noFigures << QStringLiteral("mouse");
    }

    // Goes from Empty through Edited to Computed, checking Edited before the press so that a later
    // mismatch can be put down to the calculation itself.
    void calculate()
    {
        QFETCH(QStringList, inputs);
        QFETCH(QStringList, expected);
        QFETCH(QString, press);
        startWindow();
        const ConsumptionPageDriver p = page();
        p.typeAll(inputs);
        // Makes sure the texts went in as typed, "3,00" included, before any figure is judged.
        QCOMPARE(p.inputTexts(), inputs);
        QCOMPARE(p.buttonsEnabled(), (QList<bool> {true, false, false, true}));
        // Typing alone writes no figure; the calculation waits for the button.
        QCOMPARE(p.outputTexts(), noFigures);

        // Taken before the press: Enter and Alt+C go to the box being edited, not to the button,
        // so these rows pass only if the window brings the key to btnCalculer.
        QWidget *focus = QApplication::focusWidget();
        if (press == "mouse") {
            p.click(p.ui().btnCalculer);
        } else if (press == "enter") {
            QTest::keyClick(focus, Qt::Key_Return);
        } else if (press == "keypad-enter") {
            // The keypad's Enter has its own key code, Key_Enter, distinct from Key_Return, and so
            // needs its own row.
            QTest::keyClick(focus, Qt::Key_Enter, Qt::KeypadModifier);
        } else if (press == "alt-c") {
            // Alt+C is the accelerator that the "&" in "&Calculer" defines.
            QTest::keyClick(focus, Qt::Key_C, Qt::AltModifier);
        } else if (press == "space") {
            // Tab from the last input through the 24 figures to the button.
            while (QApplication::focusWidget() != p.ui().btnCalculer)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // Space presses the button that has the focus, which is why the loop above must first
            // bring the focus there.
            QTest::keyClick(p.ui().btnCalculer, Qt::Key_Space);
        }
        // Retries because an accelerator's click comes after a short delay. In the row whose
        // expected figures are all "0" this passes at once; the button states compared below are
        // what show that the calculation ran.
        QTRY_COMPARE(p.outputTexts(), expected);
        QCOMPARE(takeErrors(), QStringList());
        QCOMPARE(p.inputTexts(), inputs);
        // Computed locks the inputs, so the figures shown keep matching the inputs above them.
        QCOMPARE(p.inputsReadOnly(), QList<bool>(5, true));
        QCOMPARE(p.buttonsEnabled(), (QList<bool> {false, true, true, true}));
        // A successful calculation moves the focus to the first input, whichever way it was
        // started. btnCalculer could not keep it, being disabled by then.
        QCOMPARE(QApplication::focusWidget(), p.ui().edNicotinePC);
    }

    // The rows show the order of work: the five texts are converted first, then nicotine, tar,
    // cigarettes and cost are computed and shown. A bad text therefore leaves all 24 figures
    // alone, while a failure in the cost leaves three finished series on the page.
    void failedCalculationStaysEdited_data()
    {
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("point-as-separator")
            << QStringList {"0.8", "10", "20", "5", "20"}
            << QStringLiteral("'0.8' n'est pas une valeur en virgule flottante correcte.") << noFigures;
        QTest::newRow("both-separators") << QStringList {"1,.5", "10", "20", "5", "20"}
                                         << QStringLiteral("'1,.5' n'est pas une valeur en virgule flottante correcte.")
                                         << noFigures;
        // The pack size must be a whole number, so even a correct comma is refused, with the
        // message for integers.
        QTest::newRow("decimal-pack-size")
            << QStringList {"0,8", "10", "12,5", "5", "20"}
            << QStringLiteral("'12,5' n'est pas une valeur entière correcte.") << noFigures;
        QTest::newRow("emptied-nicotine")
            << QStringList {"", "10", "20", "5", "20"}
            << QStringLiteral("'' n'est pas une valeur en virgule flottante correcte.") << noFigures;
        // The last input is the bad one and still no figure appears, so no series is written
        // before all the conversions have passed.
        QTest::newRow("emptied-cigarettes-per-day")
            << QStringList {"0,8", "10", "20", "5", ""} << QStringLiteral("'' n'est pas une valeur entière correcte.")
            << noFigures;
        // "1.0" and "5.5" are both wrong; the error names the first in input order, and there is
        // one error box, not two.
        QTest::newRow("first-bad-text-named")
            << QStringList {"0,8", "1.0", "20", "5.5", "20"}
            << QStringLiteral("'1.0' n'est pas une valeur en virgule flottante correcte.") << noFigures;
        // What a failure in the cost leaves behind: the three series before it complete, and the
        // six costs still "0".
        const QStringList threeSeries = figures(
            {"16", "112", "496", "5952", "119040", "357120"}, {"200", "1400", "6200", "74400", "1488000", "4464000"},
            {"20", "140", "620", "7440", "148800", "446400"}, ConsumptionPageDriver::zeros(6));
        QTest::newRow("zero-pack-size") << QStringList {"0,8", "10", "0", "5", "20"}
                                        << QStringLiteral("Division par zéro en virgule flottante.") << threeSeries;
        // 0 / 0 is an invalid operation and has its own message, unlike 5 / 0 in the row above.
        QTest::newRow("zero-pack-size-and-price")
            << QStringList {"0,8", "10", "0", "0", "20"} << QStringLiteral("Opération en virgule flottante incorrecte.")
            << threeSeries;
        // Price over pack size is computed before the cigarettes come in: 5 / 0 is a division by
        // zero. Multiplying first would give 0 / 0 and the other message. The three finished
        // series are all zero, as nothing is smoked.
        QTest::newRow("zero-pack-size-none-smoked")
            << QStringList {"0,8", "10", "0", "5", "0"} << QStringLiteral("Division par zéro en virgule flottante.")
            << noFigures;
        QTest::newRow("only-nicotine-changed")
            << QStringList {"1", "0", "0", "0", "0"} << QStringLiteral("Opération en virgule flottante incorrecte.")
            << noFigures;
        // 308 nines are nearly 1e308, which a double still holds (its limit is about 1.8e308), so
        // the conversion passes. Times 20 cigarettes it overflows in the first series.
        QTest::newRow("overflow") << QStringList {QStringLiteral("9").repeated(308), "10", "20", "5", "20"}
                                  << QStringLiteral("Débordement en virgule flottante.") << noFigures;
    }

    // A failure must leave the page in Edited: inputs writable, btnCalculer enabled, focus
    // unmoved. The test then fails a second time and finally succeeds, to show that an error
    // leaves nothing behind that blocks the next calculation.
    void failedCalculationStaysEdited()
    {
        QFETCH(QStringList, inputs);
        QFETCH(QString, error);
        QFETCH(QStringList, expected);
        startWindow();
        const ConsumptionPageDriver p = page();
        p.typeAll(inputs);
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus, Qt::Key_Return);
        // Compared at once, without retrying, since Enter acts during the key press. Exactly one
        // error is expected.
        QCOMPARE(takeErrors(), QStringList {error});
        QCOMPARE(p.outputTexts(), expected);
        QCOMPARE(p.inputTexts(), inputs);
        QCOMPARE(p.inputsReadOnly(), QList<bool>(5, false));
        QCOMPARE(p.buttonsEnabled(), (QList<bool> {true, false, false, true}));
        QCOMPARE(QApplication::focusWidget(), focus);

        // Pressing again reports the same error; nothing else moves.
        p.click(p.ui().btnCalculer);
        QCOMPARE(takeErrors(), QStringList {error});
        QCOMPARE(p.outputTexts(), expected);
        // The mouse click gave the button the focus, and a failure leaves it there; a success
        // would have moved it to the first input.
        QCOMPARE(QApplication::focusWidget(), p.ui().btnCalculer);

        // The user corrects the inputs and computes again.
        p.typeAll({"0,8", "10", "20", "5", "20"});
        QCOMPARE(p.buttonsEnabled(), (QList<bool> {true, false, false, true}));
        p.click(p.ui().btnCalculer);
        QCOMPARE(takeErrors(), QStringList());
        // Entries 18 to 23 are the cost, the series that the failed attempts could not fill.
        QCOMPARE(p.outputTexts().mid(18), (QStringList {"5", "35", "155", "1825", "36500", "109500"}));
        QCOMPARE(p.buttonsEnabled(), (QList<bool> {false, true, true, true}));
    }

    // Both failures happen in the cost, so each one rewrites the first three series. The second
    // run smokes 1 cigarette instead of 20, which makes old and new figures differ: nicotine per
    // day goes from 16 to 0,8.
    void laterFailureOverwritesOnlyItsSeries()
    {
        // A second failure writes the series it completed over the first one's.
        startWindow();
        const ConsumptionPageDriver p = page();
        p.typeAll({"0,8", "10", "0", "5", "20"});
        p.click(p.ui().btnCalculer);
        QCOMPARE(takeErrors(), QStringList {QStringLiteral("Division par zéro en virgule flottante.")});
        p.typeAll({"0,8", "10", "0", "5", "1"});
        p.click(p.ui().btnCalculer);
        QCOMPARE(takeErrors(), QStringList {QStringLiteral("Division par zéro en virgule flottante.")});
        // One cigarette at 0,8 gives 0,8, 5,6, 24,8, 297,6, 5952 and 17856. The cost was reached
        // in neither run and still shows its zeros.
        QCOMPARE(p.outputTexts(),
                 figures({"0,8", "5,6", "24,8", "297,6", "5952", "17856"},
                         {"10", "70", "310", "3720", "74400", "223200"}, {"1", "7", "31", "372", "7440", "22320"},
                         ConsumptionPageDriver::zeros(6)));
        // A conversion error then leaves every figure as it was.
        p.typeInto(0, QStringLiteral("x0.8"));
        p.click(p.ui().btnCalculer);
        // The message quotes '0.8' although "x0.8" was typed: the letter did not get into the box.
        // The point did, and fails the conversion.
        QCOMPARE(takeErrors(),
                 QStringList {QStringLiteral("'0.8' n'est pas une valeur en virgule flottante correcte.")});
        // This "0,8" is the figure of the previous run, not the input text "0.8".
        QCOMPARE(p.outputTexts().first(), QStringLiteral("0,8"));
    }

    // An overflow shows the figures in whole series of six, in the order nicotine, tar,
    // cigarettes, cost: the series completed before it, and no figure of the series it
    // stopped; the others keep what they showed (here, the figures of a calculation that
    // stopped at the cost).
    void overflowShowsWholeSeriesOnly_data()
    {
        const QString huge = QStringLiteral("9").repeated(308);
        // The amounts for 1 a day. With one cigarette of 1 tar, the tar and the cigarette series
        // are equal, so the cost row uses this list twice.
        const QStringList perDayOfOne = {"1", "7", "31", "372", "7440", "22320"};
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<int>("seriesShown");
        QTest::addColumn<QStringList>("shownSeries");
        // With one cigarette the first figure, about 1e308, still fits, and the second, 7 times
        // that, overflows. Not even the first may then appear, so no series is shown.
        QTest::newRow("in the nicotine") << QStringList {huge, "1", "20", "5", "1"} << 0 << QStringList();
        QTest::newRow("in the tar") << QStringList {"0,1", huge, "20", "5", "1"} << 1
                                    << QStringList {"0,1", "0,7", "3,1", "37,2", "744", "2232"};
        // The price over 20 is about 5e306, and 31 days of it, about 1.55e308, still fit in a
        // double; 365 days do not. The cost thus stops in mid-series and none of its figures is
        // written.
        QTest::newRow("in the cost") << QStringList {"0,1", "1", "20", huge, "1"} << 3
                                     << (QStringList {"0,1", "0,7", "3,1", "37,2", "744", "2232"} + perDayOfOne
                                         + perDayOfOne);
    }

    void overflowShowsWholeSeriesOnly()
    {
        QFETCH(QStringList, inputs);
        QFETCH(int, seriesShown);
        QFETCH(QStringList, shownSeries);
        startWindow();
        const ConsumptionPageDriver p = page();
        // A zero pack size fills three series and leaves the inputs writable. A successful
        // calculation would lock them, and the second set of inputs could not be typed.
        p.typeAll({"0,8", "10", "0", "5", "20"});
        p.click(p.ui().btnCalculer);
        QCOMPARE(takeErrors(), QStringList {QStringLiteral("Division par zéro en virgule flottante.")});
        const QStringList before = p.outputTexts();
        p.typeAll(inputs);
        p.click(p.ui().btnCalculer);
        QCOMPARE(takeErrors(), QStringList {QStringLiteral("Débordement en virgule flottante.")});
        // The new series followed by the old figures from there on. For the tar, seriesShown is 1:
        // six new texts, then before.mid(6), which holds the other 18.
        QCOMPARE(p.outputTexts(), shownSeries + before.mid(6 * seriesShown));
    }

    // Tries digits, Backspace and Delete in each input of a computed page. Home puts the cursor
    // before the text, so that Delete has a character it could remove.
    void computedRefusesEveryChange()
    {
        startWindow();
        const ConsumptionPageDriver p = page();
        p.typeAll({"0,8", "10", "20", "5", "20"});
        p.click(p.ui().btnCalculer);
        const QStringList shown = p.outputTexts();
        for (int i = 0; i < NombreSaisies; ++i) {
            QLineEdit *box = p.input(i);
            p.tabTo(box);
            QTest::keyClicks(box, QStringLiteral("123"));
            QTest::keyClick(box, Qt::Key_Backspace);
            QTest::keyClick(box, Qt::Key_Home);
            QTest::keyClick(box, Qt::Key_Delete);
        }
        QCOMPARE(p.inputTexts(), (QStringList {"0,8", "10", "20", "5", "20"}));
        QCOMPARE(p.outputTexts(), shown);
        QCOMPARE(p.buttonsEnabled(), (QList<bool> {false, true, true, true}));
        // Enter presses nothing: "&Calculer" is disabled.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // takeShown() counts dialogs of any kind, so this also rules out an error box.
        QCOMPARE(takeShown().size(), 0);
        QCOMPARE(p.buttonsEnabled(), (QList<bool> {false, true, true, true}));
    }

    // calculerChanges lists the states btnCalculer passes through during the reset. Several inputs
    // change in most rows, but the button changes state once each way, so the list stays at two
    // entries.
    void effacer_data()
    {
        QTest::addColumn<QStringList>("inputs");
        QTest::addColumn<QString>("press");
        QTest::addColumn<QList<bool>>("calculerChanges");
        // Resetting a changed input enables "&Calculer" for a moment; it ends disabled.
        QTest::newRow("mouse") << QStringList {"0,8", "10", "20", "4,35", "20"} << QStringLiteral("mouse")
                               << QList<bool> {true, false};
        QTest::newRow("alt-e") << QStringList {"0,8", "10", "20", "4,35", "20"} << QStringLiteral("alt-e")
                               << QList<bool> {true, false};
        QTest::newRow("enter-on-the-button")
            << QStringList {"0,8", "10", "20", "4,35", "20"} << QStringLiteral("enter") << QList<bool> {true, false};
        // Inputs that already show "0" fire no change; the pack size does.
        QTest::newRow("inputs-already-zero")
            << QStringList {"0", "0", "20", "0", "0"} << QStringLiteral("mouse") << QList<bool> {true, false};
    }

    void effacer()
    {
        QFETCH(QStringList, inputs);
        QFETCH(QString, press);
        QFETCH(QList<bool>, calculerChanges);
        startWindow();
        const ConsumptionPageDriver p = page();
        p.typeAll(inputs);
        p.click(p.ui().btnCalculer);
        QCOMPARE(p.buttonsEnabled(), (QList<bool> {false, true, true, true}));

        // Created after the calculation, so that the changes made by typing and computing are left
        // out.
        EnabledRecorder calculer(p.ui().btnCalculer);
        if (press == "mouse") {
            p.click(p.ui().btnEffacer);
        } else if (press == "alt-e") {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_E, Qt::AltModifier);
        } else if (press == "enter") {
            p.ui().btnEffacer->setFocus(Qt::TabFocusReason);
            QTest::keyClick(p.ui().btnEffacer, Qt::Key_Return);
        }
        // Alt+E clicks after a short delay, hence the retry; verifyEmpty() compares without
        // waiting and must come after it.
        QTRY_COMPARE(p.inputTexts(), ConsumptionPageDriver::zeros(5));
        verifyEmpty();
        QCOMPARE(calculer.changes, calculerChanges);
        // The reset asks for no confirmation.
        QCOMPARE(takeShown().size(), 0);

        // Back in Empty: the next change leads to Edited again.
        QTest::keyClicks(p.ui().edNicotinePC, QStringLiteral("2"));
        QCOMPARE(p.ui().edNicotinePC->text(), QStringLiteral("2"));
        QCOMPARE(p.buttonsEnabled(), (QList<bool> {true, false, false, true}));
    }

    void programChangeEnablesCalculer_data()
    {
        QTest::addColumn<int>("input");
        for (int i = 0; i < NombreSaisies; ++i)
            QTest::addRow("input-%d", i + 1) << i;
    }

    // Setting a text from the program counts as an edit here, just like typing, because the page
    // reacts to the text changing and not to the key.
    void programChangeEnablesCalculer()
    {
        QFETCH(int, input);
        startWindow();
        const ConsumptionPageDriver p = page();
        QLineEdit *box = p.input(input);
        // The program setting the text the box already holds changes nothing.
        box->setText(QStringLiteral("0"));
        QCOMPARE(p.buttonsEnabled(), (QList<bool> {false, false, false, true}));
        // A new text set by the program is a change.
        box->setText(QStringLiteral("7"));
        QCOMPARE(p.buttonsEnabled(), (QList<bool> {true, false, false, true}));
    }

    // Each key that changes an input's text enables "&Calculer"; a key that leaves the text
    // as it was ("0" typed or pasted over the selected "0") is no change and enables nothing.
    void typingEnablesCalculer_data()
    {
        QTest::addColumn<int>("input");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("changed");
        // Six rows per input. A lone comma or point and an emptied box count as changes although
        // none of them is a number: validity is judged at the calculation, not while typing.
        for (int i = 0; i < NombreSaisies; ++i) {
            QTest::addRow("input-%d-digit", i + 1) << i << QStringLiteral("5") << QStringLiteral("5") << true;
            QTest::addRow("input-%d-comma", i + 1) << i << QStringLiteral(",") << QStringLiteral(",") << true;
            QTest::addRow("input-%d-point", i + 1) << i << QStringLiteral(".") << QStringLiteral(".") << true;
            QTest::addRow("input-%d-backspace", i + 1) << i << QStringLiteral("<Backspace>") << QString() << true;
            QTest::addRow("input-%d-zero-over-selected-zero", i + 1)
                << i << QStringLiteral("0") << QStringLiteral("0") << false;
            QTest::addRow("input-%d-paste-zero-over-selected-zero", i + 1)
                << i << QStringLiteral("<Paste>") << QStringLiteral("0") << false;
        }
    }

    void typingEnablesCalculer()
    {
        QFETCH(int, input);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(bool, changed);
        startWindow();
        const ConsumptionPageDriver p = page();
        QLineEdit *box = p.input(input);
        p.tabTo(box);
        // The rows depend on this selection. Without it, typing "0" would give "00", which is a
        // change.
        QCOMPARE(box->selectedText(), QStringLiteral("0"));
        if (keys == "<Backspace>") {
            QTest::keyClick(box, Qt::Key_Backspace);
        } else if (keys == "<Paste>") {
            // Through the context menu, the one paste the key filter lets through.
            QGuiApplication::clipboard()->setText(QStringLiteral("0"));
            // Calls the box directly, so no key event is involved. Pasting "0" over the selected
            // "0" leaves the text equal.
            box->paste();
        } else {
            QTest::keyClicks(box, keys);
        }
        QCOMPARE(box->text(), text);
        // The expected state of btnCalculer is the row's own flag; the other buttons stay as in
        // Empty.
        QCOMPARE(p.buttonsEnabled(), (QList<bool> {changed, false, false, true}));
        if (changed)
            return;
        // The next real change is reported.
        QTest::keyClicks(box, QStringLiteral("5"));
        // The "0" just typed or pasted is no longer selected, so the digit lands after it.
        QCOMPARE(box->text(), QStringLiteral("05"));
        QCOMPARE(p.buttonsEnabled(), (QList<bool> {true, false, false, true}));
    }

    void escapeAsksTheQuitQuestion_data()
    {
        QTest::addColumn<bool>("computed");
        QTest::newRow("edited") << false;
        QTest::newRow("computed") << true;
    }

    // Escape must ask before quitting in Edited as in Computed, and answering no must leave the
    // page as it was.
    void escapeAsksTheQuitQuestion()
    {
        QFETCH(bool, computed);
        startWindow();
        const ConsumptionPageDriver p = page();
        p.typeAll({"0,8", "10", "20", "5", "20"});
        if (computed)
            p.click(p.ui().btnCalculer);
        const QStringList before = p.inputTexts() + p.outputTexts();
        p.tabTo(p.input(3));
        // Set before the key press, because the question is answered from this script while the
        // key is being handled.
        dialogScript().answers = {DialogButton::Non};
        QTest::keyClick(p.input(3), Qt::Key_Escape);
        const QList<ShownDialog> shown = takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].text, QStringLiteral("Voulez-vous vraiment quitter le programme ?"));
        QVERIFY(window()->isVisible());
        // Inputs and figures are compared together with the copy taken before Escape, so the key
        // has neither reset nor recomputed anything.
        QCOMPARE(p.inputTexts() + p.outputTexts(), before);
    }
};

VOLUTRIX_GUI_TEST_MAIN(TestConsumptionPage)
#include "tst_consumptionpage.moc"
