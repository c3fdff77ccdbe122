// A long day at the counsellor's: the real window, left open, goes through many full
// consultations driven by real key and mouse events on the offscreen platform:
//   page 1: the five inputs typed, Enter computes, "&Imprimer" prints the patient sheet
//           (the name typed into the real prompt), "&Effacer";
//   page 2: the eight answers picked with the arrow keys, the total read, the test reset;
//   page 3: the referral and statements clicked, the total read, the test cleared;
//   page 4: the four scales moved (keys on two sliders, clicks on two arrows),
//           "&Afficher valeurs", "&Initialiser échelles"; the advice replaced
//           ("&Modifier" answered in the real question box), typed, saved and printed.
// It reports the time of a consultation at the start and at the end of the day, and
// what the process holds: resident memory, heap in use, open file descriptors, objects.
//
//   bench_longday [consultations] [--cups]
//
// consultations: 1000 by default. Printing goes to a PDF printer: by default the
// program's PDF printer (the print dialog answered in advance through the program's
// dialog service, as the widget tests do; the job is really written to a PDF file);
// with --cups, a CUPS scheduler of the bench's own (root only) with a queue that writes
// PDF files, the real print dialog shown and confirmed with its button, each job followed
// until the queue has written it.
//
// Exits 1 when a step does not do what the user would see.

#include "ui_frmVolutrix.h"

#include "shell/frmvolutrix.h"
#include "shell/volutrixapplication.h"

#include "widgets/advice/advicememo.h"
#include "widgets/dialogs/dialogs.h"
#include "widgets/dialogs/dialogscript.h"
#include "widgets/printing/printing.h"
#include "widgets/printing/printscript.h"
#include "widgets/scales/rxslider.h"
#include "widgets/scales/updown.h"

#include "core/product/version.h"

#include "tests/support/consumptionpagedriver.h"
#include "tests/support/cupsscheduler.h"
#include "tests/support/fagerstrompagedriver.h"
#include "tests/support/followuppagedriver.h"
#include "tests/support/motivationpagedriver.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <malloc.h>
#include <utility>
#include <vector>

// Qt's hook table, the one debugging tools use: Qt calls the function at index 3 for
// every QObject made and the one at index 4 for every QObject destroyed.
extern quintptr qtHookData[];

namespace {

constexpr int HookAddObject = 3;
constexpr int HookRemoveObject = 4;
std::atomic<qint64> liveObjects {0};
using ObjectHook = void (*)(QObject *);
ObjectHook previousAdd = nullptr;
ObjectHook previousRemove = nullptr;

void countAdded(QObject *object)
{
    ++liveObjects;
    if (previousAdd)
        previousAdd(object);
}

void countRemoved(QObject *object)
{
    --liveObjects;
    if (previousRemove)
        previousRemove(object);
}

void installObjectCounter()
{
    previousAdd = reinterpret_cast<ObjectHook>(qtHookData[HookAddObject]);
    previousRemove = reinterpret_cast<ObjectHook>(qtHookData[HookRemoveObject]);
    qtHookData[HookAddObject] = reinterpret_cast<quintptr>(&countAdded);
    qtHookData[HookRemoveObject] = reinterpret_cast<quintptr>(&countRemoved);
}

// ---- what the process holds ----

struct Holdings
{
    qint64 rssKiB = 0;
    qint64 heapKiB = 0;
    qint64 heapBytes = 0;
    int fds = 0;
    int threads = 0;
    qint64 objects = 0;
    int widgets = 0;
    int topLevels = 0;
    int windows = 0;
    int xWindows = -1; // on an X server only
    QStringList fdTargets; // with LONGDAY_LIST_FDS=1: what each descriptor is open on
};

// The windows of the X server's tree below the root: on a display of the bench's own
// (Xvfb without a window manager) they are all the program's.
int xWindowCount()
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        return -1;
    QProcess tree;
    tree.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
    if (!tree.waitForFinished(10000))
        return -1;
    int count = 0;
    for (const QByteArray &line : tree.readAllStandardOutput().split('\n')) {
        if (line.trimmed().startsWith("0x"))
            ++count;
    }
    return count;
}

