/*
 * Builds the patient sheet as a list of lines, from texts that are joined to labels and units
 * without being read as numbers. PatientSheet lays out the parts in print order: introduction,
 * inputs, four series written by addSeries, closing lines. Each part adds a fixed number of lines,
 * and NameOnOneLine keeps the one free text from adding more, so the count does not depend on the
 * data.
 */
#include "core/consumption/patientsheet.h"

#include "core/product/copyright.h"
#include "core/product/version.h"

namespace {

const QString Blank = QStringLiteral(" ");
const QString Separator(61, QLatin1Char('-'));

// One line per period of a series: the period's label, the box's text, the unit.
void addSeries(QStringList &sheet, const QString &heading, const std::array<const char16_t *, 6> &labels,
               const std::array<QString, 6> &texts, const QString &unit)
{
    // Eight lines in all: the heading, the separator and six periods.
    sheet << heading << Separator;
    // Label and text are paired by position alone, so the labels must follow the order of
    // ConsumptionTexts: day, week, month, year, 20 years, 60 years. An empty box still gives its
    // line, with label and unit.
    for (std::size_t i = 0; i < labels.size(); ++i)
        sheet << QString::fromUtf16(labels[i]) + texts[i] + unit;
}

} // namespace

// Copies the name character by character, a blank standing in for each break. "Anne", CR LF,
// "Marie" becomes "Anne Marie"; LF followed by CR is two breaks and gives two blanks. Blanks
// already in the name are kept, and an empty name stays empty.
QString NameOnOneLine(const QString &patientName)
{
    QString name;
    // Enough for the whole result: no character of the name ever becomes more than one.
    name.reserve(patientName.size());
    for (qsizetype i = 0; i < patientName.size(); ++i) {
        const QChar c = patientName[i];
        const bool lineBreak =
            c == u'\n' || c == u'\r' || c == QChar(0x85) || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
        if (!lineBreak) {
            name += c;
            continue;
        }
        name += u' ';
        // CR LF is one break.
        if (c == u'\r' && i + 1 < patientName.size() && patientName[i + 1] == u'\n')
            ++i;
    }
    return name;
}

QStringList PatientSheet(const QString &patientName, const ConsumptionTexts &texts)
{
    const QString mg = QStringLiteral(" mg");
    const QString cigarettes = QStringLiteral(" cigarettes");
    const QString euros = QStringLiteral(" €");

    QStringList sheet;
    // The + joins bind tighter than <<, so the three pieces around the version make one line of
    // the list. With the blanks and the name, the introduction takes 5 lines.
    sheet << QStringLiteral("Les données ci-dessous sont imprimées par le logiciel VOLUTRIX v")
            + QString::fromUtf16(VersionNumber)
            + QStringLiteral(" qui tient compte de votre consommation tabagique actuelle, et donne une estimation "
                             "dans le temps de celle-ci et de son coût.")
          << Blank << QStringLiteral("Fiche du patient : ") + NameOnOneLine(patientName) << Blank << Blank;

    // The indexes follow the order in which inputs is filled: nicotine, tar, cigarettes per pack,
    // pack price, cigarettes per day. This part adds 8 lines, which brings the sheet to 13.
    sheet << QStringLiteral("VOTRE TABAC ET VOS HABITUDES") << Separator
          << QStringLiteral("Teneur en Nicotine par cigarette : ") + texts.inputs[0] + mg
          << QStringLiteral("Teneur en Goudrons par cigarette : ") + texts.inputs[1] + mg
          << QStringLiteral("Nombre de cigarettes par paquet : ") + texts.inputs[2] + cigarettes
          << QStringLiteral("Prix du paquet de cigarettes : ") + texts.inputs[3] + euros
          << QStringLiteral("Nombre de cigarettes fumées par jour : ") + texts.inputs[4] + cigarettes << Blank;

    // The nicotine lines after the first read "comsommée", as the sheet always has.
    addSeries(sheet, QStringLiteral("LA NICOTINE"),
              {u"Nicotine consommée par jour : ", u"Nicotine comsommée par semaine : ",
               u"Nicotine comsommée par mois : ", u"Nicotine comsommée par année : ",
               u"Nicotine comsommée par 20 années : ", u"Nicotine comsommée par 60 années : "},
              texts.nicotine, mg);
    // The blank between two series is added here and not in addSeries, because the last series is
    // followed by two.
    sheet << Blank;
    addSeries(sheet, QStringLiteral("LES GOUDRONS"),
              {u"Goudrons consommés par jour : ", u"Goudrons consommés par semaine : ",
               u"Goudrons consommés par mois : ", u"Goudrons consommés par année : ",
               u"Goudrons consommés par 20 années : ", u"Goudrons consommés par 60 années : "},
              texts.tar, mg);
    sheet << Blank;
    addSeries(sheet, QStringLiteral("LA CONSOMMATION"),
              {u"Cigarettes consommées par jour : ", u"Cigarettes consommées par semaine : ",
               u"Cigarettes consommées par mois : ", u"Cigarettes consommées par année : ",
               u"Cigarettes consommées par 20 années : ", u"Cigarettes consommées par 60 années : "},
              texts.cigarettes, cigarettes);
    sheet << Blank;
    addSeries(sheet, QStringLiteral("LE COUT DE LA CONSOMMATION"),
              {u"Coût des cigarettes consommées par jour : ", u"Coût des cigarettes consommées par semaine : ",
               u"Coût des cigarettes consommées par mois : ", u"Coût des cigarettes consommées par année : ",
               u"Coût des cigarettes consommées par 20 années : ", u"Coût des cigarettes consommées par 60 années : "},
              texts.cost, euros);

    // The four series and the three blanks between them have brought the sheet from 13 to 48 lines
    // (4 × 8 + 3); these 6 make 54. A line added or removed anywhere above must be matched in
    // PatientSheetLineCount.
    sheet << Blank << Blank
          << QStringLiteral("CES DONNEES NE TIENNENT PAS COMPTE DE VOTRE SANTE QUI EST INESTIMABLE... !") << Blank
          << Blank << PatientSheetCopyright();
    return sheet;
}

QString PatientSheetCopyright()
{
    // The product with its version, and the maker's short notice with the year.
    return QString::fromUtf16(ApplicationTitle) + QStringLiteral(" - ") + QString::fromUtf16(ShortCopyright);
}
