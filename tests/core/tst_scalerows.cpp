// The four follow-up scales without their window: the slider and the spin control of
// each row kept together, one arrow click late; the value texts; the two buttons.
#include "core/followup/scalerows.h"
#include "core/numbers/numbertexts.h"

#include <QTest>

// Drives ScaleRows with user actions and compares the slider value, spin position, value text and
// button states they leave. Many tests script a row through play, whose short action strings
// double as test data; others call the setters directly and record events through the
// sliderChangeRaised callback. Within an arrow click the slider first takes the current spin
// position and then the spin moves, which explains most of the expected pairs. No ScaleRows is
// shared between tests, but the separators are program-wide, so init sets them again each time.
Q_DECLARE_METATYPE(Separators)

namespace {

// Plays a list of user actions on one row: "+" and "-" are arrow clicks (">" and "<"),
// "+50" fifty of them, "=V" moves the slider to V (a drag, a key or a click on the track).
void play(ScaleRows &rows, int row, const QString &actions)
{
    // An empty script plays nothing, so the rows with "" as their "before" start from a fresh
    // ScaleRows.
    for (const QString &action : actions.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (action.startsWith(QLatin1Char('='))) {
            rows.setSliderValue(row, action.mid(1).toInt());
            continue;
        }
        // A sign other than "+" counts as "-", and a bare sign is one click. The clicks are sent
        // one by one because the slider follows each of them: "+50" from the start ends with the
        // slider at 49 and the spin at 50.
        const int step = action.startsWith(QLatin1Char('+')) ? 1 : -1;
        const int count = action.size() > 1 ? action.mid(1).toInt() : 1;
        for (int i = 0; i < count; ++i)
            rows.clickArrow(row, step);
    }
}

} // namespace

