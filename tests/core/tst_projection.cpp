// The consumption projection: the 24 texts the consumption page shows for five inputs,
// and on failure the series completed before it together with the error.

#include "core/consumption/projection.h"
#include "core/numbers/arithmetic.h"
#include "core/numbers/numbertexts.h"
#include "core/product/errors.h"

#include <QTest>

#include <cfenv>

using ShownTexts = QList<QStringList>;

namespace {

// The first character is the decimal separator. The second does not appear in the results:
// 10949,99 is written without grouping.
const Separators French {QLatin1Char(','), QLatin1Char(' ')};
const Separators English {QLatin1Char('.'), QLatin1Char(',')};

// The messages have no final full stop. ErrorBoxText() adds it, as
// errorReachesTheCallerWithItsKind() checks.
const QString InvalidOperation = QStringLiteral("Opération en virgule flottante incorrecte");
const QString DivisionByZero = QStringLiteral("Division par zéro en virgule flottante");
const QString Overflow = QStringLiteral("Débordement en virgule flottante");

QString floatMessage(const QString &text)
{
    // The input is quoted as typed, which tells the reader which of the five was refused.
    return QLatin1Char('\'') + text + QStringLiteral("' n'est pas une valeur en virgule flottante correcte");
}

QString integerMessage(const QString &text)
{
    return QLatin1Char('\'') + text + QStringLiteral("' n'est pas une valeur entière correcte");
}

QStringList texts(const char *list)
{
    // Splitting at blanks works because the figures contain none. Six texts are expected, from one
    // day to 60 years.
    return QString::fromUtf8(list).split(QLatin1Char(' '));
}

// The texts of the series present, in the order the page writes them.
ShownTexts shownSeries(const TProjectionConsommation &projection)
{
    ShownTexts shown;
    // Stops at seriesCount(), since a series after the failure is absent and has no texts to ask
    // for.
    for (int series = 0; series < projection.seriesCount(); ++series) {
        const SeriesTexts &six = projection.texts(series);
        shown.append(QStringList(six.begin(), six.end()));
    }
    return shown;
}

// The series of the inputs "0,8", "10", "20", …, "20".
const QStringList Nicotine16 = texts("16 112 496 5952 119040 357120");
// The periods count 1, 7, 31, 372, 7440 and 22320 days: a month has 31 days, a year twelve such
// months. 10 mg for each of 20 cigarettes gives 200 a day and 200 × 372 = 74400 a year.
const QStringList Tar200 = texts("200 1400 6200 74400 1488000 4464000");
const QStringList Cigarettes20 = texts("20 140 620 7440 148800 446400");
const QStringList Zeros = texts("0 0 0 0 0 0");

} // namespace

// Most tests go through CalculeProjection() and look at the texts, the series reached and the
// error. The decimal separator and the floating-point environment are state shared by the whole
// process, so initTestCase() and init() set them, and a test that disturbs them relies on that or
// puts them back.
class TestProjection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void projection_data();
    void projection();
    void pointSeparator();
    void errorReachesTheCallerWithItsKind_data();
    void errorReachesTheCallerWithItsKind();
    void environmentIsSetAgainAfterAFailure();
    void staleFaultsAreNotReported();
    void figuresAreTheStoredDoubles();
    void convertedInputs();
    void countsAreSixtyFourBits_data();
    void countsAreSixtyFourBits();
};

void TestProjection::initTestCase()
{
    // Runs once, before the first test. A test that disturbs the environment has to set it again
    // itself.
    SetArithmeticEnvironment();
}

void TestProjection::init()
{
    // Qt Test calls this before each test function and each data row, so the point set by
    // pointSeparator() does not reach the tests after it.
    SetSeparators(French);
}

// One row: the five texts in input order, the series shown, and the error message (empty
// on success).
static void addProjectionRow(const char *name, const QStringList &inputs, const ShownTexts &series,
                             const QString &error = QString())
{
    QTest::newRow(name) << inputs << series << error;
}

