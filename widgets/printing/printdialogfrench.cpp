/*
 * Answers a lookup in two steps: the context must belong to a print dialog class, then the English
 * text is searched for in a fixed table. Whatever fails either step gets a null QString, which Qt
 * takes as no translation, so it goes on to the translators installed earlier.
 */
#include "widgets/printing/printdialogfrench.h"

#include <QByteArrayView>

#include <iterator>

namespace {

// The English is compared byte by byte with Qt's source text, so it must match it to the last full
// stop. Both strings end with a null character, on which the comparison and fromUtf16() rely.
struct FrenchText
{
    const char *english;
    const char16_t *french;
};

// Qt's English texts, each unique to the print dialogs, with their French. Qt's French
// file has the others.
constexpr FrenchText Texts[] = {
    {"Printer Properties", u"Propriétés de l'imprimante"},
    {"Advanced", u"Avancé"},
    {"Double Sided Printing", u"Impression recto verso"},
    {"Off", u"Désactivée"},
    {"Long side binding", u"Reliure bord long"},
    {"Short side binding", u"Reliure bord court"},
    {"Pages", u"Pages"},
    {"Specify pages or ranges separated by commas. Ranges are specified by two numbers separated by a hyphen. "
     "E.g: 3,5-7,9 prints pages 3, 5, 6, 7 and 9.",
     u"Indiquez des pages ou des suites de pages séparées par des virgules ; une suite est donnée par deux "
     u"numéros séparés par un tiret. Par exemple, 3,5-7,9 imprime les pages 3, 5, 6, 7 et 9."},
    {"Invalid Pages Definition", u"Pages incorrectes"},
    {"There are conflicts in some options. Please fix them.",
     u"Certaines options sont incompatibles entre elles. Veuillez les corriger."},
    {"Page Setup Conflicts", u"Conflits dans la mise en page"},
    {"There are conflicts in page setup options. Do you want to fix them?",
     u"Certaines options de mise en page sont incompatibles entre elles. Voulez-vous les corriger ?"},
    {"Advanced Option Conflicts", u"Conflits dans les options avancées"},
    {"There are conflicts in some advanced options. Do you want to fix them?",
     u"Certaines options avancées sont incompatibles entre elles. Voulez-vous les corriger ?"},
    {"Duplex Settings Conflicts", u"Conflits dans le recto verso"},
    {"There are conflicts in duplex settings. Do you want to fix them?",
     u"Les réglages du recto verso sont incompatibles entre eux. Voulez-vous les corriger ?"},
    {"Top Secret", u"Très secret"},
};

// The classes of Qt's print dialogs, whose texts are looked up here.
bool isPrintDialogContext(QByteArrayView context)
{
    // Prefixes, so that one entry covers a family of classes: "QPrint" takes in QPrintDialog and
    // QPrintPreviewDialog alike. A short text such as "Off" or "Pages" in a context like
    // QFileDialog is refused here and keeps its usual translation.
    for (const char *prefix : {"QPrint", "QPageSetup", "QCupsJob", "QUnixPrint", "QPPD"})
        if (context.startsWith(prefix))
            return true;
    return false;
}

} // namespace

QString PrintDialogFrench::translate(const char *context, const char *sourceText, const char *, int) const
{
    if (!context || !sourceText || !isPrintDialogContext(context))
        return QString();
    // The disambiguation and the plural number are not looked at: a text has the same French in
    // every context let through.
    for (const FrenchText &text : Texts)
        if (qstrcmp(text.english, sourceText) == 0)
            return QString::fromUtf16(text.french);
    // Null, not merely empty: Qt would take a non-null empty string as the translation and show a
    // blank.
    return QString();
}
