// The patient sheet from the page's "&Imprimer" and the menu's "I&mprimer": the name
// prompt, the 54 lines in Memo1, then the print dialog and the lines in Memo1's font.
#include "ui_frmVolutrix.h"

#include "widgets/printing/printing.h"
#include "widgets/printing/printscript.h"

#include "core/consumption/patientsheet.h"

#include "platform/desktop/desktop.h"

#include "tests/support/consumptionpagedriver.h"
#include "tests/support/consumptiontexts.h"
#include "tests/support/fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// Drives the program's print commands with scripted dialogs and checks the recorded jobs. A test
// opens the window, queues the name in dialogScript().typed and the print dialog's answers in
// printScript().dialogAnswers, then triggers the command and reads the recorded lines, their font
// and the sheet's box. Both scripts are shared state outside the class: they must be filled before
// the command runs, and the print script is reset around a test. Where the real prompt is wanted,
// typed stays empty and a callback given to whenDialogOpens works the dialog while the command
// waits for it.
QStringList memoLines(const QPlainTextEdit *memo)
{
    // split() keeps empty parts, so a stray line end after the last line would count as a 55th.
    return memo->toPlainText().split(QLatin1Char('\n'));
}

} // namespace

// Qt Test calls cleanup() after each test and each data row, so a row gets a window and a print
// script of its own. A slot whose name ends in _data supplies the rows for the slot named before
// that ending.
class TestPrintingSheet : public GuiFixture
{
    Q_OBJECT

    // Jobs are recorded, not printed.
    TfrmVolutrix *start()
    {
        TfrmVolutrix *w = startWindow();
        // Assigning a fresh script drops the jobs, fonts and answers of an earlier test; capture
        // must be set after it, or the assignment would wipe it.
        printScript() = PrintScript();
        printScript().capture = true;
        takeShown();
        return w;
    }

private slots:
    // Runs after a failed test too: a failing QCOMPARE or QVERIFY returns from the test function
    // at once, and an answer it left queued would otherwise serve the next test.
    void cleanup()
    {
        printScript() = PrintScript();
        stopWindow();
    }