void TestProjection::projection_data()
{
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<ShownTexts>("series");
    QTest::addColumn<QString>("error");

    // 5 / 20 is 0.25, which a double holds exactly, so cutting to the cent takes nothing away.
    addProjectionRow("exact price of 0,25 per cigarette", {"0,8", "10", "20", "5", "20"},
                     {Nicotine16, Tar200, Cigarettes20, texts("5 35 155 1825 36500 109500")});
    // 3 / 20 cannot be held exactly and ends just below 0.15. Ten cigarettes then cost a little
    // less than 1,50, and the amount is cut to the cent, not rounded: 1,49.
    addProjectionRow("price just below 0,15 loses a cent", {"0,6", "8", "20", "3,00", "10"},
                     {texts("6 42 186 2232 44640 133920"), texts("80 560 2480 29760 595200 1785600"),
                      texts("10 70 310 3720 74400 223200"), texts("1,49 10,49 46,49 547,49 10949,99 32849,99")});
    // A week costs 30,44 and not 7 × 4,34 = 30,38: each period starts from the uncut price of one
    // cigarette and is cut once, at its end.
    addProjectionRow("each period from the price of one cigarette", {"0,8", "10", "20", "4,35", "20"},
                     {Nicotine16, Tar200, Cigarettes20, texts("4,34 30,44 134,84 1587,74 31754,99 95264,99")});
    // 5,5 / 25 × 3 = 0,66 a day. A year is written 240,9 and 20 years 4818, without zeros to fill
    // the cents.
    addProjectionRow("no trailing zeros", {"0,1", "1", "25", "5,5", "3"},
                     {texts("0,3 2,1 9,3 111,6 2232 6696"), texts("3 21 93 1116 22320 66960"),
                      texts("3 21 93 1116 22320 66960"), texts("0,66 4,62 20,46 240,9 4818 14454")});
    addProjectionRow("all zero but the pack size", {"0", "0", "20", "0", "0"}, {Zeros, Zeros, Zeros, Zeros});
    // A negative count is accepted and carried through all four series; there is no range check on
    // the inputs.
    addProjectionRow("negative cigarettes per day", {"0,8", "10", "20", "5", "-5"},
                     {texts("-4 -28 -124 -1488 -29760 -89280"), texts("-50 -350 -1550 -18600 -372000 -1116000"),
                      texts("-5 -35 -155 -1860 -37200 -111600"), texts("-1,25 -8,75 -38,75 -456,25 -9125 -27375")});
    // Blanks around a number, a plus sign and the hexadecimal form are accepted. $14 is 20, so the
    // results are those of the first row.
    addProjectionRow("inputs with blanks and a hexadecimal pack size", {" 0,8 ", "10 ", "$14", "  5", "+20"},
                     {Nicotine16, Tar200, Cigarettes20, texts("5 35 155 1825 36500 109500")});

    // Pack size 0: the first three series are complete, the cost is absent.
    addProjectionRow("pack size 0, price 5", {"0,8", "10", "0", "5", "20"}, {Nicotine16, Tar200, Cigarettes20},
                     DivisionByZero);
    // 0 / 0 is an invalid operation, whereas 5 / 0 is a division by zero, so the price decides
    // which message appears.
    addProjectionRow("pack size 0, price 0", {"0,8", "10", "0", "0", "20"}, {Nicotine16, Tar200, Cigarettes20},
                     InvalidOperation);
    // The price of one cigarette is computed before it is multiplied, so smoking none does not
    // avoid the division.
    addProjectionRow("pack size 0, no cigarettes per day", {"0,8", "10", "0", "5", "0"}, {Zeros, Zeros, Zeros},
                     DivisionByZero);
    addProjectionRow("all five inputs 0", {"0", "0", "0", "0", "0"}, {Zeros, Zeros, Zeros}, InvalidOperation);

    // Conversion: no series, the first bad text in input order is named.
    addProjectionRow("0.8 with a decimal comma", {"0.8", "10", "20", "5", "20"}, {}, floatMessage("0.8"));
    // The tar and the pack size are both bad. The tar comes first, so its text is the one quoted.
    addProjectionRow("first bad text named", {"0,8", "abc", "x", "5", "20"}, {}, floatMessage("abc"));
    addProjectionRow("decimal pack size", {"0,8", "10", "20,5", "5", "20"}, {}, integerMessage("20,5"));
    // The currency sign makes the text invalid. The good pack size before it does not lead to any
    // series, because all inputs are converted before the first one is computed.
    addProjectionRow("bad price after a good pack size", {"0,8", "10", "20", "5 €", "20"}, {}, floatMessage("5 €"));
    addProjectionRow("empty cigarettes per day", {"0,8", "10", "20", "5", ""}, {}, integerMessage(""));
    // One more than the largest signed 32-bit number. The count is refused as a text, not wrapped
    // to a negative value.
    addProjectionRow("cigarettes per day beyond 32 bits", {"0,8", "10", "20", "5", "2147483648"}, {},
                     integerMessage("2147483648"));

    // Overflow: an input that overflows only when stored, then each step that stores.
    addProjectionRow("nicotine 1E999 overflows when stored", {"1E999", "10", "20", "5", "20"}, {}, Overflow);
    // A double ends near 1.8E308. The input fails before any calculation, so even the nicotine
    // series is missing.
    addProjectionRow("tar 1E999 overflows when stored", {"0,8", "1E999", "20", "5", "20"}, {}, Overflow);
    addProjectionRow("price 1E999 overflows when stored", {"0,8", "10", "20", "1E999", "20"}, {}, Overflow);
    // 1E308 itself fits in a double; the product with 20 cigarettes does not.
    addProjectionRow("nicotine per day overflows", {"1E308", "10", "20", "5", "20"}, {}, Overflow);
    addProjectionRow("tar per day overflows", {"0,8", "1E308", "20", "5", "20"}, {Nicotine16}, Overflow);
    // One day is 2E304 and 20 years 1.5E308, which still fits; 60 years would be 4.5E308. A series
    // that fails at its last period is left out as a whole.
    addProjectionRow("tar over 60 years overflows", {"0,8", "1E303", "20", "5", "20"}, {Nicotine16}, Overflow);
    addProjectionRow("cost per day overflows", {"0,8", "10", "1", "1E308", "20"}, {Nicotine16, Tar200, Cigarettes20},
                     Overflow);
    addProjectionRow("cost over 60 years overflows", {"0,8", "10", "1", "1E303", "20"},
                     {Nicotine16, Tar200, Cigarettes20}, Overflow);
}

