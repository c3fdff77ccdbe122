#pragma once
// The consumption projection: from the five texts of the consumption page, the
// cigarettes, nicotine, tar and money consumed per day, week, month, year, 20 years and
// 60 years, each figure with its display text. No user interface, no state.
//
// The figures are computed in the 80-bit extended format and rounded to double where they
// are stored; the money figures are cut to the cent while still in extended precision, so
// the order of the operations decides the last digit shown.
//
// A failed projection returns the series completed before the failure together with the
// error. The page writes the series it has, then lets the error reach the error box:
//
//     const TProjectionConsommation projection = CalculeProjection(...five texts...);
//     for (int series = 0; series < projection.seriesCount(); ++series)
//         for (int period = 0; period < PeriodCount; ++period)
//             box(series, period)->setText(projection.texts(series)[period]);
//     projection.rethrowError(); // ends the action on failure

#include <QString>
#include <QtGlobal>

#include <array>
#include <exception>
#include <optional>

// The three names in French (TSaisieConsommation, TProjectionConsommation, CalculeProjection)
// are the ones the consumption page is described by; everything else here is in English.

// The five inputs of the consumption page, converted, in the order they are read.
struct TSaisieConsommation
{
    double nicotinePerCigarette = 0; // mg
    double tarPerCigarette = 0; // mg
    qint32 cigarettesPerPack = 0;
    double pricePerPack = 0; // €
    qint32 cigarettesPerDay = 0;
};

// The periods of every series, in display order.
enum class Period { Day, Week, Month, Year, TwentyYears, SixtyYears };
inline constexpr int PeriodCount = 6;

// The series, in the order they are produced.
enum class Series { Nicotine, Tar, Cigarettes, Cost };
inline constexpr int SeriesCount = 4;

using SeriesTexts = std::array<QString, PeriodCount>;

// Six figures, day to 60 years, and the text each is shown with.
template<typename Figure> struct SeriesProjection
{
    std::array<Figure, PeriodCount> figures {};
    SeriesTexts texts;
};

struct TProjectionConsommation
{
    // A series is present whole or not at all; the series present are always a leading
    // run of nicotine, tar, cigarettes, cost.
    std::optional<SeriesProjection<double>> nicotine; // mg
    std::optional<SeriesProjection<double>> tar; // mg
    // Counts are 64-bit: a heavy smoker's 60 years never wrap into a negative count.
    std::optional<SeriesProjection<qint64>> cigarettes;
    std::optional<SeriesProjection<double>> cost; // €

    // The error that ended the projection (a ConversionError or a FloatError), null on
    // success, and its message as the program words it (without the error box's full stop).
    std::exception_ptr error;
    QString errorMessage;

    bool succeeded() const { return !error; }
    // How many series are present: 0 to 4.
    int seriesCount() const;
    // The six texts of a present series (0 nicotine, 1 tar, 2 cigarettes, 3 cost).
    const SeriesTexts &texts(int series) const;
    const SeriesTexts &texts(Series series) const { return texts(static_cast<int>(series)); }
    // Throws the error again, if there is one.
    void rethrowError() const;
};

// Reads the five texts in input order: decimals with TextToDecimal and stored as doubles,
// integers with TextToInteger. The first bad text raises its ConversionError; a decimal
// beyond the double range raises the overflow error.
TSaisieConsommation ReadConsumptionInputs(const QString &nicotinePerCigarette, const QString &tarPerCigarette,
                                          const QString &cigarettesPerPack, const QString &pricePerPack,
                                          const QString &cigarettesPerDay);

// The projection of five texts of the consumption page (the order of TSaisieConsommation).
// Never throws a VolutrixError: a failure is returned with the series completed before it.
TProjectionConsommation CalculeProjection(const QString &nicotinePerCigarette, const QString &tarPerCigarette,
                                          const QString &cigarettesPerPack, const QString &pricePerPack,
                                          const QString &cigarettesPerDay);

// The projection of inputs already converted.
TProjectionConsommation CalculeProjection(const TSaisieConsommation &inputs);