qint64 statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

Holdings holdings()
{
    Holdings h;
    h.rssKiB = statusKiB("VmRSS:");
    const struct mallinfo2 heap = mallinfo2();
    h.heapBytes = qint64(heap.uordblks + heap.hblkhd);
    h.heapKiB = h.heapBytes / 1024;
    h.fds = int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size()) - 1;
    h.threads = int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
    h.objects = liveObjects;
    h.widgets = int(QApplication::allWidgets().size());
    h.topLevels = int(QApplication::topLevelWidgets().size());
    h.windows = int(QGuiApplication::allWindows().size());
    h.xWindows = xWindowCount();
    if (qEnvironmentVariableIsSet("LONGDAY_LIST_FDS")) {
        const QDir fds(QStringLiteral("/proc/self/fd"));
        for (const QString &fd : fds.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System))
            h.fdTargets << fd + QStringLiteral(" -> ") + QFile::symLinkTarget(fds.filePath(fd));
    }
    return h;
}

void printHoldings(const char *when, const Holdings &h)
{
    std::printf("%-22s RSS %6.1f MiB  heap %5.1f MiB  fds %3d  threads %2d  QObjects %5lld  widgets %4d  "
                "top-level %3d  QWindows %3d",
                when, h.rssKiB / 1024.0, h.heapKiB / 1024.0, h.fds, h.threads, qlonglong(h.objects), h.widgets,
                h.topLevels, h.windows);
#if defined(__SANITIZE_ADDRESS__)
    std::printf("  (AddressSanitizer: heap not counted, RSS holds its quarantine)");
#endif
    if (h.xWindows >= 0)
        std::printf("  X windows %4d", h.xWindows);
    std::printf("\n");
    for (const QString &target : h.fdTargets)
        std::printf("    fd %s\n", qPrintable(target));
}

// The offscreen platform says, for every dialog shown, that it cannot pass size hints on
// to a window system it does not have; that says nothing about the program.
QtMessageHandler previousHandler = nullptr;

void withoutPlatformChatter(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("This plugin does not support propagateSizeHints")))
        return;
    previousHandler(type, context, message);
}

// Milliseconds of processor time the process has used: on a machine shared with other
// work the wall-clock time of a consultation also counts the time it waited its turn.
double processorMs()
{
    timespec used {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return double(used.tv_sec) * 1e3 + double(used.tv_nsec) / 1e6;
}

// ---- the user ----

// The scheduler of --cups, stopped also when the run fails.
CupsScheduler *runningScheduler = nullptr;

[[noreturn]] void fail(int consultation, const QString &what)
{
    std::fprintf(stderr, "consultation %d: %s\n", consultation, qPrintable(what));
    std::fflush(stdout);
    if (runningScheduler)
        runningScheduler->stop();
    std::_Exit(1);
}

// Runs `answer` on the next modal dialog, as soon as it shows.
void whenDialogOpens(std::function<void(QWidget *)> answer)
{
    auto *timer = new QTimer;
    timer->setInterval(1);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer = std::move(answer)] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        answer(modal);
    });
    timer->start();
}