void TestProjection::projection()
{
    QFETCH(QStringList, inputs);
    QFETCH(ShownTexts, series);
    QFETCH(QString, error);

    const TProjectionConsommation projection =
        CalculeProjection(inputs.at(0), inputs.at(1), inputs.at(2), inputs.at(3), inputs.at(4));
    QCOMPARE(shownSeries(projection), series);
    // The count, the message, succeeded() and the stored error are separate ways to ask about the
    // same result, so they are checked against one another.
    QCOMPARE(projection.seriesCount(), series.size());
    QCOMPARE(projection.errorMessage, error);
    QCOMPARE(projection.succeeded(), error.isEmpty());
    QCOMPARE(bool(projection.error), !error.isEmpty());
}

void TestProjection::pointSeparator()
{
    // Changes the separators for the process. init() sets the French ones again before the next
    // test.
    SetSeparators(English);
    const TProjectionConsommation projection = CalculeProjection(
        QStringLiteral("0.6"), QStringLiteral("8"), QStringLiteral("20"), QStringLiteral("3.00"), QStringLiteral("10"));
    QVERIFY(projection.succeeded());
    QCOMPARE(shownSeries(projection).last(), texts("1.49 10.49 46.49 547.49 10949.99 32849.99"));

    // The same input with a comma is now refused: the comma is not accepted as a second form of
    // the decimal separator.
    const TProjectionConsommation comma = CalculeProjection(
        QStringLiteral("0,6"), QStringLiteral("8"), QStringLiteral("20"), QStringLiteral("3"), QStringLiteral("10"));
    QCOMPARE(comma.seriesCount(), 0);
    QCOMPARE(comma.errorMessage, floatMessage(QStringLiteral("0,6")));
}

