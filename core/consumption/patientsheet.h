#pragma once
// The patient sheet: the printed record of the consumption page, 54 lines built from the
// patient's name and the texts of the page's 29 boxes exactly as they are shown.

#include <QString>
#include <QStringList>

#include <array>

// The texts of the page's boxes, each series from "per day" to "in 60 years".
struct ConsumptionTexts
{
    // Nicotine and tar per cigarette, cigarettes per pack, pack price, cigarettes per day.
    std::array<QString, 5> inputs;
    std::array<QString, 6> nicotine;
    std::array<QString, 6> tar;
    std::array<QString, 6> cigarettes;
    std::array<QString, 6> cost;
};

inline constexpr int PatientSheetLineCount = 54;

// The last line: the program's name with its version, and the maker's notice with the year.
QString PatientSheetCopyright();

// The name as the sheet shows it, on its one line: each line break in it (LF, CR, the pair
// CR LF, and the Unicode next-line, line and paragraph separators) shows as one blank.
QString NameOnOneLine(const QString &patientName);

// The 54 lines of the sheet, in print order. A blank line holds one blank. Whatever the
// name holds, the sheet keeps its 54 lines.
QStringList PatientSheet(const QString &patientName, const ConsumptionTexts &texts);
