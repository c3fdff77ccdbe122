// The number texts: what the user types becomes a value, and a value becomes the text the
// user reads, with the regional separators current at that moment.

#include "core/numbers/arithmetic.h"
#include "core/numbers/numbertexts.h"
#include "core/product/errors.h"

#include <QTest>

#include <cfenv>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

// Checks the conversions between text and number in both directions, the formatting by picture,
// the cut to an integer part, and the faults raised when an extended value is stored as a double.
// A typed text is read into a long double, and Store then narrows it, which is where an overflow
// becomes a FloatError. The separators and the floating-point flags are shared by the whole
// process, so tests set or clear them before relying on them. Many expected values need a long
// double with a 64-bit significand and a range up to about 1E4932. Declaring Separators as a
// metatype lets it be a data column.
Q_DECLARE_METATYPE(Separators)

namespace {

const QChar Comma = QLatin1Char(',');
const QChar Point = QLatin1Char('.');
const QChar Blank = QLatin1Char(' ');

// Built from the constants above, which must stay defined first: objects in one source file are
// initialized from top to bottom. The decimal separator comes first, then the group separator.
const Separators French {Comma, Blank};
const Separators English {Point, Comma};

// The text is joined by concatenation, not by QString::arg, so a typed "%1" appears in the
// expected message as it stands.
QString floatMessage(const QString &text)
{
    return QLatin1Char('\'') + text + QStringLiteral("' n'est pas une valeur en virgule flottante correcte");
}

QString integerMessage(const QString &text)
{
    return QLatin1Char('\'') + text + QStringLiteral("' n'est pas une valeur entière correcte");
}

// The message of the ConversionError a conversion throws, or a null text when it throws none.
template<typename Conversion> QString conversionMessage(Conversion conversion)
{
    // Another type of exception is not caught here: it leaves the helper and fails the test
    // instead of passing for a refused text. A conversion that succeeds gives a null text, which
    // never equals an expected message.
    try {
        conversion();
    } catch (const ConversionError &error) {
        return error.message();
    }
    return QString();
}

QString digits(qsizetype count, char16_t digit)
{
    return QString(count, QChar(digit));
}

// A double written exactly (hexadecimal significand), so that comparing two of them
// compares every bit: QCOMPARE on doubles would forgive the last digits.
QString exactly(double value)
{
    return QString::asprintf("%a", value);
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, and calls a slot ending in
// _data to build the rows of its namesake instead of running it as a test.
class TestNumberTexts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void textToDecimal_data();
    void textToDecimal();
    void textToDecimalInvalid_data();
    void textToDecimalInvalid();
    void textToDecimalKeepsExtendedPrecision_data();
    void textToDecimalKeepsExtendedPrecision();
    void textToDecimalNegativeZero();
    void textToDecimalOverflowIsSilent();
    void textToDecimalLongTexts_data();
    void textToDecimalLongTexts();
    void textToDecimalGivesNearestDoubleForConsumptionInputs();

    void textToInteger_data();
    void textToInteger();
    void textToIntegerInvalid_data();
    void textToIntegerInvalid();

    void integerToText_data();
    void integerToText();

    void decimalToText_data();
    void decimalToText();

    void formatDecimal_data();
    void formatDecimal();

    void integerPart_data();
    void integerPart();
    void integerPartIgnoresRoundingMode();

    void separatorChangeAppliesToNextConversion();

    void storeOverflowIsAnError();
    void arithmeticFaultsAreErrors();
};

// Runs once, before the other tests. If the check fails, Qt Test runs none of them, as their
// figures would mean nothing in another arithmetic environment.
void TestNumberTexts::initTestCase()
{
    SetArithmeticEnvironment();
    QVERIFY(ArithmeticEnvironmentIsSet());
}

// Runs before each test, and before each row of a test with data. Tests that set no separators
// therefore read and write with a comma, even after one that switched to a point.
void TestNumberTexts::init()
{
    SetSeparators(French);
}

// --- TextToDecimal -------------------------------------------------------------------

void TestNumberTexts::textToDecimal_data()
{
    QTest::addColumn<QChar>("decimal");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("stored");

    QTest::newRow("0,8") << Comma << "0,8" << 0.8;
    QTest::newRow("blanks around 12,5") << Comma << "  12,5  " << 12.5;
    QTest::newRow("+3") << Comma << "+3" << 3.0;
    QTest::newRow("-0,5") << Comma << "-0,5" << -0.5;
    QTest::newRow(",5") << Comma << ",5" << 0.5;
    QTest::newRow("5,") << Comma << "5," << 5.0;
    // A separator without digits reads as zero, and so does ",E" below, while "E5" is refused in
    // textToDecimalInvalid_data: the part before the exponent needs a digit or a separator.
    QTest::newRow("lone separator") << Comma << "," << 0.0;
    QTest::newRow("1,5E2") << Comma << "1,5E2" << 150.0;
    QTest::newRow("1e-1") << Comma << "1e-1" << 0.1;
    // An exponent mark without digits, with or without a sign, is accepted and counts as exponent
    // zero.
    QTest::newRow("exponent without digits") << Comma << "1E" << 1.0;
    QTest::newRow("1E+2") << Comma << "1E+2" << 100.0;
    QTest::newRow("exponent sign without digits") << Comma << "1E+" << 1.0;
    QTest::newRow("negative exponent without digits") << Comma << "2e-" << 2.0;
    QTest::newRow("lone separator and exponent") << Comma << ",E" << 0.0;
    QTest::newRow("-0") << Comma << "-0" << -0.0;
    QTest::newRow("4,35") << Comma << "4,35" << 4.35;
    QTest::newRow("1587,74") << Comma << "1587,74" << 1587.74;
    QTest::newRow("0,000123") << Comma << "0,000123" << 0.000123;
    QTest::newRow("leading zeros") << Comma << "000012" << 12.0;
    QTest::newRow("point separator 0.8") << Point << "0.8" << 0.8;
    QTest::newRow("point separator blanks") << Point << " 3.25 " << 3.25;
    // An exponent of -4999 is still read, and the value is too small even for a long double, so
    // the result is zero. One step further, "1E-5000" is refused as a text.
    QTest::newRow("tiny underflows to zero") << Comma << "1E-4999" << 0.0;
    // The length of the exponent does not matter, its value does: 5000 zeros and a 5 make an
    // exponent of 5, hence 100000.
    QTest::newRow("exponent 5000 digits of leading zeros") << Comma << "1E" + digits(5000, u'0') + "5" << 100000.0;
    QTest::newRow("negative exponent below the reading bound") << Comma << "1E-499" << 0.0;
    // 12345678901234567890 is below 2^64, so a 64-bit significand holds it exactly and the sole
    // rounding is the one to double.
    QTest::newRow("20 digits") << Comma << "12345678901234567890" << 12345678901234567890.0;
}

void TestNumberTexts::textToDecimal()
{
    QFETCH(QChar, decimal);
    QFETCH(QString, text);
    QFETCH(double, stored);
    SetSeparators({decimal, Blank});
    const long double value = TextToDecimal(text);
    QCOMPARE(exactly(Store(value)), exactly(stored));
    // The sign is compared separately because -0.0 and 0.0 are equal as numbers; the "-0" row must
    // keep its minus.
    QCOMPARE(bool(std::signbit(value)), bool(std::signbit(stored)));
}

void TestNumberTexts::textToDecimalInvalid_data()
{
    QTest::addColumn<QChar>("decimal");
    QTest::addColumn<QString>("text");

    QTest::newRow("0.8 with comma separator") << Comma << "0.8";
    QTest::newRow("grouped 1 000") << Comma << "1 000";
    QTest::newRow("12abc") << Comma << "12abc";
    QTest::newRow("E5") << Comma << "E5";
    QTest::newRow("lone +") << Comma << "+";
    QTest::newRow("empty") << Comma << "";
    QTest::newRow("only blanks") << Comma << "   ";
    // The limit on the exponent holds for both signs. "1E-5000" is refused too, although its value
    // would simply be zero.
    QTest::newRow("1E5000 leaves a digit over") << Comma << "1E5000";
    QTest::newRow("1E-5000 leaves a digit over") << Comma << "1E-5000";
    // The exponent itself can be read here, but 10^4999 is above the largest long double, about
    // 1.19E4932, and the text is refused for its value.
    QTest::newRow("1E4999 overflows the extended range") << Comma << "1E4999";
    QTest::newRow("0,8 with point separator") << Point << "0,8";
    QTest::newRow("tab is not a blank") << Comma << "\t5";
    QTest::newRow("no-break space is not a blank") << Comma << QString(QChar(0x00A0)) + "5";
    QTest::newRow("two signs") << Comma << "+-5";
    QTest::newRow("sign after blanks then blank") << Comma << "- 5";
    QTest::newRow("two separators") << Comma << "1,2,3";
    // Unicode counts this character and the fullwidth one below as decimal digits, so a test such
    // as QChar::isDigit would let them in. The conversion takes ASCII digits.
    QTest::newRow("arabic-indic digit") << Comma << QString(QChar(0x0661));
    QTest::newRow("fullwidth digit") << Comma << QString(QChar(0xFF11));
    QTest::newRow("percent sign") << Comma << "%1";
    QTest::newRow("5000 nines overflow") << Comma << digits(5000, u'9');
    QTest::newRow("exponent of 5000 digits") << Comma << "1E" + digits(5000, u'1');
}

void TestNumberTexts::textToDecimalInvalid()
{
    QFETCH(QChar, decimal);
    QFETCH(QString, text);
    SetSeparators({decimal, Blank});
    // The message must quote the text exactly as typed, blanks included: for the row of three
    // blanks, three blanks stand between the quotes.
    QCOMPARE(conversionMessage([&] { TextToDecimal(text); }), floatMessage(text));
}

void TestNumberTexts::textToDecimalKeepsExtendedPrecision_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<long double>("expected");