    void fromTheMenuOnEveryPage_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("Votre consommation") << 0;
        QTest::newRow("Test de Fagerström") << 1;
        QTest::newRow("Test de Motivation") << 2;
        QTest::newRow("Echelles et conseils") << 3;
    }

    void fromTheMenuOnEveryPage()
    {
        QFETCH(int, page);
        TfrmVolutrix *w = start();
        w->ui()->PageControl1->setCurrentIndex(page);
        QVERIFY(w->ui()->Imprimer1->isEnabled());
        // Queued before the trigger, because the prompt and the print dialog are answered while
        // trigger() is still running.
        dialogScript().typed = {QStringLiteral("DUPONT Jean")};
        printScript().dialogAnswers = {true};
        w->ui()->Imprimer1->trigger();

        const QList<ShownDialog> shown = takeShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].caption, QStringLiteral("Nom du patient"));
        QCOMPARE(shown[0].text, QStringLiteral("Entrez le nom et prénom du patient."));
        QCOMPARE(printScript().printed.size(), 1);
        // No calculation was made, hence allZero(). The expected sheet comes from the core's own
        // PatientSheet(), so the literal third line checked next, index 2, is what pins the
        // wording.
        QCOMPARE(printScript().printed[0], PatientSheet(QStringLiteral("DUPONT Jean"), allZero()));
        QCOMPARE(printScript().printed[0][2], QStringLiteral("Fiche du patient : DUPONT Jean"));
        // Printed in Memo1's font: the family the windows were laid out in ("MS Sans Serif"
        // on Linux, which Liberation Sans stands in for), 13 pixels (10 points).
        QCOMPARE(printScript().fonts[0], ConsumptionPageDriver(w).patientSheet()->font());
        QCOMPARE(printScript().fonts[0].pixelSize(), 13);
        QCOMPARE(printScript().fonts[0].family(), LayoutFontFamily());
        QCOMPARE(memoLines(ConsumptionPageDriver(w).patientSheet()), printScript().printed[0]);
        QVERIFY(!ConsumptionPageDriver(w).patientSheet()->isVisible());
        QCOMPARE(w->ui()->PageControl1->currentIndex(), page);
        // The one queued answer is used up, which shows that the print dialog was really asked.
        QVERIFY(printScript().dialogAnswers.isEmpty());
    }

    void askedBeforeTheFirstPaint()
    {
        // The sheet's box gets its font once the window has been painted: a print asked
        // for sooner is printed in that font all the same.
        TfrmVolutrix *w = showWindowUnpainted();
        // Guards the premise: had start-up already finished, the rest would pass without trying
        // the early print. start() is not used here since the window must still be unpainted, so
        // its script set-up is repeated below.
        QVERIFY(!w->startUpFinished());
        printScript() = PrintScript();
        printScript().capture = true;
        dialogScript().typed = {QStringLiteral("DUPONT Jean")};
        printScript().dialogAnswers = {true};
        w->ui()->Imprimer1->trigger();
        QCOMPARE(printScript().printed.size(), 1);
        QCOMPARE(printScript().printed[0][2], QStringLiteral("Fiche du patient : DUPONT Jean"));
        QCOMPARE(printScript().fonts[0].pixelSize(), 13);
        QCOMPARE(printScript().fonts[0].family(), LayoutFontFamily());
    }

    void fromThePageButton()
    {
        const ConsumptionPageDriver page(start());
        // The button is enabled by a calculation; here directly.
        page.ui().btnImprimer->setEnabled(true);
        dialogScript().typed = {QStringLiteral("MARTIN Paul")};
        printScript().dialogAnswers = {true};
        page.click(page.ui().btnImprimer);
        QCOMPARE(printScript().printed.size(), 1);
        QCOMPARE(printScript().printed[0], PatientSheet(QStringLiteral("MARTIN Paul"), allZero()));
        QCOMPARE(takeShown().size(), 1);
        QCOMPARE(takeErrors(), QStringList());
    }

    // The sheet shows the boxes' texts as they are, whatever they hold.
    void textsAsShown()
    {
        TfrmVolutrix *w = start();
        const ConsumptionPageDriver page(w);
        // The leading zero tells a copied text from a number written anew, which would give 20.
        // The two daily counts differ, 020 here and 20 in the next box, so sheet[11] and sheet[33]
        // would show a mix-up.
        page.ui().edNbrCigarPJ->setText(QStringLiteral("020"));
        page.ui().ed2NbreCigarPJ->setText(QStringLiteral("20"));
        page.ui().edPrixCigarPP->setText(QStringLiteral("5,30"));
        page.ui().edPrixCigarP60->setText(QStringLiteral("116 070"));
        page.ui().edNicotineP20->setText(QStringLiteral("1,2E15"));
        // A list of one empty name, not an empty list: the prompt is answered, with no text, and
        // the name line ends after its colon and blank.
        dialogScript().typed = {QString()};
        printScript().dialogAnswers = {true};
        w->ui()->Imprimer1->trigger();
        QCOMPARE(printScript().printed.size(), 1);
        const QStringList sheet = printScript().printed[0];
        QCOMPARE(sheet[2], QStringLiteral("Fiche du patient : "));
        QCOMPARE(sheet[10], QStringLiteral("Prix du paquet de cigarettes : 5,30 €"));
        QCOMPARE(sheet[11], QStringLiteral("Nombre de cigarettes fumées par jour : 020 cigarettes"));
        QCOMPARE(sheet[19], QStringLiteral("Nicotine comsommée par 20 années : 1,2E15 mg"));
        QCOMPARE(sheet[33], QStringLiteral("Cigarettes consommées par jour : 20 cigarettes"));
        QCOMPARE(sheet[47], QStringLiteral("Coût des cigarettes consommées par 60 années : 116 070 €"));
    }

    // A cancelled print dialog prints nothing and leaves nothing for the next print,
    // which carries its own name only.
    void cancelledThenPrinted()
    {
        TfrmVolutrix *w = start();
        dialogScript().typed = {QStringLiteral("PREMIER"), QStringLiteral("SECOND")};
        printScript().dialogAnswers = {false, true};
        w->ui()->Imprimer1->trigger();
        QCOMPARE(printScript().printed.size(), 0);
        w->ui()->Imprimer1->trigger();
        QCOMPARE(printScript().printed.size(), 1);
        QCOMPARE(printScript().printed[0], PatientSheet(QStringLiteral("SECOND"), allZero()));
        // A sheet added below the cancelled one would make 108 lines.
        QCOMPARE(memoLines(ConsumptionPageDriver(w).patientSheet()).size(), 54);
        QVERIFY(!ConsumptionPageDriver(w).patientSheet()->toPlainText().contains(QStringLiteral("PREMIER")));
    }

    void twoPrintsInARow()
    {
        TfrmVolutrix *w = start();
        dialogScript().typed = {QStringLiteral("UN"), QStringLiteral("DEUX")};
        printScript().dialogAnswers = {true, true};
        w->ui()->Imprimer1->trigger();
        w->ui()->Imprimer1->trigger();
        QCOMPARE(printScript().printed.size(), 2);
        QCOMPARE(printScript().printed[0].size(), 54);
        QCOMPARE(printScript().printed[1].size(), 54);
        QCOMPARE(printScript().printed[0][2], QStringLiteral("Fiche du patient : UN"));
        QCOMPARE(printScript().printed[1][2], QStringLiteral("Fiche du patient : DEUX"));
    }

    // The real prompt: "OK" gives the text typed (255 characters at most); "Annuler",
    // Esc and closing give the empty name, and the print dialog still follows.
    // The prompt is as wide as a long name written in full, which leaves its title room in a
    // window manager's title bar (a bold title font, an icon and three buttons); its texts
    // are the prompt's own.
    void namePromptFitsItsTitleAndALongName()
    {
        start();
        // The print dialog follows even a rejected prompt, so it needs an answer; false keeps the
        // test from recording a job.
        printScript().dialogAnswers = {false};
        const QString longName = QStringLiteral("DE LA ROCHEFOUCAULD-MONTMORENCY Marie-Élisabeth Geneviève");
        QString title;
        QString prompt;
        // The figures are gathered in the callback and checked after the command returns: a
        // QCOMPARE failing inside the lambda would leave only the lambda, with the dialog still
        // open.
        int dialogWidth = 0;
        int titleNeeds = 0;
        int fieldShows = 0;
        int nameNeeds = 0;
        whenDialogOpens([&](QWidget *dialog) {
            screenshot(dialog, QStringLiteral("name-prompt"));
            title = dialog->windowTitle();
            prompt = dialog->findChild<QLabel *>()->text();
            dialogWidth = dialog->width();
            QFont titleFont = dialog->font();
            titleFont.setBold(true);
            titleFont.setPixelSize(15);
            // Room beside the title: four squares of 28 pixels, 112 in all, for the icon and the
            // three buttons.
            titleNeeds = QFontMetrics(titleFont).horizontalAdvance(title) + 4 * 28;
            auto *field = dialog->findChild<QLineEdit *>();
            QStyleOptionFrame frame;
            frame.initFrom(field);
            fieldShows = field->style()->subElementRect(QStyle::SE_LineEditContents, &frame, field).width();
            nameNeeds = field->fontMetrics().horizontalAdvance(longName);
            qobject_cast<QDialog *>(dialog)->reject();
        });
        window()->ui()->Imprimer1->trigger();
        QCOMPARE(title, QStringLiteral("Nom du patient"));
        QCOMPARE(prompt, QStringLiteral("Entrez le nom et prénom du patient."));
        qInfo("prompt %d px wide, the title needs %d; field shows %d px, the long name needs %d", dialogWidth,
              titleNeeds, fieldShows, nameNeeds);
        QVERIFY(dialogWidth >= titleNeeds);
        QVERIFY(fieldShows >= nameNeeds);
    }

    void realNamePrompt_data()
    {
        // The column typed is what the keys enter, how is the way the prompt is left, and name is
        // what must reach the sheet. The rows that give up the prompt type a name all the same, so
        // that an empty result proves it was dropped.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("name");
        QTest::newRow("OK") << QStringLiteral("Dupont") << QStringLiteral("ok") << QStringLiteral("Dupont");
        QTest::newRow("Enter") << QStringLiteral("Dupont") << QStringLiteral("enter") << QStringLiteral("Dupont");
        QTest::newRow("OK on an empty field") << QString() << QStringLiteral("ok") << QString();
        // Keys beyond the 255th must be refused: the last 45 of the 300 are lost, and the job is
        // printed with the rest.
        QTest::newRow("300 characters typed, 255 kept")
            << QString(300, QLatin1Char('n')) << QStringLiteral("ok") << QString(255, QLatin1Char('n'));
        QTest::newRow("Annuler") << QStringLiteral("Dupont") << QStringLiteral("annuler") << QString();
        QTest::newRow("Esc") << QStringLiteral("Dupont") << QStringLiteral("escape") << QString();
        QTest::newRow("closed") << QStringLiteral("Dupont") << QStringLiteral("close") << QString();
    }

    // A name pasted into the real prompt with its line breaks: the sheet keeps its 54 lines,
    // the name on line 3 with a blank for each break, in the box and on paper.
    void pastedNameWithLineBreaks_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::newRow("LF") << QStringLiteral("DUPONT\nJean");
        QTest::newRow("CR") << QStringLiteral("DUPONT\rJean");
        // CR LF is one break of two characters, so it must give one blank: 12 characters pasted,
        // 11 on the sheet.
        QTest::newRow("CR LF") << QStringLiteral("DUPONT\r\nJean");
    }

    void pastedNameWithLineBreaks()
    {
        QFETCH(QString, pasted);
        TfrmVolutrix *w = start();
        printScript().dialogAnswers = {true};
        QString inTheField;
        whenDialogOpens([&](QWidget *dialog) {
            auto *field = dialog->findChild<QLineEdit *>();
            QApplication::clipboard()->setText(pasted);
            QTest::keySequence(field, QKeySequence::Paste);
            inTheField = field->text();
            QTest::keyClick(field, Qt::Key_Return);
        });
        w->ui()->Imprimer1->trigger();
        // The field keeps the breaks: the sheet is what must hold them.
        QCOMPARE(inTheField, pasted);
        QCOMPARE(printScript().printed.size(), 1);
        QCOMPARE(printScript().printed[0].size(), 54);
        QCOMPARE(memoLines(ConsumptionPageDriver(w).patientSheet()).size(), 54);
        QCOMPARE(printScript().printed[0][2], QStringLiteral("Fiche du patient : DUPONT Jean"));
        QCOMPARE(printScript().printed[0][3], QStringLiteral(" "));
        QCOMPARE(printScript().printed[0].last(), PatientSheetCopyright());
    }

    void realNamePrompt()
    {
        QFETCH(QString, typed);
        QFETCH(QString, how);
        QFETCH(QString, name);
        TfrmVolutrix *w = start();
        printScript().dialogAnswers = {true};
        QString title;
        whenDialogOpens([&](QWidget *dialog) {
            title = dialog->windowTitle();
            auto *field = dialog->findChild<QLineEdit *>();
            QTest::keyClicks(field, typed);
            if (how == QStringLiteral("ok") || how == QStringLiteral("annuler")) {
                const QString caption = how == QStringLiteral("ok") ? QStringLiteral("OK") : QStringLiteral("Annuler");
                // The captions must match exactly. If no button bore the caption, the dialog would
                // stay open and trigger() would not return.
                for (auto *button : dialog->findChildren<QPushButton *>())
                    if (button->text() == caption)
                        button->click();
            } else if (how == QStringLiteral("enter")) {
                QTest::keyClick(field, Qt::Key_Return);
            } else if (how == QStringLiteral("escape")) {
                QTest::keyClick(field, Qt::Key_Escape);
            } else {
                dialog->close();
            }
        });
        w->ui()->Imprimer1->trigger();
        QCOMPARE(title, QStringLiteral("Nom du patient"));
        QCOMPARE(printScript().printed.size(), 1);
        QCOMPARE(printScript().printed[0][2], QStringLiteral("Fiche du patient : ") + name);
    }
};

// The test program's main. The .moc file is included below because Q_OBJECT stands in a .cpp file,
// whose generated code needs the class definition in view.
VOLUTRIX_GUI_TEST_MAIN(TestPrintingSheet)
#include "tst_printingsheet.moc"
