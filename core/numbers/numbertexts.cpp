#include "core/numbers/numbertexts.h"

#include "core/numbers/arithmetic.h"
#include "core/numbers/decimalapproximation.h"
#include "core/product/errors.h"

#include "platform/system/system.h"

#include <cfenv>
#include <cstdint>

namespace {

Separators currentSeparators;

constexpr char16_t Blank = u' ';

bool isDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

int hexDigitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    return -1;
}

[[noreturn]] void invalidDecimal(const QString &text)
{
    throw ConversionError(QLatin1Char('\'') + text
                          + QStringLiteral("' n'est pas une valeur en virgule flottante correcte"));
}

[[noreturn]] void invalidInteger(const QString &text)
{
    throw ConversionError(QLatin1Char('\'') + text + QStringLiteral("' n'est pas une valeur entière correcte"));
}

// Takes in the digits of a decimal text one by one as value × 10 + digit in extended
// precision. While the value stays below 2^64 every step is exact, so a 64-bit integer
// gives the same value faster; from there on the extended arithmetic rounds each step.
class DigitAccumulator
{
public:
    void takeIn(int digit)
    {
        if (m_inExtended) {
            m_extended = m_extended * 10.0L;
            m_extended = m_extended + static_cast<long double>(digit);
        } else if (m_integer <= ExactLimit) {
            m_integer = m_integer * 10 + static_cast<std::uint64_t>(digit);
        } else {
            m_inExtended = true;
            m_extended = static_cast<long double>(m_integer) * 10.0L;
            m_extended = m_extended + static_cast<long double>(digit);
        }
    }

    long double value() const { return m_inExtended ? m_extended : static_cast<long double>(m_integer); }

private:
    // The largest value v for which v × 10 + 9 still fits 64 bits.
    static constexpr std::uint64_t ExactLimit = (UINT64_MAX - 9) / 10;

    std::uint64_t m_integer = 0;
    long double m_extended = 0.0L;
    bool m_inExtended = false;
};

// The exponent is read only while it stays below this bound; what follows is left over.
constexpr int ExponentReadingBound = 500;

} // namespace

Separators CurrentSeparators()
{
    return currentSeparators;
}

void SetSeparators(Separators separators)
{
    currentSeparators = separators;
}

Separators SystemSeparators()
{
    const RegionalNumberSymbols system = ReadRegionalNumberSymbols();
    Separators separators;
    if (!system.decimal.isEmpty())
        separators.decimal = system.decimal.front();
    if (!system.group.isEmpty())
        separators.group = system.group.front();
    return separators;
}

long double TextToDecimal(const QString &text)
{
    const char16_t *p = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *const end = p + text.size();
    const char16_t decimalSeparator = currentSeparators.decimal.unicode();

    // The conversion's faults are silent: an overflow of the extended range (while taking
    // in the digits or while scaling) makes the text invalid and must not be reported later
    // by the arithmetic environment; an underflow gives zero.
    const int faultsBefore = std::fetestexcept(FE_ALL_EXCEPT);

    while (p != end && *p == Blank)
        ++p;

    bool negative = false;
    if (p != end && (*p == u'+' || *p == u'-')) {
        negative = *p == u'-';
        ++p;
    }

    DigitAccumulator digits;
    bool tookSomething = false;
    while (p != end && isDigit(*p)) {
        digits.takeIn(*p - u'0');
        tookSomething = true;
        ++p;
    }
    std::int64_t fractionDigits = 0;
    if (p != end && *p == decimalSeparator) {
        ++p;
        tookSomething = true;
        while (p != end && isDigit(*p)) {
            digits.takeIn(*p - u'0');
            ++fractionDigits;
            ++p;
        }
    }
    if (!tookSomething)
        invalidDecimal(text);

    std::int64_t exponent = 0;
    if (p != end && (*p == u'E' || *p == u'e')) {
        ++p;
        bool negativeExponent = false;
        if (p != end && (*p == u'+' || *p == u'-')) {
            negativeExponent = *p == u'-';
            ++p;
        }
        while (p != end && isDigit(*p) && exponent < ExponentReadingBound) {
            exponent = exponent * 10 + (*p - u'0');
            ++p;
        }
        if (negativeExponent)
            exponent = -exponent;
    }

    while (p != end && *p == Blank)
        ++p;
    if (p != end)
        invalidDecimal(text);

    const std::int64_t power = exponent - fractionDigits;
    long double value = digits.value();
    if (power > 0)
        value = MultiplyByPowerOfTen(value, power);
    else if (power < 0)
        value = DivideByPowerOfTen(value, -power);
    if (negative)
        value = -value;

    // The value is finite unless it overflowed the extended range somewhere: an infinity,
    // once reached, never comes back.
    if (!(value - value == 0.0L)) {
        // The faults this conversion raised are cleared, those from before are kept. (Not
        // with fesetexceptflag: MinGW's also clears the SSE unit's exception masks, so the
        // next inexact result of the program would trap.)
        std::feclearexcept(std::fetestexcept(FE_ALL_EXCEPT) & ~faultsBefore);
        invalidDecimal(text);
    }
    return value;
}

