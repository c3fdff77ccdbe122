// Every text of the printing dialogs is French: the print dialog with its options and the
// printer's properties (its page and advanced tabs), the printer setup dialog and its
// properties. The test starts a CUPS scheduler of its own with a queue, so that the
// dialogs show what they show for a CUPS printer (as root; otherwise it skips), opens each
// dialog, goes through each of its tabs and reads every text a user can see: window
// titles, labels, buttons, tabs, group titles, the items of lists and trees.
#include "ui_consumptionpage.h"
#include "ui_fagerstrompage.h"
#include "ui_followuppage.h"
#include "ui_frmVolutrix.h"
#include "ui_motivationpage.h"

#include "widgets/printing/printing.h"
#include "widgets/printing/printscript.h"

#include "tests/support/cupsscheduler.h"
#include "tests/support/fixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTextDocument>

// The printer description's texts, read as the program reads a queue's options.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>

namespace {

// The one queue of this test. initTestCase adds it to the scheduler and printersOwnTexts reads its
// description, so both must use the same name, or the texts excused as the printer's own would
// belong to some other printer.
const QString Queue = QStringLiteral("Volutrix_A");

// Starts as null and is handed to the main macro at the end of the file. It must point to a
// scheduler before initTestCase runs, because initTestCase and cleanupTestCase use it without a
// null check.
CupsScheduler *scheduler = nullptr;

// Words of Qt's English texts that French does not share. (The American papers Legal, Ledger
// and Executive go by those names in French too.)
const QStringList EnglishWords = {
    QStringLiteral("printer"),     QStringLiteral("properties"),   QStringLiteral("advanced"),
    QStringLiteral("sided"),       QStringLiteral("printing"),     QStringLiteral("off"),
    QStringLiteral("short"),       QStringLiteral("side"),         QStringLiteral("binding"),
    QStringLiteral("color"),       QStringLiteral("colour"),       QStringLiteral("grayscale"),
    QStringLiteral("none"),        QStringLiteral("reverse"),      QStringLiteral("collate"),
    QStringLiteral("job"),         QStringLiteral("scheduled"),    QStringLiteral("billing"),
    QStringLiteral("priority"),    QStringLiteral("banner"),       QStringLiteral("start"),
    QStringLiteral("end"),         QStringLiteral("paper"),        QStringLiteral("size"),
    QStringLiteral("width"),       QStringLiteral("height"),       QStringLiteral("margins"),
    QStringLiteral("top"),         QStringLiteral("bottom"),       QStringLiteral("left"),
    QStringLiteral("right"),       QStringLiteral("layout"),       QStringLiteral("print"),
    QStringLiteral("name"),        QStringLiteral("location"),     QStringLiteral("output"),
    QStringLiteral("file"),        QStringLiteral("browse"),       QStringLiteral("cancel"),
    QStringLiteral("close"),       QStringLiteral("apply"),        QStringLiteral("help"),
    QStringLiteral("settings"),    QStringLiteral("the"),          QStringLiteral("of"),
    QStringLiteral("per"),         QStringLiteral("sheet"),        QStringLiteral("order"),
    QStringLiteral("immediately"), QStringLiteral("hold"),         QStringLiteral("until"),
    QStringLiteral("day"),         QStringLiteral("night"),        QStringLiteral("weekend"),
    QStringLiteral("time"),        QStringLiteral("unclassified"), QStringLiteral("confidential"),
    QStringLiteral("classified"),  QStringLiteral("custom"),       QStringLiteral("resolution"),
    QStringLiteral("conflicts"),   QStringLiteral("all"),          QStringLiteral("from"),
    QStringLiteral("to"),          QStringLiteral("current"),      QStringLiteral("selection"),
    QStringLiteral("set"),         QStringLiteral("units"),        QStringLiteral("millimeters"),
    QStringLiteral("inches"),      QStringLiteral("truncate"),     QStringLiteral("label"),
    QStringLiteral("prefer"),      QStringLiteral("level"),        QStringLiteral("filename"),
    QStringLiteral("title"),       QStringLiteral("yes"),          QStringLiteral("no"),
    QStringLiteral("with"),        QStringLiteral("without"),      QStringLiteral("letter"),
    QStringLiteral("envelope"),    QStringLiteral("tabloid"),      QStringLiteral("postcard"),
    QStringLiteral("card"),        QStringLiteral("quality"),      QStringLiteral("default"),
    QStringLiteral("and"),         QStringLiteral("status"),       QStringLiteral("idle"),
    QStringLiteral("ready"),       QStringLiteral("preview"),      QStringLiteral("setup"),
    QStringLiteral("general"),     QStringLiteral("input"),        QStringLiteral("slot"),
    QStringLiteral("tray"),
};

// Turns a widget's text into what the user reads. A single & only marks the shortcut letter, while
// && stands for a real &. The pairs are parked as \x01 so that removing the single ones spares
// them: "R&&D &Options" becomes "R\x01D &Options", then "R\x01D Options", then "R&D Options".
QString withoutAccelerator(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

// Strips the markup of a rich text label, so that tags are not taken for words: the attribute in
// <p align="right"> would otherwise count as the English word "right". Plain text is returned as
// it is.
QString plain(const QString &text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}

// The texts of an item model's rows, and of their children.
void addModelTexts(const QAbstractItemModel *model, const QModelIndex &parent, QSet<QString> &texts)
{
    // Walks the model rather than what the view paints, so rows scrolled out of sight or under a
    // collapsed branch are read too. Each cell is visited as a possible parent, and the recursion
    // ends at an index without rows.
    for (int row = 0; row < model->rowCount(parent); ++row)
        for (int column = 0; column < model->columnCount(parent); ++column) {
            const QModelIndex index = model->index(row, column, parent);
            texts << model->data(index).toString();
            addModelTexts(model, index, texts);
        }
    // Runs again at each level of the tree; the set absorbs the repeated headers.
    for (int column = 0; column < model->columnCount(parent); ++column)
        texts << model->headerData(column, Qt::Horizontal).toString();
}

// What a user can read in `dialog` on the tab pages now shown.
void addShownTexts(QWidget *dialog, QSet<QString> &texts)
{
    texts << dialog->windowTitle();
    for (QWidget *w : dialog->findChildren<QWidget *>()) {
        // Asks whether the widget would show if the dialog did. Pages of a tab widget other than
        // the current one are hidden, so their contents are left out here, and textsOf has to turn
        // the pages.
        if (!w->isVisibleTo(dialog))
            continue;
        if (auto *label = qobject_cast<QLabel *>(w))
            texts << plain(label->text());
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            texts << button->text();
        else if (auto *group = qobject_cast<QGroupBox *>(w))
            texts << group->title();
        else if (auto *combo = qobject_cast<QComboBox *>(w))
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        else if (auto *view = qobject_cast<QAbstractItemView *>(w); view && view->model())
            addModelTexts(view->model(), view->rootIndex(), texts);
        // Tab titles are read from the tab widget itself, for all its pages, whichever page is
        // current.
        if (auto *tabs = qobject_cast<QTabWidget *>(w))
            for (int i = 0; i < tabs->count(); ++i)
                texts << tabs->tabText(i);
    }
}

// Every text of `dialog`, each of its tab pages shown in turn.
QSet<QString> textsOf(QWidget *dialog)
{
    QSet<QString> texts;
    // This first pass covers a dialog without any tab widget, for which the loop below does
    // nothing.
    addShownTexts(dialog, texts);
    for (QTabWidget *tabs : dialog->findChildren<QTabWidget *>()) {
        const int shown = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            addShownTexts(dialog, texts);
        }
        // Puts the first page back, so that the screenshots and clicks that follow find the dialog
        // as it was opened.
        tabs->setCurrentIndex(shown);
    }
    QSet<QString> cleaned;
    // Cleans the texts only once all are collected. Blank ones are dropped, and texts that differ
    // just by a shortcut mark or outer spaces merge into one. The tests and the printer's own
    // texts are compared with this cleaned form.
    for (const QString &text : std::as_const(texts))
        if (!text.trimmed().isEmpty())
            cleaned << withoutAccelerator(text).trimmed();
    return cleaned;
}

// The texts that hold a word of English, with the word: "Printer Properties (printer)".
QStringList english(const QSet<QString> &texts, const QStringList &printersOwn)
{
    QStringList found;
    for (const QString &text : texts) {
        // A text is excused only if the whole of it is one of the printer's own, not if it merely
        // contains one. The dialogs may add " :" after an option's name, so "Duplex :" is also
        // looked up as "Duplex".
        if (printersOwn.contains(text)
            || printersOwn.contains(QString(text).remove(QRegularExpression(QStringLiteral(" :$")))))
            continue;
        // Compares whole words in lower case, not parts of words: "Enveloppe DL" gives "enveloppe"
        // and "dl", neither of them listed, while "Envelope DL" is reported as "Envelope DL
        // (envelope)". The first hit ends the search, so a text is reported once.
        for (const QString &word :
             text.toLower().split(QRegularExpression(QStringLiteral("[^\\w:-]+")), Qt::SkipEmptyParts))
            if (EnglishWords.contains(word)) {
                found << QStringLiteral("%1 (%2)").arg(text, word);
                break;
            }
    }
    // A set has no fixed order; sorting keeps the failure message the same from run to run.
    found.sort();
    return found;
}

// The printer's own texts: its name, model, place, and what its printer description
// calls its options, their choices and groups, and its papers, in the description's
// language.
QStringList printersOwnTexts()
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(Queue);
    QStringList texts = {info.printerName(), info.makeAndModel(), info.location(), info.description()};
    const QByteArray name = Queue.toUtf8();
    // CUPS writes the description to a temporary file that the caller has to delete. Null means
    // that there is none to be had, and then only the names from QPrinterInfo are excused.
    const char *file = cupsGetPPD(name.constData());
    if (!file)
        return texts;
    if (ppd_file_t *ppd = ppdOpenFile(file)) {
        // Takes an option's label and the labels of its choices. The papers come in this way too,
        // as choices of an option. fromUtf8 copies the text, so the strings outlive ppdClose.
        const auto addOption = [&](const ppd_option_t &option) {
            texts << QString::fromUtf8(option.text);
            for (int c = 0; c < option.num_choices; ++c)
                texts << QString::fromUtf8(option.choices[c].text);
        };
        for (int g = 0; g < ppd->num_groups; ++g) {
            const ppd_group_t &group = ppd->groups[g];
            texts << QString::fromUtf8(group.text);
            for (int o = 0; o < group.num_options; ++o)
                addOption(group.options[o]);
            for (int sub = 0; sub < group.num_subgroups; ++sub)
                for (int o = 0; o < group.subgroups[sub].num_options; ++o)
                    addOption(group.subgroups[sub].options[o]);
        }
        ppdClose(ppd);
    }
    // Outside the block above, so that the temporary file goes even when it could not be opened as
    // a description.
    QFile::remove(QFile::decodeName(file));
    return texts;
}

