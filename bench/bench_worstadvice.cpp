// The advice texts that cost the window most, at the capacity of the advice box
// (1 048 576 characters), in the real window on the offscreen platform:
//   one unbroken line    a single word of 1 048 576 letters, wrapped inside it;
//   a line per character 349 525 lines of one letter;
//   only blank lines     524 288 empty lines.
// Each as loaded (the box wraps its lines), and unwrapped by "&Imprimer", printed or
// cancelled (a paragraph is then one line). For each, in a window of its own:
//   start               from building the window with the text as Conseils.vlx to a
//                       live window: start-up finished and an event posted then answered;
//   page 4 shown        "&Echelles et conseils" chosen, the box laid out and painted;
//   "&Imprimer"         the print dialog answered (the job recorded, not printed), when
//                       the box is to be unwrapped;
//   paste               "&Modifier" answered OK, then the text pasted with Ctrl+V;
//   blinking            3 s of the window left alone, the cursor blinking in the box;
//   Backspace           one character deleted at the end of the pasted text;
//   "&Enregistrer"      the text saved (and the box's lines counted for its scroll bars).
//
//   bench_worstadvice [runs]      3 runs by default; the fastest of each step is shown,
//                                 the least disturbed by other work on the machine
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

#include "core/followup/advicefile.h"
#include "core/product/version.h"

#include "tests/support/followuppagedriver.h"
#include "tests/support/worstadvice.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <vector>

namespace {

double processorMs()
{
    timespec used {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return double(used.tv_sec) * 1e3 + double(used.tv_nsec) / 1e6;
}

[[noreturn]] void fail(const char *text, const QString &what)
{
    std::fprintf(stderr, "%s: %s\n", text, qPrintable(what));
    std::exit(1);
}

// Waits until an event posted now has been answered: everything queued before it is done.
void waitUntilAnswering()
{
    bool answered = false;
    QTimer::singleShot(0, qApp, [&answered] { answered = true; });
    while (!answered)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

struct Step
{
    const char *name;
    std::vector<double> wallMs;
    std::vector<double> processor;
};

// Runs `step`, then waits until the window answers again, and records the time taken.
void timed(Step &step, const std::function<void()> &action)
{
    QElapsedTimer wall;
    wall.start();
    const double before = processorMs();
    action();
    waitUntilAnswering();
    step.wallMs.push_back(double(wall.nsecsElapsed()) / 1e6);
    step.processor.push_back(processorMs() - before);
}

// What "&Imprimer" did before the paste: the box stays wrapped until a print.
enum class Print { None, Confirmed, Cancelled };

struct State
{
    const char *name;
    Print print;
};
constexpr State States[] = {{"", Print::None}, {", printed", Print::Confirmed}, {", cancelled", Print::Cancelled}};

constexpr int BlinkingMs = 3000;

void runOnce(const WorstAdvice &worst, Print print, std::vector<Step> &steps)
{
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    QFile file(QStringLiteral("Conseils.vlx"));
    if (!file.open(QIODevice::WriteOnly) || file.write(worst.file) != worst.file.size())
        fail(worst.name, QStringLiteral("cannot write Conseils.vlx"));
    file.close();
    dialogScript() = DialogScript();
    dialogScript().errorBoxesAnswered = true;

    std::unique_ptr<TfrmVolutrix> window;
    timed(steps[0], [&] {
        window = std::make_unique<TfrmVolutrix>();
        window->show();
        while (!window->startUpFinished())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    });
    Ui::frmVolutrix &ui = *window->ui();
    const FollowUpPageDriver page(window.get());
    AdviceMemo *box = page.advice();
    const QString text = box->adviceText();
    if (text.size() != AdviceCapacity)
        fail(worst.name, QStringLiteral("the box holds %1 characters").arg(text.size()));

    timed(steps[1], [&] {
        ui.ConseilsSevrage1->trigger();
        box->repaint();
    });

    timed(steps[2], [&] {
        if (print == Print::None)
            return;
        printScript() = PrintScript();
        printScript().capture = true;
        printScript().dialogAnswers = {print == Print::Confirmed};
        page.click(page.ui().btnImprimer2);
    });
    if (box->wordWrap() != (print == Print::None))
        fail(worst.name, QStringLiteral("the box is not wrapped as it should be"));

    timed(steps[3], [&] {
        dialogScript().answers = {DialogButton::OK};
        page.click(page.ui().btnModifier);
        QApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
    });
    if (box->adviceText() != text)
        fail(worst.name, QStringLiteral("the paste did not give the text back"));

    // The box has the focus in the active window: its cursor blinks.
    QApplication::setActiveWindow(window.get());
    box->setFocus();
    timed(steps[4], [&] {
        QEventLoop waiting;
        QTimer::singleShot(BlinkingMs, &waiting, &QEventLoop::quit);
        waiting.exec();
    });

    timed(steps[5], [&] { QTest::keyClick(box, Qt::Key_Backspace); });

    timed(steps[6], [&] { page.click(page.ui().btnEnregistrer); });
    QFile saved(QStringLiteral("Conseils.vlx"));
    QString kept = text;
    kept.chop(text.endsWith(QStringLiteral("\r\n")) ? 2 : 1);
    if (box->adviceText() != kept || !saved.open(QIODevice::ReadOnly) || saved.readAll() != kept.toLatin1())
        fail(worst.name, QStringLiteral("Conseils.vlx is not the text less its last character"));

    for (const ShownDialog &shown : std::as_const(dialogScript().shown)) {
        if (shown.caption == QString::fromUtf16(ApplicationTitle))
            fail(worst.name, QStringLiteral("error box: ") + shown.text);
    }
    dialogScript().answers = {DialogButton::Oui};
    window->close();
    window.reset();
    QDir::setCurrent(QDir::tempPath());
}

double fastest(const std::vector<double> &values)
{
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    VolutrixApplication app(argc, argv);
    const int runs = argc > 1 && QByteArray(argv[1]).toInt() > 0 ? QByteArray(argv[1]).toInt() : 3;

    const char *const names[] = {"start",        "page 4 shown", "&Imprimer",   "paste",
                                 "blinking 3 s", "Backspace",    "&Enregistrer"};
    std::printf("%-33s", "fastest of each step,");
    for (const char *name : names)
        std::printf(" %17s", name);
    std::printf("\n%-33s\n", "ms wall / processor");
    for (const WorstAdvice &worst : WorstAdviceFiles()) {
        for (const State &state : States) {
            std::vector<Step> steps;
            for (const char *name : names)
                steps.push_back({name, {}, {}});
            for (int run = 0; run < runs; ++run)
                runOnce(worst, state.print, steps);
            std::printf("%-33s", qPrintable(QString::fromLatin1(worst.name) + QString::fromLatin1(state.name)));
            for (const Step &step : steps)
                std::printf(" %8.0f / %6.0f", fastest(step.wallMs), fastest(step.processor));
            std::printf("\n");
            std::fflush(stdout);
        }
    }
    return 0;
}