qint32 TextToInteger(const QString &text)
{
    const char16_t *p = reinterpret_cast<const char16_t *>(text.constData());
    const char16_t *const end = p + text.size();
    if (p == end)
        invalidInteger(text);
    while (p != end && *p == Blank)
        ++p;

    bool negative = false;
    bool hexadecimal = false;
    if (p != end) {
        const char16_t c = *p;
        if (c == u'-') {
            negative = true;
            ++p;
        } else if (c == u'+') {
            ++p;
        } else if (c == u'$' || c == u'x' || c == u'X') {
            hexadecimal = true;
            ++p;
        } else if (c == u'0' && end - p >= 2 && (p[1] == u'x' || p[1] == u'X')) {
            hexadecimal = true;
            p += 2;
        } else if (c == u'0' && end - p == 1) {
            return 0;
        }
    }

    if (p == end)
        invalidInteger(text);

    if (hexadecimal) {
        std::uint32_t value = 0;
        for (; p != end; ++p) {
            const int digit = hexDigitValue(*p);
            if (digit < 0 || value > 0xFFFFFFFu)
                invalidInteger(text);
            value = value * 16 + static_cast<std::uint32_t>(digit);
        }
        // The 32-bit pattern: from 80000000 upward the value is negative.
        return static_cast<qint32>(value);
    }

    std::uint64_t magnitude = 0;
    for (; p != end; ++p) {
        if (!isDigit(*p) || magnitude > 214748364u)
            invalidInteger(text);
        magnitude = magnitude * 10 + static_cast<std::uint64_t>(*p - u'0');
    }
    if (negative) {
        if (magnitude > 2147483648u)
            invalidInteger(text);
        return static_cast<qint32>(-static_cast<std::int64_t>(magnitude));
    }
    if (magnitude > 2147483647u)
        invalidInteger(text);
    return static_cast<qint32>(magnitude);
}

QString IntegerToText(qint64 value)
{
    char16_t buffer[24];
    char16_t *const end = buffer + sizeof buffer / sizeof buffer[0];
    char16_t *p = end;
    // The magnitude of the smallest value does not fit a signed 64-bit integer.
    std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    do {
        *--p = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        *--p = u'-';
    return QString(reinterpret_cast<const QChar *>(p), end - p);
}

QString DecimalToText(long double value)
{
    if (value == 0.0L)
        return QStringLiteral("0");
    if (value != value)
        return QStringLiteral("NAN");
    const bool negative = value < 0.0L;
    if (value - value != 0.0L)
        return negative ? QStringLiteral("-INF") : QStringLiteral("INF");

    const SignificantDigits digits = RoundToSignificantDigits(ApproximateDecimal(value), 15);
    const int exponent = digits.exponent; // the magnitude is 0,d1d2…dn × 10^exponent
    const char16_t separator = currentSeparators.decimal.unicode();

    char16_t buffer[48];
    char16_t *out = buffer;
    if (negative)
        *out++ = u'-';

    if (exponent > 15 || exponent < -3) {
        *out++ = static_cast<char16_t>(u'0' + digits.digits[0]);
        if (digits.count > 1) {
            *out++ = separator;
            for (int i = 1; i < digits.count; ++i)
                *out++ = static_cast<char16_t>(u'0' + digits.digits[i]);
        }
        *out++ = u'E';
        int power = exponent - 1;
        if (power < 0) {
            *out++ = u'-';
            power = -power;
        }
        char16_t powerDigits[8];
        int powerCount = 0;
        do {
            powerDigits[powerCount++] = static_cast<char16_t>(u'0' + power % 10);
            power /= 10;
        } while (power != 0);
        while (powerCount > 0)
            *out++ = powerDigits[--powerCount];
    } else if (exponent <= 0) {
        *out++ = u'0';
        *out++ = separator;
        for (int i = 0; i < -exponent; ++i)
            *out++ = u'0';
        for (int i = 0; i < digits.count; ++i)
            *out++ = static_cast<char16_t>(u'0' + digits.digits[i]);
    } else {
        for (int i = 0; i < exponent; ++i)
            *out++ = i < digits.count ? static_cast<char16_t>(u'0' + digits.digits[i]) : u'0';
        if (digits.count > exponent) {
            *out++ = separator;
            for (int i = exponent; i < digits.count; ++i)
                *out++ = static_cast<char16_t>(u'0' + digits.digits[i]);
        }
    }
    return QString(reinterpret_cast<const QChar *>(buffer), out - buffer);
}

long double IntegerPart(long double value)
{
    // Cleared fraction bits of the 64-bit significand: exact, and independent of the
    // rounding mode.
    ExtendedBits bits = ExtendedBits::of(value);
    const int exponent = bits.exponent();
    if (exponent >= 63)
        return value; // already whole, or not a finite value
    if (exponent < 0)
        return bits.negative() ? -0.0L : 0.0L;
    bits.significand &= ~((std::uint64_t {1} << (63 - exponent)) - 1);
    return bits.value();
}

namespace {

// A number picture read once: digit placeholders ("0" always writes a digit, "#" only a
// significant one), a "." for the decimal separator, a "," anywhere in the integer part for
// digit grouping, and literal text ("…" or '…' quoted, or any other character) kept in
// place.
struct Picture
{
    int integerZeros = 0; // integer digits always written: from the first "0" on
    int fractionPlaceholders = 0;
    int fractionZeros = 0; // fraction digits always written: up to the last "0"
    bool grouping = false;
};

Picture readPicture(const QString &picture)
{
    Picture result;
    bool afterPoint = false;
    bool zeroSeen = false;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        const char16_t c = picture.at(i).unicode();
        if (c == u'"' || c == u'\'') {
            const qsizetype close = picture.indexOf(QChar(c), i + 1);
            i = close < 0 ? picture.size() : close;
        } else if (c == u'#' || c == u'0') {
            if (afterPoint) {
                ++result.fractionPlaceholders;
                if (c == u'0')
                    result.fractionZeros = result.fractionPlaceholders;
            } else {
                zeroSeen = zeroSeen || c == u'0';
                if (zeroSeen)
                    ++result.integerZeros;
            }
        } else if (c == u'.' && !afterPoint) {
            afterPoint = true;
        } else if (c == u',' && !afterPoint) {
            result.grouping = true;
        }
    }
    return result;
}

// The magnitude of a value at most 10^18, rounded to `fractionDigits` decimals: the
// integer digits and exactly `fractionDigits` fraction digits.
struct RoundedDigits
{
    QString integerDigits; // without leading zeros; empty when the integer part is zero
    QString fractionDigits;
};

RoundedDigits roundToDecimals(const DecimalApproximation &approximation, int fractionDigits)
{
    // Only 18 digits are known; positions beyond them are zeros.
    const int wanted = approximation.exponent + fractionDigits;
    const int position = wanted > 18 ? 18 : wanted;
    const std::uint64_t rounded = RoundAtDigitPosition(approximation, position);
    QString all = rounded == 0 ? QString() : QString::number(rounded);
    if (wanted > position)
        all += QString(wanted - position, u'0');
    // The fraction digits are the last ones, left-padded with zeros.
    if (all.size() < fractionDigits)
        all.prepend(QString(fractionDigits - all.size(), u'0'));
    RoundedDigits result;
    result.integerDigits = all.left(all.size() - fractionDigits);
    result.fractionDigits = all.right(fractionDigits);
    while (result.integerDigits.startsWith(u'0'))
        result.integerDigits.remove(0, 1);
    return result;
}

QString groupDigits(const QString &digits, QChar separator)
{
    QString grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += separator;
        grouped += digits.at(i);
    }
    return grouped;
}

