// How fast the number texts and the consumption projection are, run by hand:
//
//   bench_numbers
//
// (1) TextToDecimal then DecimalToText against the C library's strtod then
//     snprintf("%.15g") on the same realistic inputs, in nanoseconds per pair;
// (2) CalculeProjection for typical inputs, in microseconds per call;
// (3) TextToDecimal of very long texts (a paste of a whole page of digits), in nanoseconds
//     per character: the reading is linear in the text.

#include "core/consumption/projection.h"
#include "core/numbers/arithmetic.h"
#include "core/numbers/numbertexts.h"
#include "core/product/errors.h"

#include <QByteArray>
#include <QList>
#include <QRandomGenerator>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Inputs as a user types them: contents in mg, prices in €, a few larger and smaller
// figures; written with a decimal comma for our conversions and a point for the C library.
struct Inputs
{
    QList<QString> ours;
    std::vector<QByteArray> c;
};

Inputs makeInputs(int count)
{
    static const char *const fixed[] = {"0,8", "4,35", "12",  "1587,74", "0,000123", "123456,789",
                                        "10",  "5,5",  "0,6", "3,00",    "20",       "95264,99"};
    QRandomGenerator random(20240601);
    Inputs inputs;
    for (int i = 0; i < count; ++i) {
        QByteArray text;
        if (i < int(std::size(fixed))) {
            text = fixed[i];
        } else {
            // A whole part of 0 to 5 digits and 0 to 3 decimals.
            const int wholeDigits = random.bounded(6);
            const int decimals = random.bounded(4);
            const quint64 whole = wholeDigits == 0 ? 0 : random.bounded(quint32(1u) << 20) % 100000;
            text = QByteArray::number(whole);
            if (decimals > 0) {
                text += ',';
                for (int d = 0; d < decimals; ++d)
                    text += char('0' + random.bounded(10));
            }
        }
        inputs.ours.append(QString::fromLatin1(text));
        QByteArray c = text;
        c.replace(',', '.');
        inputs.c.push_back(c);
    }
    return inputs;
}

// Runs `pass` (one pass over the inputs) until about `seconds` have gone, several times,
// and keeps the fastest time per pass: the least disturbed by the rest of the machine.
template<typename Pass> double bestNanosecondsPerPass(Pass pass, double seconds = 0.3, int rounds = 5)
{
    double best = 1e300;
    for (int round = 0; round < rounds; ++round) {
        int passes = 0;
        const auto start = Clock::now();
        auto now = start;
        do {
            pass();
            ++passes;
            now = Clock::now();
        } while (std::chrono::duration<double>(now - start).count() < seconds);
        best = std::min(best, std::chrono::duration<double, std::nano>(now - start).count() / passes);
    }
    return best;
}

volatile std::size_t sink;

} // namespace