void TestProjection::errorReachesTheCallerWithItsKind_data()
{
    QTest::addColumn<QString>("perPack");
    QTest::addColumn<QString>("packPrice");
    QTest::addColumn<int>("kind"); // -1: a conversion error
    QTest::addColumn<QString>("shown");

    // The kind is stored as an int because the column holds ints, and -1 can then stand for an
    // error that has no FloatError kind.
    QTest::newRow("division by zero") << "0"
                                      << "5" << int(FloatError::Kind::DivisionByZero)
                                      << "Division par zéro en virgule flottante.";
    QTest::newRow("invalid operation") << "0"
                                       << "0" << int(FloatError::Kind::InvalidOperation)
                                       << "Opération en virgule flottante incorrecte.";
    QTest::newRow("overflow") << "20"
                              << "1E999" << int(FloatError::Kind::Overflow) << "Débordement en virgule flottante.";
    QTest::newRow("conversion") << "vingt"
                                << "5" << -1 << "'vingt' n'est pas une valeur entière correcte.";
}

void TestProjection::errorReachesTheCallerWithItsKind()
{
    QFETCH(QString, perPack);
    QFETCH(QString, packPrice);
    QFETCH(int, kind);
    QFETCH(QString, shown);

    const TProjectionConsommation projection =
        CalculeProjection(QStringLiteral("0,8"), QStringLiteral("10"), perPack, packPrice, QStringLiteral("20"));
    // -2 matches no row, so the comparison below fails if rethrowError() returns without throwing.
    int thrownKind = -2;
    QString boxText;
    try {
        // The projection keeps the error with its type, so the caller can catch it by class here
        // and does not have to read the message.
        projection.rethrowError();
    } catch (const FloatError &error) {
        thrownKind = int(error.kind());
        boxText = ErrorBoxText(error.message());
    } catch (const ConversionError &error) {
        thrownKind = -1;
        boxText = ErrorBoxText(error.message());
    }
    QCOMPARE(thrownKind, kind);
    QCOMPARE(boxText, shown);
}

void TestProjection::environmentIsSetAgainAfterAFailure()
{
    const TProjectionConsommation failed = CalculeProjection(
        QStringLiteral("0,8"), QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("5"), QStringLiteral("20"));
    QCOMPARE(failed.errorMessage, DivisionByZero);
    // The failure must leave neither a changed environment nor a raised flag behind, or the next
    // calculation could be blamed for it. The second projection below confirms this with good
    // inputs.
    QVERIFY(ArithmeticEnvironmentIsSet());
    QCOMPARE(std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW), 0);

    const TProjectionConsommation next = CalculeProjection(
        QStringLiteral("0,8"), QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("5"), QStringLiteral("20"));
    QVERIFY(next.succeeded());
    QCOMPARE(next.seriesCount(), 4);
    // Success throws nothing.
    next.rethrowError();
}

void TestProjection::staleFaultsAreNotReported()
{
    // A fault left by other code (a not-a-number compared somewhere) is not this
    // computation's: the projection reports only its own.
    volatile double zero = 0.0;
    // Volatile keeps the division at run time, where 0 / 0 raises the invalid flag. Worked out by
    // the compiler, it might raise nothing.
    volatile double nan = zero / zero;
    (void)nan;
    // Makes sure that the flag is really up. Without it the test would pass without having tried
    // anything.
    QVERIFY(std::fetestexcept(FE_INVALID) != 0);
    const TProjectionConsommation projection = CalculeProjection(
        QStringLiteral("0,8"), QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("5"), QStringLiteral("20"));
    QVERIFY(projection.succeeded());
    // initTestCase() does not run again, so the environment is put back here for the tests that
    // follow.
    SetArithmeticEnvironment();
}