// Values from 10^18 on have no fixed form: they are written in the general form.
constexpr int LargestFixedExponent = 18;

} // namespace

QString FormatDecimal(const QString &picture, long double value)
{
    if (value != value || value - value != 0.0L)
        return DecimalToText(value);
    const Picture layout = readPicture(picture);
    const Separators separators = currentSeparators;

    RoundedDigits digits;
    if (value != 0.0L) {
        const DecimalApproximation approximation = ApproximateDecimal(value);
        if (approximation.exponent > LargestFixedExponent)
            return DecimalToText(value);
        digits = roundToDecimals(approximation, layout.fractionPlaceholders);
    } else {
        digits.fractionDigits = QString(layout.fractionPlaceholders, u'0');
    }

    QString integerText = digits.integerDigits;
    if (integerText.size() < layout.integerZeros)
        integerText.prepend(QString(layout.integerZeros - integerText.size(), u'0'));
    if (layout.grouping)
        integerText = groupDigits(integerText, separators.group);

    QString fractionText = digits.fractionDigits;
    while (fractionText.size() > layout.fractionZeros && fractionText.endsWith(u'0'))
        fractionText.chop(1);

    // A value that rounds to nothing carries no sign.
    const bool shownNegative = value < 0.0L
        && (!digits.integerDigits.isEmpty() || digits.fractionDigits.count(u'0') != digits.fractionDigits.size());

    QString result;
    bool integerWritten = false;
    bool fractionWritten = false;
    auto writeInteger = [&] {
        if (integerWritten)
            return;
        integerWritten = true;
        if (shownNegative)
            result += u'-';
        result += integerText;
    };
    bool afterPoint = false;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        const char16_t c = picture.at(i).unicode();
        if (c == u'"' || c == u'\'') {
            const qsizetype close = picture.indexOf(QChar(c), i + 1);
            const qsizetype stop = close < 0 ? picture.size() : close;
            result += QStringView(picture).mid(i + 1, stop - i - 1);
            i = stop;
        } else if (c == u'#' || c == u'0') {
            if (!afterPoint) {
                writeInteger();
            } else if (!fractionWritten) {
                fractionWritten = true;
                if (!fractionText.isEmpty())
                    result += separators.decimal + fractionText;
            }
        } else if (c == u'.' && !afterPoint) {
            writeInteger();
            afterPoint = true;
        } else if (c == u',' && !afterPoint) {
            // asks for grouping; writes nothing itself
        } else {
            result += QChar(c);
        }
    }
    return result;
}