// Qt Test runs each private slot as a test and feeds a slot the rows built by the slot of the same
// name ending in _data.
class TestScaleRows : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test and each data row, so the decimal point set by one valueText row
    // cannot leak into tests that expect "2,5".
    void init() { SetSeparators({QLatin1Char(','), QLatin1Char(' ')}); }

    void startState()
    {
        const ScaleRows rows;
        for (int row = 0; row < ScaleRows::RowCount; ++row) {
            QCOMPARE(rows.sliderValue(row), 0);
            QCOMPARE(rows.spinPosition(row), qint16(0));
            // Until showValues runs, a label is empty rather than "0".
            QCOMPARE(rows.valueText(row), QString());
        }
        QVERIFY(!rows.afficherValeursEnabled());
        QVERIFY(!rows.initialiserEchellesEnabled());
    }

    // The slider shows the spin position from before the latest arrow click.
    void arrowsAndSlider_data()
    {
        // The columns are the script that prepares the row, the click under test, and the slider
        // and spin expected after it.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("click");
        QTest::addColumn<int>("slider");
        QTest::addColumn<int>("spin");
        QTest::newRow("after a reset, > leaves the thumb") << ""
                                                           << "+" << 0 << 1;
        QTest::newRow("s0 p1, > moves it one hundredth right") << "+"
                                                               << "+" << 1 << 2;
        // Fifty clicks leave slider 49 and spin 50. The "<" click first hands 50 to the slider,
        // which moves right, and then lowers the spin to 49.
        QTest::newRow("s49 p50, < moves it right (one late)") << "+50"
                                                              << "-" << 50 << 49;
        QTest::newRow("s50 p49, < moves it left") << "+50 -"
                                                  << "-" << 49 << 48;
        QTest::newRow("after a drag to 50, > leaves it") << "=50"
                                                         << "+" << 50 << 51;
        QTest::newRow("after a drag to 50, < leaves it") << "=50"
                                                         << "-" << 50 << 49;
        QTest::newRow("a run of 100 > from the start") << "+99"
                                                       << "+" << 99 << 100;
        // After "+100" the slider is at 99 and the spin at its limit. One more click gives the
        // slider 100, while the spin stays held at 100.
        QTest::newRow("> at the top catches up") << "+100"
                                                 << "+" << 100 << 100;
        QTest::newRow("< at the bottom") << ""
                                         << "-" << 0 << 0;
        QTest::newRow("< at the bottom after a drag to 0") << "=30 =0"
                                                           << "-" << 0 << 0;
        // The drag sets both to 1. The first "<" leaves the slider at 1 and lowers the spin to 0;
        // the second brings the slider down to 0 and the spin is held there.
        QTest::newRow("< from s1 p0 catches down at 0") << "=1 -"
                                                        << "-" << 0 << 0;
        QTest::newRow("drag to 100 then >") << "=100"
                                            << "+" << 100 << 100;
        // Ten clicks leave slider 9 and spin 10, but the drag sets both to 75, so nothing of the
        // run remains to catch up.
        QTest::newRow("drag over a run: the drag wins") << "+10 =75"
                                                        << "+" << 75 << 76;
    }

    void arrowsAndSlider()
    {
        QFETCH(QString, before);
        QFETCH(QString, click);
        QFETCH(int, slider);
        QFETCH(int, spin);
        ScaleRows rows;
        play(rows, 1, before);
        play(rows, 1, click);
        QCOMPARE(rows.sliderValue(1), slider);
        QCOMPARE(rows.spinPosition(1), qint16(spin));
        // Both buttons must be on after any arrow click, even one that moves neither control, such
        // as "<" at the bottom.
        QVERIFY(rows.afficherValeursEnabled());
        QVERIFY(rows.initialiserEchellesEnabled());
        // The other rows are untouched.
        for (int other : {0, 2, 3}) {
            QCOMPARE(rows.sliderValue(other), 0);
            QCOMPARE(rows.spinPosition(other), qint16(0));
        }
    }

    void everySliderChangeIsCopiedToTheSpin_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("slider");
        QTest::newRow("inside") << 37 << 37;
        QTest::newRow("top") << 100 << 100;
        QTest::newRow("above the top") << 150 << 100;
        QTest::newRow("below the bottom") << -5 << 0;
        // The value must be limited before it is narrowed to the qint16 of the spin position, or
        // it would not end at 100.
        QTest::newRow("largest int") << std::numeric_limits<qint32>::max() << 100;
    }

    void everySliderChangeIsCopiedToTheSpin()
    {
        QFETCH(int, value);
        QFETCH(int, slider);
        ScaleRows rows;
        // Starting from 12 makes each value in the table a real change. From 0, the row with -5
        // would be held at 0 and raise no event, so it would prove nothing about the copy.
        rows.setSliderValue(3, 12);
        rows.setSliderValue(3, value);
        QCOMPARE(rows.sliderValue(3), slider);
        QCOMPARE(rows.spinPosition(3), qint16(slider));
    }

    void theSameValueRaisesNoEvent()
    {
        ScaleRows rows;
        QList<int> raised;
        rows.sliderChangeRaised = [&](int row) { raised << row; };
        rows.setSliderValue(0, 0);
        // The comparison with the old value must come after the limiting: -3 becomes 0, which is
        // no change.
        rows.setSliderValue(0, -3); // held at 0, its value already
        QVERIFY(raised.isEmpty());
        QVERIFY(!rows.afficherValeursEnabled());
        rows.setSliderValue(0, 40);
        rows.setSliderValue(0, 40);
        // Four calls give one event, from the step 0 to 40. The repeated 40 adds nothing.
        QCOMPARE(raised, QList<int> {0});
    }

    void theSpinPositionSetByTheProgramRaisesNothing()
    {
        ScaleRows rows;
        QList<int> raised;
        rows.sliderChangeRaised = [&](int row) { raised << row; };
        // Setting the spin directly bypasses the slider and the buttons. The slider would pick up
        // the 64 at the next arrow click.
        rows.setSpinPosition(2, 64);
        QCOMPARE(rows.spinPosition(2), qint16(64));
        QCOMPARE(rows.sliderValue(2), 0);
        QVERIFY(raised.isEmpty());
        QVERIFY(!rows.afficherValeursEnabled());
        QVERIFY(!rows.initialiserEchellesEnabled());
    }

    void theChangingEventRaisesTheSliderEventOnlyForANewValue()
    {
        ScaleRows rows;
        QList<int> raised;
        rows.sliderChangeRaised = [&](int row) { raised << row; };
        rows.clickArrow(0, +1); // s 0 takes p 0: no change event
        QVERIFY(raised.isEmpty());
        rows.clickArrow(0, +1); // s 0 takes p 1
        QCOMPARE(raised, QList<int> {0});
    }

    void holdingTheRightArrowForAHundredRepeats()
    {
        ScaleRows rows;
        play(rows, 0, QStringLiteral("+100"));
        QCOMPARE(rows.spinPosition(0), qint16(100));
        // The hundredth click hands over the spin position left by the ninety-ninth, so the slider
        // ends at 99.
        QCOMPARE(rows.sliderValue(0), 99);
    }

    void valueText_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<Separators>("separators");
        QTest::addColumn<QString>("text");
        // The first separator is the decimal mark. The second does not appear in these texts,
        // which go no higher than 10.
        const Separators french {QLatin1Char(','), QLatin1Char(' ')};
        const Separators english {QLatin1Char('.'), QLatin1Char(',')};
        QTest::newRow("0") << 0 << french << "0";
        QTest::newRow("1") << 1 << french << "0,1";
        QTest::newRow("25") << 25 << french << "2,5";
        QTest::newRow("33") << 33 << french << "3,3";
        // The text is the value divided by ten, and a whole result has no decimal part: 70 gives
        // "7", not "7,0".
        QTest::newRow("70") << 70 << french << "7";
        QTest::newRow("99") << 99 << french << "9,9";
        QTest::newRow("100") << 100 << french << "10";
        QTest::newRow("25 with a decimal point") << 25 << english << "2.5";
    }

    void valueText()
    {
        QFETCH(int, value);
        QFETCH(Separators, separators);
        QFETCH(QString, text);
        // Replaces the separators chosen by init, so it must come before ValueText is called.
        SetSeparators(separators);
        QCOMPARE(ScaleRows::ValueText(value), text);
    }

    void afficherValeursWritesTheFourValues()
    {
        ScaleRows rows;
        rows.setSliderValue(0, 25);
        rows.setSliderValue(1, 100);
        rows.setSliderValue(3, 1);
        rows.showValues();
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments. Row 2 was not moved and still gets a "0".
        QCOMPARE((QStringList {rows.valueText(0), rows.valueText(1), rows.valueText(2), rows.valueText(3)}),
                 (QStringList {"2,5", "10", "0", "0,1"}));
        QVERIFY(!rows.afficherValeursEnabled());
        QVERIFY(rows.initialiserEchellesEnabled()); // keeps its state
    }

    void afficherValeursAtTheStartWritesZeros()
    {
        ScaleRows rows;
        rows.showValues();
        for (int row = 0; row < ScaleRows::RowCount; ++row)
            QCOMPARE(rows.valueText(row), QStringLiteral("0"));
        QVERIFY(!rows.afficherValeursEnabled());
        // Showing the values does not enable the reset button; it leaves that button as it was,
        // here off.
        QVERIFY(!rows.initialiserEchellesEnabled());
    }

    void aLabelShowsTheValueOfTheLastAfficherValeurs()
    {
        ScaleRows rows;
        rows.setSliderValue(2, 40);
        rows.showValues();
        rows.setSliderValue(2, 63);
        // From 63 the three clicks leave the slider at 64 after the second and 65 after the third,
        // with the spin at 66. The label reads the slider, hence "6,5" below.
        play(rows, 2, QStringLiteral("+3"));
        // Still the text of 40, since moving a row does not touch its label.
        QCOMPARE(rows.valueText(2), QStringLiteral("4"));
        QVERIFY(rows.afficherValeursEnabled());
        rows.showValues();
        QCOMPARE(rows.valueText(2), QStringLiteral("6,5"));
    }

    void initialiserEchellesResetsEverything()
    {
        ScaleRows rows;
        play(rows, 0, QStringLiteral("+")); // s 0, p 1
        play(rows, 1, QStringLiteral("=80"));
        // Five clicks up leave slider 4 and spin 5; two down give 5 and 4, then 4 and 3. The
        // slider is off 0, so the reset must raise an event for this row.
        play(rows, 3, QStringLiteral("+5 -2"));
        rows.showValues();
        // The callback is set after the preparation, so the list holds the events of the reset
        // alone.
        QList<int> raised;
        rows.sliderChangeRaised = [&](int row) {
            raised << row;
            // Each nested change event enables both buttons again...
        };
        // Row 0 has slider 0 but spin 1. It raises no event, so the copy from slider to spin
        // cannot clear it and the reset must set the spin itself.
        rows.resetScales();
        // ... the rows not at 0 raised their change event, in row order ...
        QCOMPARE(raised, (QList<int> {1, 3}));
        for (int row = 0; row < ScaleRows::RowCount; ++row) {
            QCOMPARE(rows.sliderValue(row), 0);
            QCOMPARE(rows.spinPosition(row), qint16(0)); // row 1 too, though its slider was at 0
            QCOMPARE(rows.valueText(row), QString());
        }
        // ... and the two disabling steps come last.
        QVERIFY(!rows.afficherValeursEnabled());
        QVERIFY(!rows.initialiserEchellesEnabled());
    }

    void theNestedEventsEnableTheButtonsDuringTheReset()
    {
        ScaleRows rows;
        rows.setSliderValue(2, 50);
        rows.showValues(); // "&Afficher valeurs" off, "&Initialiser" on
        QList<QPair<bool, bool>> seen;
        // The callback sees the button states as they are when the event is raised, before the
        // event's own enabling step.
        rows.sliderChangeRaised = [&](int) {
            seen << qMakePair(rows.afficherValeursEnabled(), rows.initialiserEchellesEnabled());
        };
        rows.resetScales();
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0], qMakePair(false, true)); // before the handler of the event...
        QVERIFY(!rows.afficherValeursEnabled()); // ...which enabled both, undone at the end
    }

    // Both buttons, event by event.
    void buttonRules_data()
    {
        // Events are play actions on row 0, plus "A" for showValues and "I" for resetScales.
        QTest::addColumn<QString>("events");
        QTest::addColumn<bool>("afficher");
        QTest::addColumn<bool>("initialiser");
        QTest::newRow("start") << "" << false << false;
        QTest::newRow("slider change") << "=20" << true << true;
        QTest::newRow("arrow click that leaves the thumb") << "+" << true << true;
        // The click enables both buttons although slider and spin stay at 0, unlike a slider move
        // to its present value, which changes nothing.
        QTest::newRow("arrow click at 0") << "-" << true << true;
        QTest::newRow("afficher") << "=20 A" << false << true;
        QTest::newRow("afficher at start") << "A" << false << false;
        QTest::newRow("afficher then move") << "=20 A =30" << true << true;
        // After the drag the slider and spin are both 20, so this click leaves the thumb in place
        // and still enables the button that "A" turned off.
        QTest::newRow("afficher then arrow") << "=20 A +" << true << true;
        QTest::newRow("initialiser") << "=20 I" << false << false;
        QTest::newRow("initialiser after afficher") << "=20 A I" << false << false;
        QTest::newRow("initialiser then arrow") << "=20 I +" << true << true;
        QTest::newRow("move to the same value") << "=0" << false << false;
    }

    void buttonRules()
    {
        QFETCH(QString, events);
        QFETCH(bool, afficher);
        QFETCH(bool, initialiser);
        ScaleRows rows;
        for (const QString &e : events.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (e == QLatin1String("A"))
                rows.showValues();
            else if (e == QLatin1String("I"))
                rows.resetScales();
            else
                play(rows, 0, e);
        }
        QCOMPARE(rows.afficherValeursEnabled(), afficher);
        QCOMPARE(rows.initialiserEchellesEnabled(), initialiser);
    }
};

// Runs without a GUI application, which ScaleRows does not need. The .moc file is included because
// a class with Q_OBJECT is declared in this .cpp.
QTEST_GUILESS_MAIN(TestScaleRows)
#include "tst_scalerows.moc"