int main()
{
    SetArithmeticEnvironment();
    SetSeparators({QLatin1Char(','), QLatin1Char(' ')});

    const int count = 10000;
    const Inputs inputs = makeInputs(count);

    // The same texts must come back from both sides, or the comparison is not fair.
    int differing = 0;
    for (int i = 0; i < count; ++i) {
        char buffer[40];
        std::snprintf(buffer, sizeof buffer, "%.15g", std::strtod(inputs.c[i].constData(), nullptr));
        QString ours = DecimalToText(Store(TextToDecimal(inputs.ours[i])));
        ours.replace(QLatin1Char(','), QLatin1Char('.'));
        if (ours != QLatin1String(buffer))
            ++differing;
    }

    const double oursNs = bestNanosecondsPerPass([&] {
                              std::size_t total = 0;
                              for (const QString &text : inputs.ours)
                                  total += DecimalToText(Store(TextToDecimal(text))).size();
                              sink = total;
                          })
        / count;
    const double cNs =
        bestNanosecondsPerPass([&] {
            std::size_t total = 0;
            char buffer[40];
            for (const QByteArray &text : inputs.c)
                total += std::snprintf(buffer, sizeof buffer, "%.15g", std::strtod(text.constData(), nullptr));
            sink = total;
        })
        / count;
    const double readNs = bestNanosecondsPerPass([&] {
                              long double total = 0;
                              for (const QString &text : inputs.ours)
                                  total += TextToDecimal(text);
                              sink = std::size_t(total);
                          })
        / count;
    const double cReadNs = bestNanosecondsPerPass([&] {
                               double total = 0;
                               for (const QByteArray &text : inputs.c)
                                   total += std::strtod(text.constData(), nullptr);
                               sink = std::size_t(total);
                           })
        / count;
    const std::vector<double> values = [&] {
        std::vector<double> v;
        for (const QByteArray &text : inputs.c)
            v.push_back(std::strtod(text.constData(), nullptr));
        return v;
    }();
    const double writeNs = bestNanosecondsPerPass([&] {
                               std::size_t total = 0;
                               for (double value : values)
                                   total += DecimalToText(value).size();
                               sink = total;
                           })
        / count;
    const double cWriteNs = bestNanosecondsPerPass([&] {
                                std::size_t total = 0;
                                char buffer[40];
                                for (double value : values)
                                    total += std::snprintf(buffer, sizeof buffer, "%.15g", value);
                                sink = total;
                            })
        / count;

    struct Case
    {
        const char *name;
        QString texts[5];
    };
    const Case cases[] = {
        {"0,8 / 10 / 20 / 4,35 / 20", {"0,8", "10", "20", "4,35", "20"}},
        {"0,6 / 8 / 20 / 3,00 / 10", {"0,6", "8", "20", "3,00", "10"}},
        {"0,1 / 1 / 25 / 5,5 / 3", {"0,1", "1", "25", "5,5", "3"}},
        {"pack size 0 (error)", {"0,8", "10", "0", "5", "20"}},
    };

    std::printf("Number texts, %d realistic inputs (%d texts written differently)\n", count, differing);
    std::printf("  %-44s %10s %10s %7s\n", "", "Volutrix", "glibc", "ratio");
    std::printf("  %-44s %7.1f ns %7.1f ns %7.2f\n", "read + write (TextToDecimal+DecimalToText)", oursNs, cNs,
                oursNs / cNs);
    std::printf("  %-44s %7.1f ns %7.1f ns %7.2f\n", "read only (TextToDecimal / strtod)", readNs, cReadNs,
                readNs / cReadNs);
    std::printf("  %-44s %7.1f ns %7.1f ns %7.2f\n", "write only (DecimalToText / %.15g)", writeNs, cWriteNs,
                writeNs / cWriteNs);
    std::printf("\nCalculeProjection, per call\n");
    for (const Case &c : cases) {
        const int calls = 1000;
        const double us =
            bestNanosecondsPerPass([&] {
                std::size_t total = 0;
                for (int i = 0; i < calls; ++i)
                    total +=
                        CalculeProjection(c.texts[0], c.texts[1], c.texts[2], c.texts[3], c.texts[4]).seriesCount();
                sink = total;
            })
            / calls / 1000.0;
        std::printf("  %-44s %7.2f us\n", c.name, us);
    }

    struct LongText
    {
        const char *name;
        QString text;
    };
    const LongText longTexts[] = {
        {"200 000 digits (too large: invalid)", QString(200000, u'1')},
        {"0, 200 000 zeros and 1", QStringLiteral("0,") + QString(200000, u'0') + QStringLiteral("1")},
        {"0, 4 900 fraction digits", QStringLiteral("0,") + QString(4900, u'5')},
        {"1E and 5 000 exponent digits (invalid)", QStringLiteral("1E") + QString(5000, u'9')},
    };
    std::printf("\nTextToDecimal of long texts, per character\n");
    for (const LongText &l : longTexts) {
        const double ns = bestNanosecondsPerPass([&] {
            try {
                sink = std::size_t(TextToDecimal(l.text) != 0);
            } catch (const ConversionError &) {
                sink = 0;
            }
        });
        std::printf("  %-44s %7.2f ns (%.2f ms a text)\n", l.name, ns / double(l.text.size()), ns / 1e6);
    }
    return 0;
}
