// Number texts on arbitrary bytes: no crash, no hang, no sanitizer report; and for every
// accepted text whose value fits a double, the display text is stable: written, read back
// and written again, it stays the same, with either decimal separator.
#include "core/numbers/arithmetic.h"
#include "core/numbers/numbertexts.h"
#include "core/product/errors.h"

#include <QString>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void checkDecimal(const QString &text)
{
    long double value = 0;
    try {
        value = TextToDecimal(text);
    } catch (const ConversionError &) {
        return;
    }
    if (!(std::fabs(value) <= LDBL_MAX) || std::fabs(value) > DBL_MAX)
        return; // storing it would be an overflow error
    const double stored = static_cast<double>(value);
    const QString shown = DecimalToText(stored);
    QString again;
    try {
        again = DecimalToText(TextToDecimal(shown));
    } catch (const ConversionError &) {
        std::fprintf(stderr, "display text not readable: %s\n", qPrintable(shown));
        std::abort();
    }
    if (again != shown) {
        std::fprintf(stderr, "unstable display text: %s -> %s\n", qPrintable(shown), qPrintable(again));
        std::abort();
    }
}

void checkInteger(const QString &text)
{
    qint32 value = 0;
    try {
        value = TextToInteger(text);
    } catch (const ConversionError &) {
        return;
    }
    if (TextToInteger(IntegerToText(value)) != value)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool ready = [] {
        SetArithmeticEnvironment();
        return true;
    }();
    (void)ready;
    // Every byte is one character, as in the single-byte texts the program reads.
    const QString text = QString::fromLatin1(reinterpret_cast<const char *>(data), qsizetype(size));
    for (QChar separator : {QLatin1Char(','), QLatin1Char('.')}) {
        SetSeparators({separator, QLatin1Char(' ')});
        checkDecimal(text);
        checkInteger(text);
    }
    SetArithmeticEnvironment();
    return 0;
}