// Types `text` key by key: "\n" is Enter; a character the keyboard has no key name for
// comes with its text alone, as an input method or a compose key gives it.
void type(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        if (c == u'\n')
            QTest::keyClick(widget, Qt::Key_Return);
        else if (c.unicode() > 0x20 && c.unicode() < 0x7F)
            QTest::keyClick(widget, char(c.unicode()));
        else if (c == u' ')
            QTest::keyClick(widget, Qt::Key_Space);
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void clickTab(QTabWidget *pages, int index)
{
    QTabBar *bar = pages->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

void click(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(6, widget->height() / 2));
}

class LongDay
{
public:
    LongDay(TfrmVolutrix &window, const QString &folder, bool cups, CupsScheduler *scheduler)
        : m_window(window), m_ui(*window.ui()), m_folder(folder), m_cups(cups), m_scheduler(scheduler)
    { }

    void consultation(int n)
    {
        m_n = n;
        for (const auto &step :
             {&LongDay::consumption, &LongDay::fagerstrom, &LongDay::motivation, &LongDay::scales, &LongDay::advice}) {
            // A window manager gives the activation back to the window when a dialog
            // closes; the offscreen platform has none.
            if (!m_window.isActiveWindow()) {
                m_window.activateWindow();
                if (!QTest::qWaitForWindowActive(&m_window))
                    fail(n, QStringLiteral("the window did not become active again"));
            }
            (this->*step)();
        }
        const QStringList errors = shownErrors();
        if (!errors.isEmpty())
            fail(n, QStringLiteral("error box: ") + errors.join(QStringLiteral(" | ")));
    }

private:
    QString pdf(const char *name) const { return QDir(m_folder).filePath(QString::fromLatin1(name)); }

    // The error boxes shown so far (an error fails the run at once, so any is new).
    static QStringList shownErrors()
    {
        QStringList errors;
        for (const ShownDialog &shown : std::as_const(dialogScript().shown)) {
            if (shown.caption == QString::fromUtf16(ApplicationTitle))
                errors << shown.text;
        }
        return errors;
    }

    // The job of the last print, really written: a PDF file of the size of a page at least.
    void verifyPrinted(const QString &what, const QString &path)
    {
        if (m_cups) {
            // Asking the scheduler and waiting for it is not the program's time.
            QElapsedTimer waited;
            waited.start();
            const double cpuBefore = processorMs();
            const QStringList jobs = m_scheduler->jobs(QStringLiteral("Volutrix_PDF"), false);
            const QString job = jobs.isEmpty() ? QString() : jobs.last();
            if (job.isEmpty() || job == m_lastJob)
                fail(m_n, what + QStringLiteral(": no job reached the queue"));
            m_lastJob = job;
            if (m_scheduler->waitForPages(job) < 1)
                fail(m_n, what + QStringLiteral(": the queue did not print job ") + job);
            m_waitedMs += double(waited.nsecsElapsed()) / 1e6;
            m_waitedCpuMs += processorMs() - cpuBefore;
            return;
        }
        QFile file(path);
        if (file.size() < 1000)
            fail(m_n, what + QStringLiteral(": no PDF written"));
        file.remove();
    }

    // The print dialog: confirmed through the program's dialog service, or the real one
    // confirmed with its button.
    void confirmTheNextPrintDialog()
    {
        if (!m_cups) {
            printScript().dialogAnswers = {true};
            return;
        }
        whenDialogOpens([](QWidget *dialog) {
            auto *buttons = dialog->findChild<QDialogButtonBox *>();
            QPushButton *ok = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
            if (ok)
                QTest::mouseClick(ok, Qt::LeftButton);
            else
                qobject_cast<QDialog *>(dialog)->reject();
        });
    }

    void consumption()
    {
        const ConsumptionPageDriver page(&m_window);
        clickTab(m_ui.PageControl1, 0);
        // Tab from box to box selects its text, so typing replaces it.
        const QString comma = QLocale().decimalPoint();
        const QStringList inputs = {QStringLiteral("0") + comma + QString::number(5 + m_n % 5),
                                    QString::number(8 + m_n % 7), QStringLiteral("20"),
                                    QStringLiteral("5") + comma + QStringLiteral("60"), QString::number(5 + m_n % 30)};
        QWidget *box = page.ui().edNicotinePC;
        box->setFocus(Qt::TabFocusReason);
        for (const QString &input : inputs) {
            type(QApplication::focusWidget(), input);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QTest::keyClick(page.ui().edNbrCigarPJ, Qt::Key_Return); // the default button "&Calculer"
        if (page.ui().edNbreCigarPA->text() == QStringLiteral("0") || page.ui().btnCalculer->isEnabled())
            fail(m_n, QStringLiteral("\"&Calculer\" computed nothing"));

        // "&Imprimer": the patient's name typed into the real prompt, then the print dialog.
        whenDialogOpens([this](QWidget *prompt) {
            QLineEdit *name = prompt->findChild<QLineEdit *>();
            if (!name)
                fail(m_n, QStringLiteral("the name prompt has no field"));
            type(name, QStringLiteral("DUPONT Jean-Éric %1").arg(m_n));
            confirmTheNextPrintDialog();
            QTest::keyClick(name, Qt::Key_Return);
        });
        click(page.ui().btnImprimer);
        verifyPrinted(QStringLiteral("the patient sheet"), pdf("printed.pdf"));

        click(page.ui().btnEffacer);
        if (page.ui().edNbreCigarPA->text() != QStringLiteral("0")
            || page.ui().edNicotinePC->text() != QStringLiteral("0"))
            fail(m_n, QStringLiteral("\"&Effacer\" left figures"));
    }

    void fagerstrom()
    {
        const FagerstromPageDriver page(&m_window);
        clickTab(m_ui.PageControl1, 1);
        const std::array<QComboBox *, 8> answers = {page.ui().ComboBox1, page.ui().ComboBox2, page.ui().ComboBox3,
                                                    page.ui().ComboBox4, page.ui().ComboBox5, page.ui().ComboBox6,
                                                    page.ui().ComboBox7, page.ui().ComboBox8};
        for (QComboBox *answer : answers) {
            answer->setFocus(Qt::TabFocusReason);
            QTest::keyClick(answer, (m_n % 2) ? Qt::Key_Down : Qt::Key_Up);
        }
        // Down from the starting answers: 1+1+1+1 on questions 1 to 4, 0 on 5 (already the
        // last), 0 on 6, 1 on 7 and 8; up: 1 on 5 and 6 only.
        const QString total = (m_n % 2) ? QStringLiteral("6") : QStringLiteral("2");
        if (page.total()->text() != total)
            fail(m_n, QStringLiteral("Fagerström total %1, not %2").arg(page.total()->text(), total));
        page.resetButton()->setFocus(Qt::TabFocusReason);
        QTest::keyClick(page.resetButton(), Qt::Key_Return);
        if (page.total()->text() != QStringLiteral("0") || page.resetButton()->isEnabled())
            fail(m_n, QStringLiteral("the Fagerström test was not reset"));
    }

    void motivation()
    {
        const MotivationPageDriver page(&m_window);
        clickTab(m_ui.PageControl1, 2);
        click(m_n % 3 == 0 ? page.ui().rbTM1 : m_n % 3 == 1 ? page.ui().rbTM2 : page.ui().rbTM3);
        for (QCheckBox *statement : {page.ui().cbTMQ2, page.ui().cbTMQ5, page.ui().cbTMQ10, page.ui().cbTMQ15})
            click(statement);
        const QString total = QString::number((m_n % 3 == 0 ? 2 : 1) + 1 + 2 + 2 + 2);
        if (page.total()->text() != total)
            fail(m_n, QStringLiteral("motivation total %1, not %2").arg(page.total()->text(), total));
        click(page.clearButton());
        if (page.total()->text() != QStringLiteral("0") || page.ui().cbTMQ5->isChecked())
            fail(m_n, QStringLiteral("the motivation test was not cleared"));
    }

    void scales()
    {
        const FollowUpPageDriver page(&m_window);
        clickTab(m_ui.PageControl1, 3);
        for (RxSlider *slider : {page.ui().RxSlider1, page.ui().RxSlider2}) {
            slider->setFocus(Qt::TabFocusReason);
            for (int i = 0; i < 1 + m_n % 4; ++i)
                QTest::keyClick(slider, Qt::Key_Right);
        }
        for (UpDown *spin : {page.ui().UpDown3, page.ui().UpDown4}) {
            for (int i = 0; i < 2; ++i)
                QTest::mouseClick(spin, Qt::LeftButton, {}, spin->arrowRect(UpDown::Arrow::Up).center());
        }
        click(page.ui().btnAfficherValeurs);
        for (QLabel *value : page.valueLabels()) {
            if (value->text().isEmpty())
                fail(m_n, QStringLiteral("\"&Afficher valeurs\" showed no value"));
        }
        click(page.ui().btnInitaliserEchelles);
        if (page.ui().RxSlider1->value() != 0 || page.ui().RxSlider4->value() != 0)
            fail(m_n, QStringLiteral("\"&Initialiser échelles\" left a scale"));
    }

    void advice()
    {
        const FollowUpPageDriver page(&m_window);
        // "&Modifier", answered "OK" with Enter in the real question box.
        whenDialogOpens([](QWidget *question) { QTest::keyClick(question, Qt::Key_Return); });
        click(page.ui().btnModifier);
        AdviceMemo *box = page.advice();
        if (box->isReadOnly())
            fail(m_n, QStringLiteral("\"&Modifier\" did not open the advice for editing"));
        const QString typed = QStringLiteral("Consultation %1 :\nBoire de l'eau, marcher après le repas.\n"
                                             "Arrêt prévu dans %2 jours, économie de 5 € par jour.")
                                  .arg(m_n)
                                  .arg(1 + m_n % 14);
        type(box, typed);
        click(page.ui().btnEnregistrer);
        // The file holds the typed text in Windows-1252, lines ending in CR LF.
        QString withBreaks = typed;
        withBreaks.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        QByteArray expected;
        for (const QChar c : std::as_const(withBreaks))
            expected += c == u'€' ? '\x80' : char(c.unicode());
        QFile saved(QDir(m_folder).filePath(QStringLiteral("Conseils.vlx")));
        if (!saved.open(QIODevice::ReadOnly) || saved.readAll() != expected)
            fail(m_n, QStringLiteral("Conseils.vlx is not the typed advice"));

        confirmTheNextPrintDialog();
        click(page.ui().btnImprimer2);
        verifyPrinted(QStringLiteral("the advice"), pdf("printed.pdf"));
    }

    TfrmVolutrix &m_window;
    Ui::frmVolutrix &m_ui;
    QString m_folder;
    bool m_cups = false;
    CupsScheduler *m_scheduler = nullptr;
    QString m_lastJob;
    int m_n = 0;

public:
    // Milliseconds spent waiting for the print queue, since the last call.
    double takeWaitedMs() { return std::exchange(m_waitedMs, 0.0); }
    // Processor time spent reading the scheduler's answers, since the last call.
    double takeWaitedCpuMs() { return std::exchange(m_waitedCpuMs, 0.0); }

private:
    double m_waitedMs = 0;
    double m_waitedCpuMs = 0;
};

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The value a tenth of the consultations were quicker than: the least disturbed by
// other work on the machine.
double fastTenth(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 10];
}

double mean(const std::vector<double> &values)
{
    double sum = 0;
    for (double v : values)
        sum += v;
    return values.empty() ? 0 : sum / double(values.size());
}

} // namespace