    // The digits taken in exactly, then one rounding for each factor of ten.
    QTest::newRow("0,8 is 8 / 10 in extended") << "0,8" << 8.0L / 10.0L;
    QTest::newRow("4,35 is 435 / 100 in extended") << "4,35" << 435.0L / 100.0L;
    // 10^999 applied as 10^(999 mod 32), 10^(32 × 15), 10^(512 × 1), in that order.
    QTest::newRow("1E999 fits the extended range") << "1E999" << (1e7L * 1e480L) * 1e512L;
    // The exponent is split as in the row above: 4932 = 4 + 320 + 4608, where 4 is the remainder
    // by 32, 320 is 32 × 10 and 4608 is 512 × 9. Each product rounds, so another grouping could
    // change the last bit.
    QTest::newRow("1E4932 fits the extended range") << "1E4932" << (1e4L * 1e320L) * 1e4608L;
    // A negative exponent divides by the same kind of factors: 4000 leaves no remainder by 32,
    // then gives 32 × 13 = 416 and 512 × 7 = 3584.
    QTest::newRow("1E-4000 stays in the extended range") << "1E-4000" << 1.0L / 1e416L / 1e3584L;
    // The decimal place joins the exponent before any scaling: 125 with one decimal and E-3 is
    // divided once, by 10^4. Dividing by 10 and then by 1000 would round twice.
    QTest::newRow("12,5E-3") << "12,5E-3" << 125.0L / 1e4L;
    QTest::newRow("1E40 multiplies by 10^8 then 10^32") << "1E40" << 1e8L * 1e32L;
    QTest::newRow("19 nines are exact") << "9999999999999999999" << 9999999999999999999.0L;
}

