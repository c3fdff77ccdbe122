// The patient sheet: 54 lines from the name and the 29 texts of the consumption page, each
// text exactly as the page shows it.

#include "core/consumption/patientsheet.h"

#include "tests/support/consumptiontexts.h"

#include <QTest>

namespace {

// Every box with its own text, to see each one land on its own line.
ConsumptionTexts distinct()
{
    // The figures are free samples, not results of the projection: a month of nicotine is 486,67
    // here, where the projection's 31-day month gives 496. The sheet copies texts, so they need
    // not agree with one another.
    ConsumptionTexts texts;
    texts.inputs = {"0,8", "10", "20", "5,3", "020"};
    // The six texts of a series run from day, week, month and year to 20 and 60 years. The blanks
    // inside "116 800" must reach the sheet unchanged.
    texts.nicotine = {"16", "112", "486,67", "5 840", "116 800", "350 400"};
    texts.tar = {"200", "1 400", "6 083,33", "73 000", "1 460 000", "4 380 000"};
    texts.cigarettes = {"20", "140", "608", "7 300", "146 000", "438 000"};
    texts.cost = {"5,3", "37,1", "161,21", "1 934,5", "38 690", "116 070"};
    return texts;
}

// Stands under each of the five headings. Two tests compare against it, and
// blankLinesHoldOneBlank() checks its length on its own, so that a dash lost here is noticed.
const QString Separator = QStringLiteral("-------------------------------------------------------------");

} // namespace

// wholeSheet() fixes the complete text once, with distinct figures. The other tests feed zeros and
// look at one property each: the name line, the count of figures, the blank lines. A wording
// change in the sheet therefore has to be made in wholeSheet() and in the few lines the others
// quote.
class TestPatientSheet : public QObject
{
    Q_OBJECT

private slots:
    void wholeSheet()
    {
        // Five inputs and four series of six texts give the 29 figures. The other 25 lines are the
        // introduction, the name, five headings, five separators, eleven blanks, the closing
        // warning and the footer.
        const QStringList sheet = PatientSheet(QStringLiteral("DUPONT Jean"), distinct());
        const QStringList expected = {
            QStringLiteral(
                "Les données ci-dessous sont imprimées par le logiciel VOLUTRIX v1.0 qui tient compte de votre "
                "consommation tabagique actuelle, et donne une estimation dans le temps de celle-ci et de son "
                "coût."),
            QStringLiteral(" "),
            QStringLiteral("Fiche du patient : DUPONT Jean"),
            QStringLiteral(" "),
            QStringLiteral(" "),
            QStringLiteral("VOTRE TABAC ET VOS HABITUDES"),
            Separator,
            QStringLiteral("Teneur en Nicotine par cigarette : 0,8 mg"),
            QStringLiteral("Teneur en Goudrons par cigarette : 10 mg"),
            QStringLiteral("Nombre de cigarettes par paquet : 20 cigarettes"),
            QStringLiteral("Prix du paquet de cigarettes : 5,3 €"),
            QStringLiteral("Nombre de cigarettes fumées par jour : 020 cigarettes"),
            QStringLiteral(" "),
            QStringLiteral("LA NICOTINE"),
            Separator,
            QStringLiteral("Nicotine consommée par jour : 16 mg"),
            QStringLiteral("Nicotine comsommée par semaine : 112 mg"),
            QStringLiteral("Nicotine comsommée par mois : 486,67 mg"),
            QStringLiteral("Nicotine comsommée par année : 5 840 mg"),
            QStringLiteral("Nicotine comsommée par 20 années : 116 800 mg"),
            QStringLiteral("Nicotine comsommée par 60 années : 350 400 mg"),
            QStringLiteral(" "),
            QStringLiteral("LES GOUDRONS"),
            Separator,
            QStringLiteral("Goudrons consommés par jour : 200 mg"),
            QStringLiteral("Goudrons consommés par semaine : 1 400 mg"),
            QStringLiteral("Goudrons consommés par mois : 6 083,33 mg"),
            QStringLiteral("Goudrons consommés par année : 73 000 mg"),
            QStringLiteral("Goudrons consommés par 20 années : 1 460 000 mg"),
            QStringLiteral("Goudrons consommés par 60 années : 4 380 000 mg"),
            QStringLiteral(" "),
            QStringLiteral("LA CONSOMMATION"),
            Separator,
            QStringLiteral("Cigarettes consommées par jour : 20 cigarettes"),
            QStringLiteral("Cigarettes consommées par semaine : 140 cigarettes"),
            QStringLiteral("Cigarettes consommées par mois : 608 cigarettes"),
            QStringLiteral("Cigarettes consommées par année : 7 300 cigarettes"),
            QStringLiteral("Cigarettes consommées par 20 années : 146 000 cigarettes"),
            QStringLiteral("Cigarettes consommées par 60 années : 438 000 cigarettes"),
            QStringLiteral(" "),
            QStringLiteral("LE COUT DE LA CONSOMMATION"),
            Separator,
            QStringLiteral("Coût des cigarettes consommées par jour : 5,3 €"),
            QStringLiteral("Coût des cigarettes consommées par semaine : 37,1 €"),
            QStringLiteral("Coût des cigarettes consommées par mois : 161,21 €"),
            QStringLiteral("Coût des cigarettes consommées par année : 1 934,5 €"),
            QStringLiteral("Coût des cigarettes consommées par 20 années : 38 690 €"),
            QStringLiteral("Coût des cigarettes consommées par 60 années : 116 070 €"),
            QStringLiteral(" "),
            QStringLiteral(" "),
            QStringLiteral("CES DONNEES NE TIENNENT PAS COMPTE DE VOTRE SANTE QUI EST INESTIMABLE... !"),
            QStringLiteral(" "),
            QStringLiteral(" "),
            QStringLiteral("Volutrix v1.0 - © 2002 Volutrix"),
        };
        // Checks the list typed above before it is used as the reference, so that a line forgotten
        // there is reported as such and not as an error of the sheet.
        QCOMPARE(expected.size(), 54);
        QCOMPARE(sheet, expected);
    }