// Fails with the texts that are not French.
void expectFrench(const QSet<QString> &texts)
{
    // A failing QVERIFY2 returns from this helper only, not from the test that called it. The test
    // goes on to its next set of texts, so one run can report both dialogs.
    const QStringList found = english(texts, printersOwnTexts());
    QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral(", "))));
}

// Searches the dialog's children at any depth by object name, which does not change with the
// language as the button's text does. Returns null if there is no such button.
QAbstractButton *buttonNamed(QWidget *dialog, const char *objectName)
{
    return dialog->findChild<QAbstractButton *>(QString::fromLatin1(objectName));
}

} // namespace

// Each test registers a handler with whenDialogOpens before it triggers the dialog. The handler
// gathers texts into the test's local sets and rejects the dialog; the sets are judged after that.
// A failed check inside a handler would return from the handler alone, before the dialog was
// rejected.
class TestPrintingFrench : public GuiFixture
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (!CupsScheduler::mayStart())
            QSKIP("starting a CUPS scheduler needs root, and this test does not run as root: skipped");
        // An empty string means success; otherwise it is the reason, which goes into the failure
        // message.
        const QString why = scheduler->start();
        if (!why.isEmpty())
            QFAIL(qPrintable(QStringLiteral("the test's CUPS scheduler did not start: ") + why));
        // addQueue also answers with an error text, so comparing it with an empty string prints
        // the reason on failure.
        QCOMPARE(scheduler->addQueue(Queue, true), QString());
    }

    void cleanupTestCase() { scheduler->stop(); }

    void init()
    {
        // Clears the chosen printer and the print script before the window starts, so that no test
        // inherits them from the one before.
        ForgetCurrentPrinter();
        printScript() = PrintScript();
        startWindow();
    }

    void cleanup() { stopWindow(); }

    void printDialogSpeaksFrench()
    {
        QSet<QString> dialogTexts;
        QSet<QString> propertiesTexts;
        whenDialogOpens([&](QWidget *dialog) {
            // The options behind "Options >>" too.
            for (auto *button : dialog->findChildren<QAbstractButton *>())
                if (button->text().contains(QStringLiteral(">>")))
                    button->click();
            // Read only after the options are unfolded, since addShownTexts passes over hidden
            // widgets.
            dialogTexts = textsOf(dialog);
            screenshot(dialog, QStringLiteral("print-dialog-french"));
            // Has to be registered before the click below, which opens the properties.
            whenDialogOpens([&](QWidget *properties) {
                propertiesTexts = textsOf(properties);
                screenshot(properties, QStringLiteral("print-dialog-properties-french"));
                qobject_cast<QDialog *>(properties)->reject();
            });
            // Without this button the set of properties texts stays empty, and the check after the
            // dialog fails.
            if (QAbstractButton *properties = buttonNamed(dialog, "properties"))
                properties->click();
            qobject_cast<QDialog *>(dialog)->reject();
        });
        RunHandler([this] { PrintDialog1Execute(window()); });
        QCOMPARE(takeErrors(), QStringList());
        // Logged ahead of the checks, so that the output lists the texts even when one of them
        // fails.
        qInfo("print dialog: %s", qPrintable(QStringList(dialogTexts.values()).join(QStringLiteral(" | "))));
        qInfo("its properties: %s", qPrintable(QStringList(propertiesTexts.values()).join(QStringLiteral(" | "))));
        // An empty set would pass expectFrench, having no English in it; this makes sure that the
        // properties were really opened and read.
        QVERIFY(!propertiesTexts.isEmpty());
        expectFrench(dialogTexts);
        expectFrench(propertiesTexts);
    }

    void printerSetupSpeaksFrench()
    {
        QSet<QString> setupTexts;
        QSet<QString> propertiesTexts;
        whenDialogOpens([&](QWidget *setup) {
            setupTexts = textsOf(setup);
            whenDialogOpens([&](QWidget *properties) {
                propertiesTexts = textsOf(properties);
                screenshot(properties, QStringLiteral("printer-setup-properties-french"));
                qobject_cast<QDialog *>(properties)->reject();
            });
            buttonNamed(setup, "properties")->click();
            qobject_cast<QDialog *>(setup)->reject();
        });
        // Opens the dialog through the window's own action. The sets are read right after it, so
        // the handlers must have finished by the time trigger returns.
        window()->ui()->Confi1->trigger();
        QCOMPARE(takeErrors(), QStringList());
        qInfo("printer setup: %s", qPrintable(QStringList(setupTexts.values()).join(QStringLiteral(" | "))));
        qInfo("its properties: %s", qPrintable(QStringList(propertiesTexts.values()).join(QStringLiteral(" | "))));
        // The standard options and papers by their French names, not the description's.
        QVERIFY(propertiesTexts.contains(QStringLiteral("Résolution :")));
        // expectFrench excuses whatever the description calls its papers, so it cannot tell which
        // of the two names is shown. These exact texts can, and they also fail if nothing was
        // read.
        QVERIFY(setupTexts.contains(QStringLiteral("Lettre / ANSI A")));
        QVERIFY(setupTexts.contains(QStringLiteral("Enveloppe DL")));
        expectFrench(setupTexts);
        expectFrench(propertiesTexts);
    }
};

VOLUTRIX_CUPS_GUI_TEST_MAIN(TestPrintingFrench, scheduler)
#include "tst_printingfrench.moc"
#pragma GCC diagnostic pop