void TestNumberTexts::textToDecimalKeepsExtendedPrecision()
{
    QFETCH(QString, text);
    QFETCH(long double, expected);
    const long double value = TextToDecimal(text);
    // Compared as long double, without going through Store: narrowing to double would hide a
    // difference in the last bits of the extended value.
    QVERIFY2(value == expected, qPrintable(text));
}

// The sign of a typed "-0" survives reading but not writing: the value carries the sign bit, and
// its text is a plain "0".
void TestNumberTexts::textToDecimalNegativeZero()
{
    const long double zero = TextToDecimal(QStringLiteral("-0"));
    QCOMPARE(zero, 0.0L);
    QVERIFY(std::signbit(zero));
    QVERIFY(!std::signbit(TextToDecimal(QStringLiteral("0"))));
    QCOMPARE(DecimalToText(zero), QStringLiteral("0"));
}

void TestNumberTexts::textToDecimalOverflowIsSilent()
{
    // A text beyond the extended range is an invalid text, not an arithmetic fault: the
    // next stored value must not report an overflow of the conversion.
    ClearArithmeticFaults();
    QCOMPARE(conversionMessage([] { TextToDecimal(QStringLiteral("1E4999")); }),
             floatMessage(QStringLiteral("1E4999")));
    // These flags stay raised until something clears them, which is why the test clears them
    // first: one found here can come from nothing but the refused conversion. They are read before
    // Store is called, so that Store cannot change the answer.
    QCOMPARE(std::fetestexcept(FE_OVERFLOW | FE_INVALID | FE_DIVBYZERO), 0);
    QCOMPARE(Store(1.5L), 1.5);
    QVERIFY(ArithmeticEnvironmentIsSet());
}

void TestNumberTexts::textToDecimalLongTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("stored");

    // 10^3000 fits a long double but not a double. Infinity in the stored column is a marker: it
    // tells the test to expect an overflow from Store, not a stored infinity.
    QTest::newRow("1 and 3000 zeros, far beyond double")
        << "1" + digits(3000, u'0') << true << std::numeric_limits<double>::infinity();
    QTest::newRow("3000 fraction digits") << "0," + digits(3000, u'3') << true << 1.0 / 3.0;
    // When valid is false the stored column is not used, so its 0.0 means nothing.
    QTest::newRow("5000 integer digits") << digits(5000, u'7') << false << 0.0;
    QTest::newRow("200000 digits") << digits(200000, u'1') << false << 0.0;
    // Digits after the separator may go on without limit: the value, 10^-200001, becomes zero and
    // the text stays valid. The same scale written as an exponent would be refused.
    QTest::newRow("200000 fraction zeros then 1") << "0," + digits(200000, u'0') + "1" << true << 0.0;
    // 300 zeros after the separator put the first 5 at the 301st decimal, hence 5.55…E-301.
    // Leading zeros must not use up the digits the conversion keeps.
    QTest::newRow("4900 fraction digits after 300 zeros")
        << "0," + digits(300, u'0') + digits(4900, u'5') << true << 5.555555555555556e-301;
    QTest::newRow("exponent of 5000 digits") << "1E" + digits(5000, u'9') << false << 0.0;
    QTest::newRow("negative exponent of 5000 digits") << "1E-" + digits(5000, u'9') << false << 0.0;
}

