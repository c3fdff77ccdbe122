// The slider's arithmetic: steps that land on the tens (halves to even), the value of a
// dragged thumb, and where the thumb of a value is drawn.
#include "core/followup/sliderrules.h"

#include <QTest>

// Checks the slider functions with tables of inputs and expected results: steps by ten, limiting
// to 0 to 100, and the conversion between a pixel offset on the track and a value. Each function
// is called directly and no state is kept between calls. The last test joins the two conversions,
// sweeping whole tracks to show that no value is skipped and that a value survives the trip to an
// offset and back.
class TestScaleStep : public QObject
{
    Q_OBJECT

private slots:
    void steps_data()
    {
        // A step first rounds the value to a ten, then moves ten from there and holds the result
        // within 0 to 100.
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("up");
        QTest::addColumn<int>("down");
        QTest::newRow("0") << 0 << 10 << 0;
        QTest::newRow("4 rounds down") << 4 << 10 << 0;
        QTest::newRow("5 is half: to even 0") << 5 << 10 << 0;
        // 6 rounds to 10, so up gives 20 and down gives 0.
        QTest::newRow("6 rounds up") << 6 << 20 << 0;
        QTest::newRow("10") << 10 << 20 << 0;
        QTest::newRow("13") << 13 << 20 << 0;
        QTest::newRow("15 is half: to even 2") << 15 << 30 << 10;
        // 2.5 tens round to the even 2, so 25 steps from 20, to 30 or 10. 15 also rounds to 20 and
        // has the same results.
        QTest::newRow("25 is half: to even 2") << 25 << 30 << 10;
        QTest::newRow("35 is half: to even 4") << 35 << 50 << 30;
        QTest::newRow("45 is half: to even 4") << 45 << 50 << 30;
        QTest::newRow("50") << 50 << 60 << 40;
        QTest::newRow("55 is half: to even 6") << 55 << 70 << 50;
        QTest::newRow("85 is half: to even 8") << 85 << 90 << 70;
        QTest::newRow("90") << 90 << 100 << 80;
        QTest::newRow("94") << 94 << 100 << 80;
        // 9.5 tens round to 100. Up is held at 100 and down gives 90, where 94 rounds to 90 and
        // goes down to 80.
        QTest::newRow("95 is half: to even 10") << 95 << 100 << 90;
        QTest::newRow("99") << 99 << 100 << 90;
        QTest::newRow("100") << 100 << 100 << 90;
    }

    void steps()
    {
        QFETCH(int, value);
        QFETCH(int, up);
        QFETCH(int, down);
        QCOMPARE(SliderStepUp(value), up);
        QCOMPARE(SliderStepDown(value), down);
    }

    void held_data()
    {
        QTest::addColumn<long long>("value");
        QTest::addColumn<int>("held");
        QTest::newRow("inside") << 42LL << 42;
        QTest::newRow("below") << -1LL << 0;
        QTest::newRow("above") << 101LL << 100;
        QTest::newRow("bottom") << 0LL << 0;
        // The low 32 bits of this number are zero, so narrowing it to int before limiting would
        // give 0 instead of 100.
        QTest::newRow("huge") << (1LL << 40) << 100;
    }

    void held()
    {
        QFETCH(long long, value);
        QFETCH(int, held);
        QCOMPARE(SliderHeld(value), held);
    }

    void valueAtOffset_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("value");
        QTest::newRow("start") << 0 << 200 << 0;
        QTest::newRow("half of one: to even 0") << 1 << 200 << 0;
        // 3 * 100 / 200 is 1.5, a tie that goes to the even 2; offset 5 gives 2.5 and also ends at
        // 2.
        QTest::newRow("one and a half: to even 2") << 3 << 200 << 2;
        QTest::newRow("two and a half: to even 2") << 5 << 200 << 2;
        QTest::newRow("three and a half: to even 4") << 7 << 200 << 4;
        QTest::newRow("middle") << 100 << 200 << 50;
        QTest::newRow("end") << 200 << 200 << 100;
        QTest::newRow("before the track") << -30 << 200 << 0;
        QTest::newRow("past the track") << 260 << 200 << 100;
        // 1 * 100 / 150 is about 0.67, which rounds to 1; offset 2 gives about 1.33, also 1.
        QTest::newRow("short track, a third") << 1 << 150 << 1;
        QTest::newRow("short track, two thirds") << 2 << 150 << 1;
        QTest::newRow("short track, middle") << 75 << 150 << 50;
        // A track of length 0 must give 0 without dividing by the length.
        QTest::newRow("no track") << 5 << 0 << 0;
    }

    void valueAtOffset()
    {
        QFETCH(int, offset);
        QFETCH(int, length);
        QFETCH(int, value);
        QCOMPARE(SliderValueAtOffset(offset, length), value);
    }

    void everyWholeValueCanBeReachedByDragging_data()
    {
        QTest::addColumn<int>("length");
        QTest::newRow("the scale's track") << 200;
        // At 100 each pixel is one value; a shorter track has too few offsets for all 101 values.
        QTest::newRow("just long enough") << 100;
        QTest::newRow("odd length") << 137;
    }

    void everyWholeValueCanBeReachedByDragging()
    {
        QFETCH(int, length);
        QSet<int> reached;
        // Both ends count: offset 0 gives 0 and the offset equal to the length gives 100.
        for (int offset = 0; offset <= length; ++offset)
            reached.insert(SliderValueAtOffset(offset, length));
        // On 137 pixels, value 1 lies at 1.37. Offset 1 gives 0.73 and offset 2 gives 1.46, and
        // both round back to 1.
        QCOMPARE(reached.size(), 101);
        // And the thumb drawn for a value gives that value back when grabbed there.
        for (int value = SliderMinimum; value <= SliderMaximum; ++value)
            QCOMPARE(SliderValueAtOffset(SliderOffsetOfValue(value, length), length), value);
    }
};

QTEST_GUILESS_MAIN(TestScaleStep)
#include "tst_scalestep.moc"
