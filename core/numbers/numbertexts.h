#pragma once
// Number texts: every number the user types or reads passes through these conversions.
// They follow the user's regional separators (decimal comma in the French settings).

#include <QChar>
#include <QString>
#include <QtGlobal>

// The two regional separators. Only FormatDecimal groups digits; no conversion of a
// text to a number accepts the group separator.
struct Separators
{
    QChar decimal = QLatin1Char('.');
    QChar group = QLatin1Char(',');
};

// The separators every conversion uses, process-wide. Read from the system at start-up
// and again when the system announces a change; tests set them directly.
Separators CurrentSeparators();
void SetSeparators(Separators separators);
// The first character of the user's regional decimal symbol and digit grouping symbol
// (platform/system/system.h), "." and "," where the settings give none.
Separators SystemSeparators();

// Decimal text to value, in the extended format. Throws ConversionError.
long double TextToDecimal(const QString &text);
// Integer text (decimal, or hexadecimal after "$", "x" or "0x") to a signed 32-bit
// value. Throws ConversionError.
qint32 TextToInteger(const QString &text);
// Decimal digits, "-" for a negative value. Counts are 64-bit so they never wrap.
QString IntegerToText(qint64 value);
// The general display form: at most 15 significant digits, no trailing zeros,
// scientific below 0,0001 and from 10^15 on.
QString DecimalToText(long double value);
// A value written by a picture such as #,###" Ko": "#" and "0" are digit placeholders
// ("0" always writes a digit, "#" only a significant one: zero writes nothing), a "," in
// the integer part groups the digits by threes with the group separator, a "." places the
// decimal separator, quoted texts ("…" or '…') and other characters are copied. The value
// is rounded to the picture's decimals by the next digit alone (5 to 9 rounds up). From
// 10^18 on the value is written in DecimalToText's form.
QString FormatDecimal(const QString &picture, long double value);
// The value truncated toward zero, whatever the rounding mode; stays a floating value.
long double IntegerPart(long double value);