void TestNumberTexts::textToDecimalLongTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, stored);
    // How fast a long text is read is measured by bench_numbers.
    if (valid) {
        const long double value = TextToDecimal(text);
        if (std::isinf(stored)) {
            // Stays false if Store throws nothing or throws a FloatError of another kind, so both
            // cases fail the check below.
            bool overflowed = false;
            try {
                Store(value);
            } catch (const FloatError &error) {
                overflowed = error.kind() == FloatError::Kind::Overflow;
            }
            QVERIFY(overflowed);
        } else {
            QCOMPARE(exactly(Store(value)), exactly(stored));
        }
    } else {
        QCOMPARE(conversionMessage([&] { TextToDecimal(text); }), floatMessage(text));
    }
}

void TestNumberTexts::textToDecimalGivesNearestDoubleForConsumptionInputs()
{
    // Every text with at most three decimals and a value below 1 000 gives the double
    // nearest to its decimal value, as the C++ library's correctly rounded reading does
    // (std::from_chars, which, unlike strtod, reads "." whatever the user's locale).
    SetSeparators(English);
    // Counting in whole thousandths covers 0.000 to 999.999 without accumulating any rounding: 5
    // gives "0.005" and 12500 gives "12.500". The point written by the format is why the English
    // separators are set first.
    for (int thousandths = 0; thousandths < 1000000; ++thousandths) {
        char buffer[16];
        const int length = std::snprintf(buffer, sizeof buffer, "%d.%03d", thousandths / 1000, thousandths % 1000);
        double nearest = 0;
        std::from_chars(buffer, buffer + length, nearest);
        // The value is rounded twice, first to long double while reading, then to double in Store.
        // Two roundings can miss the nearest double, which is why the whole range is tried rather
        // than a sample.
        const double stored = Store(TextToDecimal(QString::fromLatin1(buffer)));
        // A plain comparison, since the two doubles must be identical; the first text that differs
        // ends the test and is its failure message.
        if (stored != nearest)
            QFAIL(buffer);
    }
}

// --- TextToInteger -------------------------------------------------------------------

void TestNumberTexts::textToInteger_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");

    QTest::newRow("20") << "20" << 20;
    QTest::newRow("leading blanks") << "  20" << 20;
    QTest::newRow("+20") << "+20" << 20;
    QTest::newRow("-5") << "-5" << -5;
    QTest::newRow("007") << "007" << 7;
    QTest::newRow("$1F") << "$1F" << 31;
    QTest::newRow("0x1F") << "0x1F" << 31;
    QTest::newRow("x1F") << "x1F" << 31;
    QTest::newRow("0X1f") << "0X1f" << 31;
    QTest::newRow("X1f") << "X1f" << 31;
    QTest::newRow("largest") << "2147483647" << 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int, and the minus sign is
    // applied after the number is read.
    QTest::newRow("smallest") << "-2147483648" << int(-2147483647 - 1);
    // Eight hexadecimal digits fill the 32 bits as they are, so the top bit becomes the sign:
    // $FFFFFFFF is -1 and $80000000 the smallest int. In decimal, 2147483648 is refused.
    QTest::newRow("$FFFFFFFF") << "$FFFFFFFF" << -1;
    QTest::newRow("$7FFFFFFF") << "$7FFFFFFF" << 2147483647;
    QTest::newRow("$80000000") << "$80000000" << int(-2147483647 - 1);
    QTest::newRow("zero") << "0" << 0;
    QTest::newRow("blank then zero") << " 0" << 0;
    QTest::newRow("-0") << "-0" << 0;
    QTest::newRow("00") << "00" << 0;
    // Nine digits, yet accepted, because the leading zeros do not count. "$100000000" also has
    // nine digits but needs a 33rd bit and is refused.
    QTest::newRow("hex leading zeros") << "$000000001" << 1;
}

void TestNumberTexts::textToInteger()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(TextToInteger(text), expected);
}

