// The advice the program ships with (data/Conseils.vlx): Windows-1252 text with CR LF line
// breaks, written with French typography, so that in the box on page 4 and on paper no
// line starts with ":", "!", "?" or ";" (each sign is tied to its word by a non-breaking
// space, byte A0).
#include "ui_frmVolutrix.h"

#include "widgets/advice/advicememo.h"
#include "widgets/printing/printing.h"
#include "widgets/printing/printscript.h"

#include "tests/support/fixture.h"
#include "tests/support/followuppagedriver.h"

#include <QPushButton>

#include <algorithm>

namespace {

constexpr char NonBreakingSpace = '\xA0';

bool isTiedSign(QChar c)
{
    return c == u':' || c == u'!' || c == u'?' || c == u';';
}

// The lines, among `lines`, that start with a sign.
QStringList linesStartingWithASign(const QStringList &lines)
{
    QStringList found;
    for (const QString &line : lines) {
        const QString shown = line.trimmed();
        if (!shown.isEmpty() && isTiedSign(shown.front()))
            found << line;
    }
    return found;
}

} // namespace

class TestDefaultAdvice : public GuiFixture
{
    Q_OBJECT

private slots:
    void cleanup() { stopWindow(); }

    void itsBytes()
    {
        const QByteArray advice = defaultAdvice();
        QVERIFY(!advice.isEmpty());
        // Lines separated by CR LF, the last one ended too; no lone CR or LF.
        QVERIFY(advice.endsWith("\r\n"));
        QCOMPARE(advice.count('\r'), advice.count("\r\n"));
        QCOMPARE(advice.count('\n'), advice.count("\r\n"));
        // Every sign is preceded by a non-breaking space, never by a plain blank.
        for (qsizetype i = 0; i < advice.size(); ++i) {
            if (!isTiedSign(QLatin1Char(advice[i])))
                continue;
            QVERIFY2(i > 0 && advice[i - 1] == NonBreakingSpace,
                     qPrintable(QStringLiteral("sign at byte %1: \"%2\"")
                                    .arg(i)
                                    .arg(QString::fromLatin1(advice.mid(qMax<qsizetype>(0, i - 20), 22)))));
        }
        // It opens with the congratulation, its signs tied to their words.
        QVERIFY(advice.startsWith("Vous avez d\xE9"
                                  "cid\xE9 d'arr\xEAter de fumer\xA0: bravo\xA0!\r\n"));
    }

    void noLineOfTheBoxStartsWithASign()
    {
        TfrmVolutrix *w = startWindow();
        const FollowUpPageDriver page(w);
        QCOMPARE(takeErrors(), QStringList());
        w->ui()->ConseilsSevrage1->trigger();
        AdviceMemo *box = page.advice();
        QVERIFY(box->wordWrap());
        const QStringList lines = box->shownLines();
        QVERIFY(lines.size() > AdviceState::VisibleLines); // the paragraphs wrap in the narrow box
        QCOMPARE(linesStartingWithASign(lines), QStringList());
        // The congratulation keeps its "!".
        const auto bravo = std::find_if(lines.begin(), lines.end(),
                                        [](const QString &line) { return line.contains(QStringLiteral("bravo")); });
        QVERIFY(bravo != lines.end());
        QVERIFY2(bravo->endsWith(QStringLiteral("bravo\u00A0!")), qPrintable(*bravo));
        screenshot(w, QStringLiteral("default-advice"));
    }

    void noPrintedLineStartsWithASign()
    {
        // The advice prints in the lines the box shows.
        TfrmVolutrix *w = startWindow();
        const FollowUpPageDriver page(w);
        w->ui()->ConseilsSevrage1->trigger();
        printScript() = PrintScript();
        printScript().capture = true;
        printScript().dialogAnswers = {true};
        page.click(page.ui().btnImprimer2);
        QCOMPARE(takeErrors(), QStringList());
        QCOMPARE(printScript().printed.size(), 1);
        const QStringList printed = printScript().printed.first();
        QVERIFY(printed.size() > AdviceState::VisibleLines);
        QCOMPARE(linesStartingWithASign(printed), QStringList());
        printScript() = PrintScript();
    }
};

VOLUTRIX_GUI_TEST_MAIN(TestDefaultAdvice)
#include "tst_defaultadvice.moc"