void TestProjection::figuresAreTheStoredDoubles()
{
    const TProjectionConsommation projection =
        CalculeProjection(QStringLiteral("0,8"), QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("4,35"),
                          QStringLiteral("20"));
    // Checked before the figures are read, because an absent series has none.
    QVERIFY(projection.cost.has_value());
    // The cost cut to the cent in extended, then divided by 100 and stored: the doubles
    // nearest the amounts shown.
    const std::array<double, PeriodCount> cost = {4.34, 30.44, 134.84, 1587.74, 31754.99, 95264.99};
    // Compares with == on purpose: QCOMPARE on doubles allows a small relative difference, which
    // would hide a neighbouring value.
    for (int period = 0; period < PeriodCount; ++period)
        QVERIFY2(projection.cost->figures[period] == cost[period], qPrintable(projection.cost->texts[period]));
    QVERIFY(projection.nicotine->figures[0] == 16.0);
    // Cigarettes are counted in whole 64-bit numbers, unlike the other figures: 20 × 22320 =
    // 446400.
    QCOMPARE(projection.cigarettes->figures[5], qint64(446400));
    QCOMPARE(projection.texts(Series::Cost)[3], QStringLiteral("1587,74"));
}

void TestProjection::convertedInputs()
{
    // The conversion can be called on its own, before any calculation. The doubles are compared
    // exactly: they have to be the ones the compiler makes of the same decimal numbers.
    const TSaisieConsommation inputs =
        ReadConsumptionInputs(QStringLiteral("0,8"), QStringLiteral("10"), QStringLiteral("$14"),
                              QStringLiteral("4,35"), QStringLiteral("20"));
    QVERIFY(inputs.nicotinePerCigarette == 0.8);
    QVERIFY(inputs.tarPerCigarette == 10.0);
    QCOMPARE(inputs.cigarettesPerPack, 20);
    QVERIFY(inputs.pricePerPack == 4.35);
    QCOMPARE(inputs.cigarettesPerDay, 20);

    // The overload for converted inputs gives the same first cost as the one that takes texts,
    // with its cent cut off.
    const TProjectionConsommation projection = CalculeProjection(inputs);
    QCOMPARE(projection.texts(Series::Cost)[0], QStringLiteral("4,34"));
}

void TestProjection::countsAreSixtyFourBits_data()
{
    QTest::addColumn<QString>("perDay");
    QTest::addColumn<QStringList>("cigarettes");

    QTest::newRow("100000 a day") << "100000" << texts("100000 700000 3100000 37200000 744000000 2232000000");
    // 96214 × 22320 = 2147496480 is just over 2147483647, while 96213 a day would still fit in 32
    // bits.
    QTest::newRow("96214 a day, first beyond 32 bits at 60 years")
        << "96214" << texts("96214 673498 2982634 35791608 715832160 2147496480");
    QTest::newRow("largest 32-bit count a day")
        << "2147483647" << texts("2147483647 15032385529 66571993057 798863916684 15977278333680 47931835001040");
    // The lowest input accepted. Over 60 years it reaches about -4.8E13, far inside 64 bits.
    QTest::newRow("smallest 32-bit count a day")
        << "-2147483648"
        << texts("-2147483648 -15032385536 -66571993088 -798863917056 -15977278341120 "
                 "-47931835023360");
}

void TestProjection::countsAreSixtyFourBits()
{
    QFETCH(QString, perDay);
    QFETCH(QStringList, cigarettes);
    const TProjectionConsommation projection = CalculeProjection(QStringLiteral("0,8"), QStringLiteral("10"),
                                                                 QStringLiteral("20"), QStringLiteral("5"), perDay);
    // The other series are computed from the same count, so this also shows that they accept such
    // large numbers.
    QVERIFY(projection.succeeded());
    const SeriesTexts &shown = projection.texts(Series::Cigarettes);
    QCOMPARE(QStringList(shown.begin(), shown.end()), cigarettes);
}

QTEST_GUILESS_MAIN(TestProjection)
#include "tst_projection.moc"