int main(int argc, char *argv[])
{
    installObjectCounter();
    previousHandler = qInstallMessageHandler(withoutPlatformChatter);
    int consultations = 1000;
    bool cups = false;
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--cups") == 0)
            cups = true;
        else if (QByteArray(argv[i]).toInt() > 0)
            consultations = QByteArray(argv[i]).toInt();
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    std::unique_ptr<CupsScheduler> scheduler;
    if (cups) {
        if (!CupsScheduler::mayStart()) {
            std::fprintf(stderr, "--cups starts a CUPS scheduler of its own, which needs root\n");
            return 2;
        }
        scheduler = std::make_unique<CupsScheduler>();
        runningScheduler = scheduler.get();
        scheduler->setUpEnvironment();
        const QString why = scheduler->start();
        const QString queue = why.isEmpty() ? scheduler->addQueue(QStringLiteral("Volutrix_PDF"), true) : why;
        if (!queue.isEmpty()) {
            std::fprintf(stderr, "the CUPS scheduler: %s\n", qPrintable(queue));
            return 2;
        }
    }

    VolutrixApplication app(argc, argv);
    QTemporaryDir folder;
    QFile::copy(QStringLiteral(VOLUTRIX_SOURCE_DIR "/data/Conseils.vlx"),
                folder.filePath(QStringLiteral("Conseils.vlx")));
    QFile::setPermissions(folder.filePath(QStringLiteral("Conseils.vlx")), QFile::ReadOwner | QFile::WriteOwner);
    QDir::setCurrent(folder.path());
    // Error boxes are recorded, not shown: an error fails the run.
    dialogScript().errorBoxesAnswered = true;
    if (!cups)
        printScript().pdfFile = folder.filePath(QStringLiteral("printed.pdf"));

    const Holdings beforeWindow = holdings();
    std::vector<double> times;
    std::vector<double> cpuTimes;
    times.reserve(size_t(consultations));
    cpuTimes.reserve(size_t(consultations));
    Holdings atStart;
    Holdings afterFirst;
    {
        TfrmVolutrix window;
        window.show();
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window)) {
            std::fprintf(stderr, "the window did not become active\n");
            return 1;
        }
        QApplication::processEvents();
        atStart = holdings();

        LongDay day(window, folder.path(), cups, scheduler.get());
        QElapsedTimer total;
        total.start();
        for (int n = 1; n <= consultations; ++n) {
            QElapsedTimer one;
            one.start();
            const double cpuBefore = processorMs();
            day.consultation(n);
            QApplication::processEvents();
            times.push_back(double(one.nsecsElapsed()) / 1e6 - day.takeWaitedMs());
            cpuTimes.push_back(processorMs() - cpuBefore - day.takeWaitedCpuMs());
            if (n == 1)
                afterFirst = holdings();
            if (n % 100 == 0) {
                const Holdings now = holdings();
                std::printf("%5d consultations, %6.1f s, RSS %.1f MiB, heap %.2f MiB, fds %d, threads %d, QObjects "
                            "%lld\n",
                            n, double(total.elapsed()) / 1000, now.rssKiB / 1024.0, now.heapKiB / 1024.0, now.fds,
                            now.threads, qlonglong(now.objects));
                std::fflush(stdout);
            }
        }
        const Holdings atEnd = holdings();

        const size_t span = std::min<size_t>(100, times.size());
        std::printf("\n%d consultations (%s), %.1f s in all\n", consultations,
                    cups ? "real print dialog, CUPS queue writing PDF files"
                         : "print dialog answered through the dialog service, PDF printer",
                    double(total.elapsed()) / 1000);
        const auto report = [span](const char *what, const std::vector<double> &values) {
            const std::vector<double> first(values.begin(), values.begin() + qsizetype(span));
            const std::vector<double> last(values.end() - qsizetype(span), values.end());
            std::printf("%s per consultation, first %zu / last %zu: mean %.1f / %.1f ms (ratio %.3f), median "
                        "%.1f / %.1f ms (ratio %.3f), fastest tenth %.1f / %.1f ms (ratio %.3f)\n",
                        what, span, span, mean(first), mean(last), mean(last) / mean(first), median(first),
                        median(last), median(last) / median(first), fastTenth(first), fastTenth(last),
                        fastTenth(last) / fastTenth(first));
        };
        report("wall-clock time", times);
        report("processor time ", cpuTimes);
        printHoldings("before the window", beforeWindow);
        printHoldings("window shown", atStart);
        printHoldings("after consultation 1", afterFirst);
        printHoldings("at the end", atEnd);
        std::printf("growth from consultation 1 to the end: RSS %+.1f MiB, heap %+.1f MiB, fds %+d, QObjects %+lld, "
                    "widgets %+d\n",
                    (atEnd.rssKiB - afterFirst.rssKiB) / 1024.0, (atEnd.heapKiB - afterFirst.heapKiB) / 1024.0,
                    atEnd.fds - afterFirst.fds, qlonglong(atEnd.objects - afterFirst.objects),
                    atEnd.widgets - afterFirst.widgets);
        std::fflush(stdout);
        dialogScript().answers = {DialogButton::Oui};
        window.close();
    }
    ForgetCurrentPrinter();
    return 0;
}