void TestNumberTexts::textToIntegerInvalid_data()
{
    QTest::addColumn<QString>("text");

    // Blanks are accepted before an integer but not after it, unlike TextToDecimal, which takes "
    // 12,5  ".
    QTest::newRow("trailing blank") << "20 ";
    QTest::newRow("2147483648") << "2147483648";
    QTest::newRow("-2147483649") << "-2147483649";
    QTest::newRow("2147483650 passes the digit check") << "2147483650";
    QTest::newRow("11 digits") << "99999999999";
    // A sign is for decimal digits; a negative value in hexadecimal is written through its top
    // bit.
    QTest::newRow("sign before hexadecimal") << "-$10";
    QTest::newRow("20,5") << "20,5";
    QTest::newRow("empty") << "";
    QTest::newRow("only blanks") << "   ";
    QTest::newRow("lone -") << "-";
    QTest::newRow("lone $") << "$";
    QTest::newRow("0x without digits") << "0x";
    QTest::newRow("$100000000") << "$100000000";
    QTest::newRow("hex without prefix") << "1F";
    QTest::newRow("hex letter out of range") << "$1G";
    QTest::newRow("two signs") << "+-5";
    QTest::newRow("blank after sign") << "- 5";
    QTest::newRow("tab is not a blank") << "\t5";
    QTest::newRow("decimal exponent") << "1E3";
    QTest::newRow("arabic-indic digit") << QString(QChar(0x0661));
    QTest::newRow("5000 digits") << digits(5000, u'1');
}

void TestNumberTexts::textToIntegerInvalid()
{
    QFETCH(QString, text);
    QCOMPARE(conversionMessage([&] { TextToInteger(text); }), integerMessage(text));
}

// --- IntegerToText -------------------------------------------------------------------

void TestNumberTexts::integerToText_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("0") << qint64(0) << "0";
    QTest::newRow("-17") << qint64(-17) << "-17";
    QTest::newRow("1234567") << qint64(1234567) << "1234567";
    QTest::newRow("smallest 32-bit") << qint64(-2147483648LL) << "-2147483648";
    // 60 years of 372 days, or twelve months of 31, make 22320 days, and 22320 × 100000 =
    // 2232000000. This passes the largest 32-bit integer, 2147483647, so the value must stay in 64
    // bits.
    QTest::newRow("60 years of 100000 a day") << qint64(2232000000LL) << "2232000000";
    QTest::newRow("largest 64-bit") << std::numeric_limits<qint64>::max() << "9223372036854775807";
    // The magnitude of this value has no positive qint64, so code that negates the number before
    // writing its digits would overflow here.
    QTest::newRow("smallest 64-bit") << std::numeric_limits<qint64>::min() << "-9223372036854775808";
}

void TestNumberTexts::integerToText()
{
    QFETCH(qint64, value);
    QFETCH(QString, expected);
    QCOMPARE(IntegerToText(value), expected);
}

// --- DecimalToText -------------------------------------------------------------------

