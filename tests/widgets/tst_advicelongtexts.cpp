// The window keeps answering whatever the advice holds: with the texts that cost it most
// at the capacity of the advice box (one unbroken word, a line for each character, only
// blank lines), the start, page 4 and the keys in the box each leave the window answering
// within a second, with the box wrapped as at start and unwrapped after "&Imprimer"
// (printed or cancelled), where a paragraph is one line; the blinking cursor costs next
// to nothing; and the box's lines of such a text are still wrapped to its width.
//
// "Within a second" counts the processor time of the window's thread until it answers an
// event posted right after the step: the work the window does in its turn, which a busy
// machine stretches on the clock but does not make larger.
#include "ui_frmVolutrix.h"

#include "widgets/advice/advicememo.h"
#include "widgets/printing/printing.h"
#include "widgets/printing/printscript.h"

#include "tests/support/fixture.h"
#include "tests/support/followuppagedriver.h"
#include "tests/support/worstadvice.h"

#include <QClipboard>
#include <QEventLoop>
#include <QPushButton>
#include <QStyleHints>
#include <QTimer>

#include <functional>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <ctime>
#endif

namespace {

// The bound is the program's as it is shipped. Built under AddressSanitizer, every allocation
// costs several times as much, and the texts of hundreds of thousands of paragraphs make
// Qt's text document allocate at each move across them: Ctrl+Home over 349 525 lines takes
// 0.22 s of the window's thread in the shipped build and up to 1.9 s under the sanitizer.
#if defined(__SANITIZE_ADDRESS__)
constexpr double AnswerWithinMs = 4000;
#else
constexpr double AnswerWithinMs = 1000;
#endif

// What was done with "&Imprimer" before the keys: the box stays wrapped until a print.
enum class Print { None, Confirmed, Cancelled };

// While the cursor blinks and nothing else happens, the window works at most this share
// of the time: at each blink the box draws the cursor's line again, and a line that costs
// as much to draw as the blink's time leaves the window no time for the user's keys.
constexpr double BlinkingShare = 0.1;
constexpr int BlinkingMs = 3000;

// Processor time this thread has used, in milliseconds.
double threadMs()
{
#ifdef Q_OS_WIN
    FILETIME created, exited, kernel, user;
    if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user))
        return 0;
    const auto ms = [](const FILETIME &t) { return (quint64(t.dwHighDateTime) << 32 | t.dwLowDateTime) / 1e4; };
    return ms(kernel) + ms(user);
#else
    timespec used {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &used);
    return double(used.tv_sec) * 1e3 + double(used.tv_nsec) / 1e6;
#endif
}

} // namespace

class TestAdviceLongTexts : public GuiFixture
{
    Q_OBJECT

    // Runs `step`, then waits until the window answers an event posted after it, and
    // returns the processor time the window's thread took for both.
    static double msUntilAnswered(const std::function<void()> &step)
    {
        const double before = threadMs();
        step();
        bool answered = false;
        QTimer::singleShot(0, qApp, [&answered] { answered = true; });
        // Bounded, so that a window that no longer answers fails instead of hanging.
        if (!QTest::qWaitFor([&answered] { return answered; }, 600000))
            return -1;
        return threadMs() - before;
    }

    void verifyAnswers(const char *what, const std::function<void()> &step)
    {
        const double ms = msUntilAnswered(step);
        qInfo("%s: %.0f ms", what, ms);
        QVERIFY2(ms >= 0 && ms < AnswerWithinMs,
                 qPrintable(QStringLiteral("%1: the window answered after %2 ms of its work").arg(what).arg(ms)));
    }

    // The window left to itself, its cursor blinking in the box that has the focus.
    void verifyBlinkingCostsLittle()
    {
        QVERIFY(QGuiApplication::styleHints()->cursorFlashTime() > 0);
        const double before = threadMs();
        QEventLoop waiting; // the window's own event loop, as while the user reads
        QTimer::singleShot(BlinkingMs, &waiting, &QEventLoop::quit);
        waiting.exec();
        const double ms = threadMs() - before;
        qInfo("the cursor blinking for %d ms: %.0f ms", BlinkingMs, ms);
        QVERIFY2(ms < BlinkingMs * BlinkingShare,
                 qPrintable(QStringLiteral("the cursor blinking for %1 ms took %2 ms of the window's work")
                                .arg(BlinkingMs)
                                .arg(ms)));
    }

private slots:
    void cleanup() { stopWindow(); }

