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
//         for (int period = 0; period < NombrePeriodes; ++period)
//             box(series, period)->setText(projection.texts(series)[period]);
//     projection.rethrowError(); // ends the action on failure

#include <QString>
#include <QtGlobal>

#include <array>
#include <exception>
#include <optional>

// The five inputs of the consumption page, converted, in the order they are read.
struct TSaisieConsommation
{
    double nicotineParCigarette = 0; // mg
    double goudronsParCigarette = 0; // mg
    qint32 cigarettesParPaquet = 0;
    double prixParPaquet = 0; // €
    qint32 cigarettesParJour = 0;
};

// The periods of every series, in display order.
enum class Periode { Jour, Semaine, Mois, Annee, VingtAns, SoixanteAns };
inline constexpr int NombrePeriodes = 6;

// The series, in the order they are produced.
enum class Serie { Nicotine, Goudrons, Cigarettes, Cout };
inline constexpr int NombreSeries = 4;

using TTextesSerie = std::array<QString, NombrePeriodes>;

// Six figures, day to 60 years, and the text each is shown with.
template<typename Figure> struct TSerieProjection
{
    std::array<Figure, NombrePeriodes> figures {};
    TTextesSerie texts;
};

struct TProjectionConsommation
{
    // A series is present whole or not at all; the series present are always a leading
    // run of nicotine, tar, cigarettes, cost.
    std::optional<TSerieProjection<double>> nicotine; // mg
    std::optional<TSerieProjection<double>> tar; // mg
    // Counts are 64-bit: a heavy smoker's 60 years never wrap into a negative count.
    std::optional<TSerieProjection<qint64>> cigarettes;
    std::optional<TSerieProjection<double>> cost; // €

    // The error that ended the projection (a ConversionError or a FloatError), null on
    // success, and its message as the program words it (without the error box's full stop).
    std::exception_ptr error;
    QString errorMessage;

    bool succeeded() const { return !error; }
    // How many series are present: 0 to 4.
    int seriesCount() const;
    // The six texts of a present series (0 nicotine, 1 tar, 2 cigarettes, 3 cost).
    const TTextesSerie &texts(int series) const;
    const TTextesSerie &texts(Serie series) const { return texts(static_cast<int>(series)); }
    // Throws the error again, if there is one.
    void rethrowError() const;
};

// Reads the five texts in input order: decimals with TextToDecimal and stored as doubles,
// integers with TextToInteger. The first bad text raises its ConversionError; a decimal
// beyond the double range raises the overflow error.
TSaisieConsommation LitSaisieConsommation(const QString &nicotineParCigarette, const QString &goudronsParCigarette,
                                          const QString &cigarettesParPaquet, const QString &prixParPaquet,
                                          const QString &cigarettesParJour);

// The projection of five texts of the consumption page (the order of TSaisieConsommation).
// Never throws a VolutrixError: a failure is returned with the series completed before it.
TProjectionConsommation CalculeProjection(const QString &nicotineParCigarette, const QString &goudronsParCigarette,
                                          const QString &cigarettesParPaquet, const QString &prixParPaquet,
                                          const QString &cigarettesParJour);

// The projection of inputs already converted.
TProjectionConsommation CalculeProjection(const TSaisieConsommation &saisie);