void TestNumberTexts::decimalToText_data()
{
    QTest::addColumn<QChar>("decimal");
    QTest::addColumn<long double>("value");
    QTest::addColumn<QString>("expected");

    // This double is slightly below 0,7, so 20 times its value is about 13,9999999999999991.
    // Rounded to 15 significant digits it becomes 14, and the error never reaches the user.
    const long double seventenths = 0.7; // the double nearest 0,7
    QTest::newRow("14") << Comma << 14.0L << "14";
    QTest::newRow("double 0,7 times 20") << Comma << seventenths * 20.0L << "14";
    QTest::newRow("7/10 extended") << Comma << 7.0L / 10.0L << "0,7";
    QTest::newRow("7/10 double") << Comma << static_cast<long double>(7.0 / 10.0) << "0,7";
    QTest::newRow("1/3 extended") << Comma << 1.0L / 3.0L << "0,333333333333333";
    QTest::newRow("1/3 double") << Comma << static_cast<long double>(1.0 / 3.0) << "0,333333333333333";
    QTest::newRow("2/3 extended") << Comma << 2.0L / 3.0L << "0,666666666666667";
    QTest::newRow("2/3 double") << Comma << static_cast<long double>(2.0 / 3.0) << "0,666666666666667";
    QTest::newRow("100/3") << Comma << 100.0L / 3.0L << "33,3333333333333";
    QTest::newRow("0,1 + 0,2 extended") << Comma << static_cast<long double>(0.1) + static_cast<long double>(0.2)
                                        << "0,3";
    QTest::newRow("0,1 + 0,2 double") << Comma << static_cast<long double>(0.1 + 0.2) << "0,3";
    QTest::newRow("0,0001") << Comma << static_cast<long double>(0.0001) << "0,0001";
    // Small values change form between 0,0001, still written in full, and 0,00001, written with an
    // exponent.
    QTest::newRow("0,00001") << Comma << static_cast<long double>(0.00001) << "1E-5";
    QTest::newRow("0,000012345") << Comma << static_cast<long double>(0.000012345) << "1,2345E-5";
    QTest::newRow("123456789012345") << Comma << 123456789012345.0L << "123456789012345";
    QTest::newRow("10^15") << Comma << 1e15L << "1E15";
    // The form is chosen after rounding: the 15 nines before the separator would fit, but the
    // digit that follows carries them up to 10^15, which takes the exponent form like the row
    // above.
    QTest::newRow("999999999999999,9") << Comma << static_cast<long double>(999999999999999.9) << "1E15";
    // 19 digits are cut to 15, and the 16th, a 6, turns the final 5 into a 6.
    QTest::newRow("1234567890123456789") << Comma << 1234567890123456789.0L << "1,23456789012346E18";
    QTest::newRow("-2,5") << Comma << -2.5L << "-2,5";
    QTest::newRow("1234567,891") << Comma << static_cast<long double>(1234567.891) << "1234567,891";
    QTest::newRow("negative zero") << Comma << -0.0L << "0";
    QTest::newRow("10^300") << Comma << static_cast<long double>(1e300) << "1E300";
    // Further figures of the same rules.
    QTest::newRow("zero") << Comma << 0.0L << "0";
    QTest::newRow("0,5") << Comma << 0.5L << "0,5";
    QTest::newRow("0,001") << Comma << static_cast<long double>(0.001) << "0,001";
    QTest::newRow("0,00012") << Comma << static_cast<long double>(0.00012) << "0,00012";
    QTest::newRow("100") << Comma << 100.0L << "100";
    QTest::newRow("1587,74") << Comma << static_cast<long double>(1587.74) << "1587,74";
    QTest::newRow("95264,99") << Comma << static_cast<long double>(95264.99) << "95264,99";
    QTest::newRow("15 digits kept") << Comma << 999999999999999.0L << "999999999999999";
    QTest::newRow("16th digit 4 cuts") << Comma << 1.000000000000004L << "1";
    // The 16th digit alone decides: the 9 after the 4 does not round it up first.
    QTest::newRow("16th digit 4 cuts whatever follows") << Comma << 1.0000000000000049L << "1";
    QTest::newRow("16th digit 5 rounds up") << Comma << 1.000000000000005L << "1,00000000000001";
    // 1,000000000000004999 has 18 digits 100000000000000500 (rounded at the 18th), whose
    // 16th digit then rounds up.
    QTest::newRow("18-digit approximation reaches the 16th digit")
        << Comma << 1.000000000000004999L << "1,00000000000001";
    // The 5 in 16th place carries through all the nines, and the result gains an integer digit:
    // "10", not "9" or "1".
    QTest::newRow("carry through every digit") << Comma << 9.999999999999995L << "10";
    QTest::newRow("1E-300") << Comma << static_cast<long double>(1e-300) << "1E-300";
    QTest::newRow("smallest denormal double")
        << Comma << static_cast<long double>(std::numeric_limits<double>::denorm_min()) << "4,94065645841247E-324";
    QTest::newRow("largest double") << Comma << static_cast<long double>(std::numeric_limits<double>::max())
                                    << "1,79769313486232E308";
    QTest::newRow("largest extended") << Comma << std::numeric_limits<long double>::max() << "1,18973149535723E4932";
    QTest::newRow("smallest extended denormal")
        << Comma << std::numeric_limits<long double>::denorm_min() << "3,64519953188247E-4951";
    QTest::newRow("-1E-5") << Comma << static_cast<long double>(-0.00001) << "-1E-5";
    QTest::newRow("point separator -2.5") << Point << -2.5L << "-2.5";
    QTest::newRow("point separator 1,2345E-5") << Point << static_cast<long double>(0.000012345) << "1.2345E-5";
}

void TestNumberTexts::decimalToText()
{
    QFETCH(QChar, decimal);
    QFETCH(long double, value);
    QFETCH(QString, expected);
    SetSeparators({decimal, Blank});
    QCOMPARE(DecimalToText(value), expected);
}

// --- FormatDecimal -------------------------------------------------------------------