    void theWindowAnswers_data()
    {
        QTest::addColumn<QByteArray>("advice");
        QTest::addColumn<int>("printed");
        for (const WorstAdvice &worst : WorstAdviceFiles()) {
            QTest::addRow("%s, wrapped", worst.name) << worst.file << int(Print::None);
            QTest::addRow("%s, unwrapped by a print", worst.name) << worst.file << int(Print::Confirmed);
            QTest::addRow("%s, unwrapped by a cancelled print", worst.name) << worst.file << int(Print::Cancelled);
        }
    }

    void theWindowAnswers()
    {
        QFETCH(QByteArray, advice);
        QFETCH(int, printed);
        const auto print = Print(printed);
        // The text is loaded into the box while the window is built, before it is shown:
        // from the show on, the window paints, finishes its start and answers.
        TfrmVolutrix *w = showWindowUnpainted(advice);
        const FollowUpPageDriver page(w);
        verifyAnswers("the start", [w] { QVERIFY(QTest::qWaitFor([w] { return w->startUpFinished(); }, 600000)); });
        QCOMPARE(takeErrors(), QStringList());
        AdviceMemo *box = page.advice();
        const QString text = box->adviceText();
        QCOMPARE(text.size(), AdviceCapacity);

        verifyAnswers("page 4 shown", [&] {
            w->ui()->ConseilsSevrage1->trigger();
            box->repaint();
        });
        if (print != Print::None) {
            printScript() = PrintScript();
            printScript().capture = true;
            printScript().dialogAnswers = {print == Print::Confirmed};
            // The print itself lists every line of the text (349 525 of them for a line per
            // character): its time is the print's, not what this test bounds.
            page.click(page.ui().btnImprimer2);
            QCOMPARE(printScript().printed.size(), print == Print::Confirmed ? 1 : 0);
            QVERIFY(!box->wordWrap());
        }
        // The box has the focus in the active window, where its cursor blinks.
        QApplication::setActiveWindow(w);
        box->setFocus();
        QVERIFY(box->hasFocus());
        verifyAnswers("Ctrl+End in the box", [&] { QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier); });

        // The same text pasted into the box being edited, then worked by the keyboard.
        dialogScript().answers = {DialogButton::OK};
        page.click(page.ui().btnModifier);
        QApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(box->adviceText() == text);
        QVERIFY(box->hasFocus());
        verifyBlinkingCostsLittle();
        verifyAnswers("Backspace at the end", [&] { QTest::keyClick(box, Qt::Key_Backspace); });
        verifyAnswers("a letter typed at the end", [&] { QTest::keyClick(box, Qt::Key_Z); });
        verifyAnswers("Home", [&] { QTest::keyClick(box, Qt::Key_Home); });
        verifyAnswers("End", [&] { QTest::keyClick(box, Qt::Key_End); });
        verifyAnswers("Ctrl+A", [&] { QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier); });
        verifyAnswers("Ctrl+Home", [&] { QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier); });
        verifyAnswers("Delete at the start", [&] { QTest::keyClick(box, Qt::Key_Delete); });
        verifyAnswers("a letter typed at the start", [&] { QTest::keyClick(box, Qt::Key_Y); });
        const QString crLf = QStringLiteral("\r\n");
        const QString expected =
            u'y' + text.mid(text.startsWith(crLf) ? 2 : 1).chopped(text.endsWith(crLf) ? 2 : 1) + u'z';
        QVERIFY(box->adviceText() == expected);
        QCOMPARE(box->wordWrap(), print == Print::None);
    }

    void anUnbrokenLineIsWrappedToTheBox()
    {
        const QByteArray file = WorstAdviceFiles().first().file;
        TfrmVolutrix *w = startWindow(file);
        const FollowUpPageDriver page(w);
        w->ui()->ConseilsSevrage1->trigger();
        AdviceMemo *box = page.advice();
        const QStringList lines = box->shownLines();
        QCOMPARE(lines.join(QString()), QString::fromLatin1(file));
        // Each line as wide as the box allows: the next letter would not fit.
        const QFontMetricsF metrics(box->font());
        const qreal room = box->viewport()->width() - 2 * box->document()->documentMargin();
        for (const QString &line : {lines.first(), lines[lines.size() / 2], lines[lines.size() - 2]}) {
            QVERIFY2(metrics.horizontalAdvance(line) <= room, qPrintable(line));
            QVERIFY2(metrics.horizontalAdvance(line + u'a') > room - 2, qPrintable(line));
        }
        QCOMPARE(box->lineCount(), int(lines.size()));
        QVERIFY(lines.size() > 20000);
    }
};

VOLUTRIX_GUI_TEST_MAIN(TestAdviceLongTexts)
#include "tst_advicelongtexts.moc"
