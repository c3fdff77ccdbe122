#include "core/consumption/projection.h"

#include "core/numbers/arithmetic.h"
#include "core/numbers/numbertexts.h"
#include "core/product/errors.h"

namespace {

// Days behind the per-day figure of the cigarette, nicotine and tar series: a month is
// 31 days and a year twelve such months (372 days).
constexpr qint64 DaysPerWeek = 7;
constexpr qint64 DaysPerMonth = 31;
constexpr qint64 MonthsPerYear = 12;
constexpr qint64 DaysPerYear = MonthsPerYear * DaysPerMonth;

// Nicotine or tar: each figure starts from the stored figure it names (the week and the
// month from the day, the year from the month, 20 and 60 years from the year).
SeriesProjection<double> contentSeries(qint32 cigarettesPerDay, double perCigarette)
{
    SeriesProjection<double> series;
    auto &f = series.figures;
    f[0] = Store(static_cast<long double>(cigarettesPerDay) * perCigarette);
    f[1] = Store(static_cast<long double>(f[0]) * 7.0L);
    f[2] = Store(static_cast<long double>(f[0]) * 31.0L);
    f[3] = Store(static_cast<long double>(f[2]) * 12.0L);
    f[4] = Store(static_cast<long double>(f[3]) * 20.0L);
    f[5] = Store(static_cast<long double>(f[3]) * 60.0L);
    for (int period = 0; period < PeriodCount; ++period)
        series.texts[period] = DecimalToText(f[period]);
    return series;
}

SeriesProjection<qint64> cigaretteSeries(qint32 cigarettesPerDay)
{
    static constexpr qint64 days[PeriodCount] = {
        1, DaysPerWeek, DaysPerMonth, DaysPerYear, 20 * DaysPerYear, 60 * DaysPerYear,
    };
    SeriesProjection<qint64> series;
    for (int period = 0; period < PeriodCount; ++period) {
        series.figures[period] = cigarettesPerDay * days[period];
        series.texts[period] = IntegerToText(series.figures[period]);
    }
    return series;
}

// The money of one period, cut to the cent: cigarettes per day × price of one cigarette,
// then the period's multipliers one after the other, strictly left to right in extended
// precision. The year of the cost series has 365 days. Every period starts afresh from
// the price of one cigarette, so a week is not seven truncated days.
double periodCost(qint32 cigarettesPerDay, double cigarettePrice, Period period)
{
    long double v = static_cast<long double>(cigarettesPerDay) * cigarettePrice;
    switch (period) {
    case Period::Day: break;
    case Period::Week: v = v * 7.0L; break;
    case Period::Month: v = v * 31.0L; break;
    case Period::Year: v = v * 365.0L; break;
    case Period::TwentyYears:
        v = v * 365.0L;
        v = v * 20.0L;
        break;
    case Period::SixtyYears:
        v = v * 365.0L;
        v = v * 60.0L;
        break;
    }
    v = v * 100.0L;
    v = IntegerPart(v);
    v = v / 100.0L;
    return Store(v);
}

SeriesProjection<double> costSeries(qint32 cigarettesPerDay, double packPrice, qint32 cigarettesPerPack)
{
    // The only division by an input: a pack of 0 cigarettes faults here (division by zero,
    // or an invalid operation for a price of 0), whatever the cigarettes per day.
    const double cigarettePrice =
        Store(static_cast<long double>(packPrice) / static_cast<long double>(cigarettesPerPack));
    SeriesProjection<double> series;
    for (int period = 0; period < PeriodCount; ++period)
        series.figures[period] = periodCost(cigarettesPerDay, cigarettePrice, static_cast<Period>(period));
    for (int period = 0; period < PeriodCount; ++period)
        series.texts[period] = DecimalToText(series.figures[period]);
    return series;
}

// Runs one stage of the projection; a VolutrixError is kept in the result, which then
// holds the series completed before it.
template<typename Stage> bool runStage(TProjectionConsommation &projection, Stage stage)
{
    try {
        stage();
        return true;
    } catch (const VolutrixError &error) {
        projection.error = std::current_exception();
        projection.errorMessage = error.message();
        return false;
    }
}

} // namespace

int TProjectionConsommation::seriesCount() const
{
    if (!nicotine)
        return 0;
    if (!tar)
        return 1;
    if (!cigarettes)
        return 2;
    if (!cost)
        return 3;
    return 4;
}

const SeriesTexts &TProjectionConsommation::texts(int series) const
{
    switch (static_cast<Series>(series)) {
    case Series::Nicotine: return nicotine.value().texts;
    case Series::Tar: return tar.value().texts;
    case Series::Cigarettes: return cigarettes.value().texts;
    case Series::Cost: break;
    }
    return cost.value().texts;
}

void TProjectionConsommation::rethrowError() const
{
    if (error)
        std::rethrow_exception(error);
}

TSaisieConsommation ReadConsumptionInputs(const QString &nicotinePerCigarette, const QString &tarPerCigarette,
                                          const QString &cigarettesPerPack, const QString &pricePerPack,
                                          const QString &cigarettesPerDay)
{
    TSaisieConsommation inputs;
    inputs.nicotinePerCigarette = Store(TextToDecimal(nicotinePerCigarette));
    inputs.tarPerCigarette = Store(TextToDecimal(tarPerCigarette));
    inputs.cigarettesPerPack = TextToInteger(cigarettesPerPack);
    inputs.pricePerPack = Store(TextToDecimal(pricePerPack));
    inputs.cigarettesPerDay = TextToInteger(cigarettesPerDay);
    return inputs;
}

TProjectionConsommation CalculeProjection(const TSaisieConsommation &inputs)
{
    // The faults reported are those of this computation only.
    ClearArithmeticFaults();
    TProjectionConsommation projection;
    const qint32 perDay = inputs.cigarettesPerDay;
    runStage(projection, [&] {
        auto nicotine = contentSeries(perDay, inputs.nicotinePerCigarette);
        projection.nicotine = std::move(nicotine);
        auto tar = contentSeries(perDay, inputs.tarPerCigarette);
        projection.tar = std::move(tar);
        projection.cigarettes = cigaretteSeries(perDay);
        auto cost = costSeries(perDay, inputs.pricePerPack, inputs.cigarettesPerPack);
        projection.cost = std::move(cost);
    });
    return projection;
}

TProjectionConsommation CalculeProjection(const QString &nicotinePerCigarette, const QString &tarPerCigarette,
                                          const QString &cigarettesPerPack, const QString &pricePerPack,
                                          const QString &cigarettesPerDay)
{
    ClearArithmeticFaults();
    TSaisieConsommation inputs;
    TProjectionConsommation failed;
    const bool converted = runStage(failed, [&] {
        inputs = ReadConsumptionInputs(nicotinePerCigarette, tarPerCigarette, cigarettesPerPack, pricePerPack,
                                       cigarettesPerDay);
    });
    if (!converted)
        return failed;
    return CalculeProjection(inputs);
}