    void nameLine_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("line3");
        // A null QString stands for the cancelled prompt. The label keeps its trailing blank, so
        // the line does not end at the colon.
        QTest::newRow("cancelled prompt: ends in the blank") << QString() << QStringLiteral("Fiche du patient : ");
        QTest::newRow("name as typed") << QStringLiteral("  Martin  ")
                                       << QStringLiteral("Fiche du patient :   Martin  ");
        // A long name is neither cut nor wrapped: the line grows to the label plus all 255
        // characters.
        QTest::newRow("255 characters") << QString(255, QLatin1Char('x'))
                                        << QStringLiteral("Fiche du patient : ") + QString(255, QLatin1Char('x'));
        // A name pasted with its line breaks stays on its line: each break shows as one blank.
        QTest::newRow("pasted with LF") << QStringLiteral("DUPONT\nJean")
                                        << QStringLiteral("Fiche du patient : DUPONT Jean");
        QTest::newRow("pasted with CR") << QStringLiteral("DUPONT\rJean")
                                        << QStringLiteral("Fiche du patient : DUPONT Jean");
        // The pair CR LF is one break and gives one blank. Replacing CR and LF separately would
        // give two.
        QTest::newRow("pasted with CR LF")
            << QStringLiteral("DUPONT\r\nJean") << QStringLiteral("Fiche du patient : DUPONT Jean");
        // In this order the two characters do not form a pair, so each gives its own blank.
        QTest::newRow("LF CR is two breaks")
            << QStringLiteral("DUPONT\n\rJean") << QStringLiteral("Fiche du patient : DUPONT  Jean");
        // Breaks are replaced, not trimmed or merged. The leading CR LF adds one blank after the
        // label's own, the two LF give two blanks, and the final CR leaves one at the end.
        QTest::newRow("breaks at both ends and in a row")
            << QStringLiteral("\r\nDUPONT\n\nJean\r") << QStringLiteral("Fiche du patient :  DUPONT  Jean ");
        QTest::newRow("Unicode line and paragraph separators")
            << QStringLiteral("DUPONT\u2028Jean\u2029Pierre\u0085Paul")
            << QStringLiteral("Fiche du patient : DUPONT Jean Pierre Paul");
        // Read from the left, this is LF, then the pair CR LF, then CR: three breaks, so three
        // blanks after the one that belongs to the label.
        QTest::newRow("only breaks") << QStringLiteral("\n\r\n\r") << QStringLiteral("Fiche du patient :    ");
        // Tab and form feed are control characters too, but they are not among the breaks
        // replaced, so they pass through.
        QTest::newRow("tab and form feed kept as typed")
            << QStringLiteral("DUPONT\tJean\f") << QStringLiteral("Fiche du patient : DUPONT\tJean\f");
    }

    void nameLine()
    {
        QFETCH(QString, name);
        QFETCH(QString, line3);
        const QStringList sheet = PatientSheet(name, allZero());
        // A failing QCOMPARE leaves the function, so this check also guards the index used on the
        // next line.
        QCOMPARE(sheet.size(), PatientSheetLineCount);
        QCOMPARE(sheet[2], line3);
        // No line of the sheet holds a line break, so that a text box shows it as 54 lines.
        const QString wholeSheet = sheet.join(QString());
        // The lines were joined with nothing between them, so a break found here can only come
        // from inside a line. The characters tried are the ones nameLine_data() expects to become
        // blanks.
        for (const QChar c :
             {QChar(u'\n'), QChar(u'\r'), QChar(0x85), QChar(QChar::LineSeparator), QChar(QChar::ParagraphSeparator)})
            QVERIFY2(!wholeSheet.contains(c), qPrintable(QStringLiteral("U+%1 in the sheet").arg(c.unicode(), 4, 16)));
    }

    // Before any calculation the page shows "0" everywhere: every figure prints as "0".
    void beforeAnyCalculation()
    {
        // Uses a null name as well, so the name line shows its label alone and cannot add to the
        // count of zeros below.
        const QStringList sheet = PatientSheet(QString(), allZero());
        QCOMPARE(sheet.size(), 54);
        QCOMPARE(sheet[7], QStringLiteral("Teneur en Nicotine par cigarette : 0 mg"));
        QCOMPARE(sheet[33], QStringLiteral("Cigarettes consommées par jour : 0 cigarettes"));
        QCOMPARE(sheet[47], QStringLiteral("Coût des cigarettes consommées par 60 années : 0 €"));
        // The endings include the colon, so a figure such as "10 mg" is not counted: the whole
        // figure has to be "0".
        int zeros = 0;
        for (const QString &line : sheet)
            if (line.endsWith(QStringLiteral(" : 0 mg")) || line.endsWith(QStringLiteral(" : 0 cigarettes"))
                || line.endsWith(QStringLiteral(" : 0 €")))
                ++zeros;
        // Five inputs plus four series of six periods.
        QCOMPARE(zeros, 29);
    }

    // Blank lines hold one blank, never nothing, so that no line of the sheet is empty.
    void blankLinesHoldOneBlank()
    {
        const QStringList sheet = PatientSheet(QString(), allZero());
        // Numbers of the sheet's lines counted from 1, which is why the loop looks up i + 1.
        const QList<int> blanks = {2, 4, 5, 13, 22, 31, 40, 49, 50, 52, 53};
        for (int i = 0; i < sheet.size(); ++i) {
            QVERIFY(!sheet[i].isEmpty());
            // Compares two truth values, so it fails both for a listed line that is not one blank
            // and for a blank line that is not listed.
            QCOMPARE(sheet[i] == QStringLiteral(" "), blanks.contains(i + 1));
        }
        // Each separator follows its heading directly, on the second line of its block.
        for (int number : {7, 15, 24, 33, 42})
            QCOMPARE(sheet[number - 1], Separator);
        QCOMPARE(Separator.size(), 61);
    }
};

// The sheet is built from strings alone, so the test runs without a GUI application. The moc file
// is included below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestPatientSheet)
#include "tst_patientsheet.moc"
