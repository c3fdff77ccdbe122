// Writes the results of the number texts and of the consumption projection for a run of
// pseudo-random inputs, every value as its exact bits, one line per case. The same program
// is built for Linux and for Windows; the Windows test runs both with the same seed and
// compares their outputs byte for byte, so that any difference in the arithmetic of the
// two builds (precision, rounding, library functions) shows as a differing line.
//
//   exactness_dump [seed] [cases of each kind]
//
// The inputs come from a generator of our own (SplitMix64), whose sequence is fixed by its
// seed on every system; the standard library's distributions are not.

#include "core/consumption/projection.h"
#include "core/numbers/arithmetic.h"
#include "core/numbers/numbertexts.h"
#include "core/product/errors.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>

namespace {

class SplitMix64
{
public:
    explicit SplitMix64(std::uint64_t seed) : m_state(seed) { }
    std::uint64_t next()
    {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // 0 to bound - 1 (bound small: the bias is of no matter here).
    int below(int bound) { return int(next() % std::uint64_t(bound)); }
    bool chance(int percent) { return below(100) < percent; }

private:
    std::uint64_t m_state;
};

QString hex(std::uint64_t value, int width)
{
    return QStringLiteral("%1").arg(value, width, 16, QLatin1Char('0'));
}

// The ten bytes of an extended value: sign and exponent, then the significand.
QString bits(long double value)
{
    std::uint64_t significand = 0;
    std::uint16_t signAndExponent = 0;
    std::memcpy(&significand, &value, sizeof significand);
    std::memcpy(&signAndExponent, reinterpret_cast<const char *>(&value) + sizeof significand, sizeof signAndExponent);
    return hex(signAndExponent, 4) + QLatin1Char(':') + hex(significand, 16);
}

QString bits(double value)
{
    std::uint64_t word = 0;
    std::memcpy(&word, &value, sizeof word);
    return hex(word, 16);
}

// The result of a computation, or the message of the error it raised.
QString outcome(const std::function<QString()> &compute)
{
    try {
        return compute();
    } catch (const VolutrixError &error) {
        SetArithmeticEnvironment();
        return QStringLiteral("error ") + error.message();
    }
}

QString digits(SplitMix64 &random, int count)
{
    QString text;
    for (int i = 0; i < count; ++i)
        text += QChar(u'0' + random.below(10));
    return text;
}

// A decimal text as a user might type it, or far beyond: up to 22 digits on each side,
// an exponent now and then, a sign, blanks, sometimes a stray character.
QString decimalText(SplitMix64 &random)
{
    QString text;
    if (random.chance(5))
        text += QStringLiteral("  ");
    if (random.chance(15))
        text += random.chance(50) ? QStringLiteral("-") : QStringLiteral("+");
    text += digits(random, random.below(random.chance(70) ? 5 : 23));
    if (random.chance(70))
        text += QLatin1Char(',') + digits(random, random.below(random.chance(70) ? 4 : 23));
    if (random.chance(15)) {
        text += random.chance(50) ? QStringLiteral("E") : QStringLiteral("e");
        if (random.chance(50))
            text += random.chance(50) ? QStringLiteral("-") : QStringLiteral("+");
        text += QString::number(random.below(random.chance(80) ? 40 : 5200));
    }
    if (random.chance(3))
        text.insert(random.below(int(text.size()) + 1), QChar(u"x. 9"[random.below(4)]));
    return text;
}

QString integerText(SplitMix64 &random)
{
    switch (random.below(4)) {
    case 0: return QString::number(std::int64_t(random.next() % 5000000000ULL) - 2500000000LL);
    case 1: return QStringLiteral("$") + hex(random.next() >> random.below(64), 1).toUpper();
    case 2: return QStringLiteral("0x") + hex(random.next() >> (28 + random.below(36)), 1);
    default: return digits(random, 1 + random.below(12));
    }
}

// A finite double of any magnitude, or a figure of the size the pages show.
double anyDouble(SplitMix64 &random)
{
    if (random.chance(50)) {
        const long double numerator = static_cast<long double>(random.next() % 100000000);
        const long double denominator = static_cast<long double>(1 + random.next() % 10000);
        return Store(numerator / denominator);
    }
    for (;;) {
        // Any bits but those of an infinity or a not-a-number (all exponent bits set):
        // tested on the bits, as comparing a not-a-number would raise a fault.
        const std::uint64_t word = random.next();
        if ((word >> 52 & 0x7FF) == 0x7FF)
            continue;
        double value = 0;
        std::memcpy(&value, &word, sizeof value);
        return value;
    }
}

// Consumption inputs: mostly plausible ones, some with many digits.
QStringList consumptionTexts(SplitMix64 &random)
{
    const auto decimal = [&random](int whole) {
        QString text = QString::number(random.below(whole));
        const int decimals = random.chance(85) ? random.below(4) : 1 + random.below(18);
        if (decimals > 0)
            text += QLatin1Char(',') + digits(random, decimals);
        return text;
    };
    return {decimal(4), decimal(30), QString::number(1 + random.below(random.chance(90) ? 40 : 100000)),
            decimal(random.chance(90) ? 25 : 100000),
            QString::number(1 + random.below(random.chance(90) ? 80 : 1000000))};
}

} // namespace

int main(int argc, char *argv[])
{
    SetArithmeticEnvironment();
    SetSeparators(Separators {QLatin1Char(','), QLatin1Char(' ')});

    const std::uint64_t seed = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 20240601;
    const int cases = argc > 2 ? std::atoi(argv[2]) : 20000;
    SplitMix64 random(seed);

    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly))
        return 1;
    const auto line = [&out](const QString &text) { out.write((text + QLatin1Char('\n')).toUtf8()); };

    for (int i = 0; i < cases; ++i) {
        const QString text = decimalText(random);
        line(QStringLiteral("TextToDecimal '%1' %2").arg(text, outcome([&] {
                                                             const long double value = TextToDecimal(text);
                                                             return bits(value) + QLatin1Char(' ') + bits(Store(value));
                                                         })));
    }
    for (int i = 0; i < cases; ++i) {
        const QString text = integerText(random);
        line(QStringLiteral("TextToInteger '%1' %2").arg(text, outcome([&] {
                                                             return QString::number(TextToInteger(text));
                                                         })));
    }
    for (int i = 0; i < cases; ++i) {
        const double value = anyDouble(random);
        line(QStringLiteral("DecimalToText %1 %2").arg(bits(value), DecimalToText(value)));
    }
    for (int i = 0; i < cases; ++i) {
        const long double value =
            static_cast<long double>(random.next() % 10000000000ULL) / static_cast<long double>(1 + random.below(4096));
        line(QStringLiteral("FormatDecimal %1 %2 IntegerPart %3")
                 .arg(bits(value), FormatDecimal(QStringLiteral("#,###\" Ko\""), value),
                      bits(IntegerPart(value * 100.0L))));
    }
    for (int i = 0; i < cases / 4; ++i) {
        const QStringList texts = consumptionTexts(random);
        const TProjectionConsommation projection = CalculeProjection(texts[0], texts[1], texts[2], texts[3], texts[4]);
        QString figures;
        for (int series = 0; series < projection.seriesCount(); ++series)
            figures += QLatin1Char(' ')
                + QStringList(projection.texts(series).begin(), projection.texts(series).end()).join(u'|');
        if (projection.cost) {
            for (const double money : projection.cost->figures)
                figures += QLatin1Char(' ') + bits(money);
        }
        if (!projection.succeeded())
            figures += QStringLiteral(" error ") + projection.errorMessage;
        SetArithmeticEnvironment();
        line(QStringLiteral("CalculeProjection '%1'%2").arg(texts.join(u'\''), figures));
    }
    return out.flush() ? 0 : 1;
}