void TestNumberTexts::formatDecimal_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<Separators>("separators");
    QTest::addColumn<long double>("value");
    QTest::addColumn<QString>("expected");

    // In this picture # writes a digit only where there is one, the comma asks for groups of
    // three, and the quoted part is copied as it is. The comma is a sign of the picture: what
    // separates the groups comes from the current separators.
    const QString memory = QStringLiteral("#,###\" Ko\"");
    QTest::newRow("523708") << memory << French << 523708.0L << "523 708 Ko";
    QTest::newRow("523707,5") << memory << French << 523707.5L << "523 708 Ko";
    QTest::newRow("523707,49") << memory << French << static_cast<long double>(523707.49) << "523 707 Ko";
    QTest::newRow("1000") << memory << French << 1000.0L << "1 000 Ko";
    QTest::newRow("12") << memory << French << 12.0L << "12 Ko";
    QTest::newRow("1048576") << memory << French << 1048576.0L << "1 048 576 Ko";
    QTest::newRow("0,5") << memory << French << 0.5L << "1 Ko";
    // With # alone, zero has no digit to write, so the literal is left with its leading blank. The
    // "0" picture further down does write a zero.
    QTest::newRow("0") << memory << French << 0.0L << " Ko";
    QTest::newRow("0,4") << memory << French << static_cast<long double>(0.4) << " Ko";
    // Rounding comes before grouping: 999,5 becomes 1000, which then needs a separator that 999
    // would not.
    QTest::newRow("999,5 carries") << memory << French << 999.5L << "1 000 Ko";
    QTest::newRow("0,05 rounds to nothing") << memory << French << static_cast<long double>(0.05) << " Ko";
    QTest::newRow("16 GiB in Ko") << memory << French << 16777216.0L << "16 777 216 Ko";
    QTest::newRow("negative") << memory << French << -1234.0L << "-1 234 Ko";
    // From 10^18 on the picture is dropped, literal included, and the value is written as
    // DecimalToText writes it. The next row, one unit lower, still follows the picture with its 18
    // digits.
    QTest::newRow("10^18 in the general form") << memory << French << 1e18L << "1E18";
    QTest::newRow("just below 10^18") << memory << French << 999999999999999999.0L << "999 999 999 999 999 999 Ko";
    QTest::newRow("point group separator") << memory << Separators {Comma, Point} << 1048576.0L << "1.048.576 Ko";
    QTest::newRow("narrow no-break space group")
        << memory << Separators {Comma, QChar(0x202F)} << 523708.0L << QString::fromUtf16(u"523\u202F708 Ko");
    QTest::newRow("fixed decimals") << "0.00" << French << 3.14159L << "3,14";
    QTest::newRow("fixed decimals round up") << "0.00" << French << 2.999L << "3,00";
    // A 0 after the separator pads, so 1234,5 ends in "50"; a # there writes nothing for a missing
    // digit, so "0.##" gives "2,5".
    QTest::newRow("grouped with decimals") << "#,##0.00" << French << 1234.5L << "1 234,50";
    QTest::newRow("optional decimals") << "0.##" << French << 2.5L << "2,5";
    QTest::newRow("zero placeholder writes zero") << "0" << French << 0.0L << "0";
    QTest::newRow("literal before") << "'Total '#" << French << 42.0L << "Total 42";
}

void TestNumberTexts::formatDecimal()
{
    QFETCH(QString, picture);
    QFETCH(Separators, separators);
    QFETCH(long double, value);
    QFETCH(QString, expected);
    SetSeparators(separators);
    QCOMPARE(FormatDecimal(picture, value), expected);
}

// --- IntegerPart ---------------------------------------------------------------------

void TestNumberTexts::integerPart_data()
{
    QTest::addColumn<long double>("value");
    QTest::addColumn<long double>("expected");
    QTest::addColumn<bool>("negativeZero");

    // The value is cut, not rounded, however close it is to 435. Negative values are cut towards
    // zero as well: -2,7 gives -2, not -3.
    QTest::newRow("434,99999999999994") << static_cast<long double>(434.99999999999994) << 434.0L << false;
    QTest::newRow("-2,7") << -2.7L << -2.0L << false;
    QTest::newRow("2,9999") << 2.9999L << 2.0L << false;
    QTest::newRow("-0,5 gives -0") << -0.5L << -0.0L << true;
    QTest::newRow("2,9") << 2.9L << 2.0L << false;
    QTest::newRow("whole value") << 158774.0L << 158774.0L << false;
    QTest::newRow("0,5") << 0.5L << 0.0L << false;
    QTest::newRow("beyond 64-bit integers") << 1e30L << 1e30L << false;
    // The first whole value above the range of qint64. A cut made by converting to a 64-bit
    // integer would fail here and on 10^30.
    QTest::newRow("2^63") << 9223372036854775808.0L << 9223372036854775808.0L << false;
    // 2^62 takes 63 bits and the half one more, which exactly fills a 64-bit significand. Passing
    // through a double would lose the half before the cut.
    QTest::newRow("2^62 + 0,5") << 4611686018427387904.5L << 4611686018427387904.0L << false;
    QTest::newRow("denormal") << std::numeric_limits<long double>::denorm_min() << 0.0L << false;
}

void TestNumberTexts::integerPart()
{
    QFETCH(long double, value);
    QFETCH(long double, expected);
    QFETCH(bool, negativeZero);
    const long double result = IntegerPart(value);
    QVERIFY(result == expected);
    // The equality above does not tell -0 from 0, so the sign bit is checked too. It is expected
    // for -0 and for results below zero such as -2.
    QCOMPARE(bool(std::signbit(result)), negativeZero || expected < 0);
    if (negativeZero)
        QCOMPARE(DecimalToText(result), QStringLiteral("0"));
}

