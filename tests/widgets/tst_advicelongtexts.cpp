// The window keeps answering whatever the advice holds: with the texts that cost it most
// at the capacity of the advice box (one unbroken word, a line for each character, only
// blank lines), the start, page 4 and the keys in the box each leave the window answering
// within a second; and the box's lines of such a text are still wrapped to its width.
//
// "Within a second" counts the processor time of the window's thread until it answers an
// event posted right after the step: the work the window does in its turn, which a busy
// machine stretches on the clock but does not make larger.
#include "tests/support/fixture.h"
#include "tests/support/followuppagedriver.h"
#include "tests/support/worstadvice.h"
#include "ui_frmVolutrix.h"

#include "widgets/advice/advicememo.h"

#include <QClipboard>
#include <QPushButton>
#include <QTimer>

#include <functional>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <ctime>
#endif

namespace {

constexpr double AnswerWithinMs = 1000;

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

private slots:
    void cleanup() { stopWindow(); }

    void theWindowAnswers_data()
    {
        QTest::addColumn<QByteArray>("advice");
        for (const WorstAdvice &worst : WorstAdviceFiles())
            QTest::newRow(worst.name) << worst.file;
    }

    void theWindowAnswers()
    {
        QFETCH(QByteArray, advice);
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
        verifyAnswers("Ctrl+End in the box", [&] { QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier); });

        // The same text pasted into the box being edited, then worked by the keyboard.
        Dialogs::script().answers = {DialogButton::OK};
        page.click(page.ui().btnModifier);
        QApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(box->adviceText() == text);
        verifyAnswers("Backspace at the end", [&] { QTest::keyClick(box, Qt::Key_Backspace); });
        verifyAnswers("a letter typed at the end", [&] { QTest::keyClick(box, Qt::Key_Z); });
        verifyAnswers("Ctrl+Home", [&] { QTest::keyClick(box, Qt::Key_Home, Qt::ControlModifier); });
        verifyAnswers("Delete at the start", [&] { QTest::keyClick(box, Qt::Key_Delete); });
        verifyAnswers("a letter typed at the start", [&] { QTest::keyClick(box, Qt::Key_Y); });
        const QString crLf = QStringLiteral("\r\n");
        const QString expected =
            u'y' + text.mid(text.startsWith(crLf) ? 2 : 1).chopped(text.endsWith(crLf) ? 2 : 1) + u'z';
        QVERIFY(box->adviceText() == expected);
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