void TestNumberTexts::integerPartIgnoresRoundingMode()
{
    for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TONEAREST}) {
        std::fesetround(mode);
        const long double up = IntegerPart(2.9L);
        const long double down = IntegerPart(-2.9L);
        // Rounding to nearest is restored before the checks, because a failing QVERIFY leaves the
        // function at once and would hand the changed mode to the next tests.
        std::fesetround(FE_TONEAREST);
        QVERIFY(up == 2.0L);
        QVERIFY(down == -2.0L);
    }
    SetArithmeticEnvironment();
}

// --- Separators ----------------------------------------------------------------------

void TestNumberTexts::separatorChangeAppliesToNextConversion()
{
    SetSeparators(French);
    QCOMPARE(DecimalToText(2.5L), QStringLiteral("2,5"));
    QVERIFY(TextToDecimal(QStringLiteral("2,5")) == 2.5L);

    SetSeparators(English);
    QCOMPARE(CurrentSeparators().decimal, Point);
    QCOMPARE(DecimalToText(2.5L), QStringLiteral("2.5"));
    QVERIFY(TextToDecimal(QStringLiteral("2.5")) == 2.5L);
    // The same text was valid a few lines above, under the French separators; a separator kept
    // from the earlier conversion would let it through.
    QCOMPARE(conversionMessage([] { TextToDecimal(QStringLiteral("2,5")); }), floatMessage(QStringLiteral("2,5")));
    // The picture is the one used with French separators: its comma stays, and the groups now come
    // out separated by the English comma.
    QCOMPARE(FormatDecimal(QStringLiteral("#,###\" Ko\""), 1048576.0L), QStringLiteral("1,048,576 Ko"));
    // The group separator is never accepted in a text.
    QCOMPARE(conversionMessage([] { TextToDecimal(QStringLiteral("1,000")); }), floatMessage(QStringLiteral("1,000")));
}

// --- The arithmetic environment ------------------------------------------------------

void TestNumberTexts::storeOverflowIsAnError()
{
    ClearArithmeticFaults();
    // Reading succeeds because 10^999 fits a long double; the overflow appears when Store narrows
    // it to double.
    const long double huge = TextToDecimal(QStringLiteral("1E999"));
    // Stays empty if Store throws nothing, so the comparison after the block fails instead of the
    // test passing unnoticed.
    QString message;
    try {
        Store(huge);
    } catch (const FloatError &error) {
        QCOMPARE(error.kind(), FloatError::Kind::Overflow);
        message = error.message();
    }
    QCOMPARE(message, QStringLiteral("Débordement en virgule flottante"));
    // The error itself carries no final point; ErrorBoxText adds it for display.
    QCOMPARE(ErrorBoxText(message), QStringLiteral("Débordement en virgule flottante."));
    // The environment is set again after the error: the next figure stores cleanly.
    QVERIFY(ArithmeticEnvironmentIsSet());
    // 1.5 × 2^1023 is close to the largest double but within range, so an overflow flag left by
    // the error above would show here.
    QCOMPARE(exactly(Store(0x1.8p1023L)), exactly(0x1.8p1023));
    QCOMPARE(exactly(Store(1e-400L)), exactly(0.0)); // too small: zero, no error
}

void TestNumberTexts::arithmeticFaultsAreErrors()
{
    struct Case
    {
        long double numerator;
        long double denominator;
        QString message;
    };
    // Volatile keeps the compiler from working out the divisions in advance; they must happen at
    // run time to raise their flags.
    volatile long double zero = 0.0L;
    const Case cases[] = {
        {0.0L, zero, QStringLiteral("Opération en virgule flottante incorrecte")},
        {5.0L, zero, QStringLiteral("Division par zéro en virgule flottante")},
    };
    for (const Case &c : cases) {
        // Cleared for each case, so the fault of one division cannot be reported for the next.
        ClearArithmeticFaults();
        QString message;
        try {
            // The division itself throws nothing: it raises a flag and gives a NaN for 0 / 0 or an
            // infinity for 5 / 0. Store is where the flag turns into a FloatError.
            Store(c.numerator / c.denominator);
        } catch (const FloatError &error) {
            message = error.message();
        }
        QCOMPARE(message, c.message);
        // The error must leave no flag raised, or the next stored value would be blamed for it.
        // The inexact flag is left out because ordinary rounding raises it all the time.
        QCOMPARE(std::fetestexcept(FE_ALL_EXCEPT & ~FE_INEXACT), 0);
    }
}

QTEST_GUILESS_MAIN(TestNumberTexts)
#include "tst_numbertexts.moc"
