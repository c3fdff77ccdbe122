// Start-up benchmark: from process start to the first painted main window, and peak
// memory, for Volutrix and for a bare Qt window of the same shape (four-tab page control,
// menu, status bar), on the offscreen platform on Linux, on Windows's own under Wine
// (what the system does for the benchmark is in startupprocess.h).
//
//   bench_startup [pairs]       runs both in 30 pairs by default (at least 30 for a figure
//                               to trust), prints the spread and the ratios
//   bench_startup --child K [S] one start of kind K (volutrix or bare), used by the above;
//                               it ends S ms after its first paint (300 by default). With
//                               S = 0 it ends at once, for instruction counts up to the paint:
//                               valgrind --tool=callgrind --dump-before='QCoreApplication::exit*'
//                                   bench_startup --child volutrix 0
//
// On a machine shared with other work the absolute times follow its load, and so would a
// ratio of two medians. Each pair starts the two programs one right after the other, in
// turn volutrix first and bare first, so that both see nearly the same load: the ratio is
// taken within each pair, and its median over the pairs is the figure. The processor time
// each start used up to its first paint is shown too: it leaves out the time spent waiting
// for a processor, so it moves less with the load. The last line is
//   ratio <first-paint> <memory>
// (medians of the per-pair ratios) for scripts to read.

#include "shell/frmvolutrix.h"
#include "shell/volutrixapplication.h"

#include "startupprocess.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int defaultPairs = 30;
// How long a child stays after its first paint, so that its peak memory includes the
// work the program does right after the window is shown.
constexpr int defaultSettleMs = 300;

// The figures a child reports to its parent are written and read in the C locale: the
// child's QApplication takes the environment's, whose decimal separator may be a comma
// (LANG=fr_FR.UTF-8), while the parent never leaves the C locale.
void report(const QByteArray &line)
{
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
    std::fflush(stdout);
}

// Reports the time of the first paint of the watched window on stdout, and the processor
// time the process has used up to then (from its start, the loading of the libraries
// included); lets the program settle, then quits.
class FirstPaint : public QObject
{
public:
    explicit FirstPaint(int settle) : settleMs(settle) { }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !done) {
            done = true;
            QTimer::singleShot(0, qApp, [this] {
                report(QByteArray::number(SharedClockMs(), 'f', 3) + ' ' + QByteArray::number(ProcessorMs(), 'f', 3)
                       + '\n');
                // exit() rather than quit(): quit() would ask the window to close.
                if (settleMs == 0)
                    QCoreApplication::exit(0);
                else
                    QTimer::singleShot(settleMs, qApp, [] { QCoreApplication::exit(0); });
            });
        }
        return false;
    }
    const int settleMs;
    bool done = false;
};

int runUntilSettled(QApplication &app)
{
    const int status = app.exec();
    // Where the system gives a child's peak memory to the child alone, it tells it.
    if (const double peakKb = OwnPeakKbToReport(); peakKb > 0)
        report(QByteArray::number(peakKb, 'f', 0) + '\n');
    return status;
}

int child(const char *kind, int settleMs, int argc, char **argv)
{
    FirstPaint watcher(settleMs);
    if (std::strcmp(kind, "volutrix") == 0) {
        VolutrixApplication app(argc, argv);
        TfrmVolutrix window;
        window.installEventFilter(&watcher);
        window.show();
        return runUntilSettled(app);
    }
    QApplication app(argc, argv);
    QMainWindow window;
    auto *tabs = new QTabWidget;
    for (const char *title : {"Votre consommation", "Test de Fagerström", "Test de Motivation", "Echelles et conseils"})
        tabs->addTab(new QWidget, QString::fromUtf8(title));
    window.setCentralWidget(tabs);
    window.menuBar()->addMenu(QStringLiteral("&Fichier"))->addAction(QStringLiteral("&Quitter"));
    window.menuBar()->addMenu(QStringLiteral("&Aide"));
    window.statusBar()->showMessage(QStringLiteral("Prêt"));
    window.resize(652, 485);
    window.installEventFilter(&watcher);
    window.show();
    return runUntilSettled(app);
}

struct Sample
{
    double ms;
    double cpuMs;
    double peakKb;
};

Sample runOnce(const std::string &self, const char *kind)
{
    const ChildRun run = RunChild(self, kind);
    const QList<QByteArray> figures = QByteArray::fromStdString(run.firstLine).trimmed().split(' ');
    bool paintedOk = false, cpuOk = false;
    const double paintedAt = figures.size() == 2 ? figures[0].toDouble(&paintedOk) : 0;
    const double cpuMs = figures.size() == 2 ? figures[1].toDouble(&cpuOk) : 0;
    if (!run.ok || !paintedOk || !cpuOk) {
        std::fprintf(stderr, "bench_startup: the %s window did not paint\n", kind);
        std::exit(1);
    }
    return {paintedAt - run.startedAt, cpuMs, run.peakKb};
}

// The quantile q (0 to 1) of the values, interpolated between the two nearest.
double quantile(std::vector<double> v, double q)
{
    std::sort(v.begin(), v.end());
    const double at = q * double(v.size() - 1);
    const auto below = static_cast<size_t>(std::floor(at));
    const size_t above = std::min(below + 1, v.size() - 1);
    return v[below] + (at - double(below)) * (v[above] - v[below]);
}

// "median   q1–q3   min–max" of the values, in the given format.
void printSpread(const std::vector<double> &v, const char *format)
{
    char median[32], q1[32], q3[32], low[32], high[32];
    std::snprintf(median, sizeof median, format, quantile(v, 0.5));
    std::snprintf(q1, sizeof q1, format, quantile(v, 0.25));
    std::snprintf(q3, sizeof q3, format, quantile(v, 0.75));
    std::snprintf(low, sizeof low, format, quantile(v, 0.0));
    std::snprintf(high, sizeof high, format, quantile(v, 1.0));
    char iqr[72], range[72];
    std::snprintf(iqr, sizeof iqr, "%s-%s", q1, q3);
    std::snprintf(range, sizeof range, "%s-%s", low, high);
    std::printf(" %9s %17s %17s", median, iqr, range);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--child") == 0)
        return child(argv[2], argc >= 4 ? std::atoi(argv[3]) : defaultSettleMs, argc, argv);

    const int pairs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : defaultPairs;
    ChooseChildrenPlatform();
    // The program finds its advice file in its working folder: the one it ships with, as
    // on a first start.
    QTemporaryDir folder;
    if (!QFile::copy(QStringLiteral(VOLUTRIX_DEFAULT_ADVICE), folder.filePath(QStringLiteral("Conseils.vlx"))))
        return 1;
    const std::string self = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath().toStdString();
    if (!QDir::setCurrent(folder.path()))
        return 1;

    enum { Volutrix, Bare };
    const char *kinds[2] = {"volutrix", "bare"};
    std::vector<double> ms[2], cpu[2], kb[2], msRatio, cpuRatio, kbRatio;
    runOnce(self, kinds[Bare]); // warm the caches of both before measuring
    runOnce(self, kinds[Volutrix]);
    for (int i = 0; i < pairs; ++i) {
        Sample s[2];
        const int first = i % 2 == 0 ? Volutrix : Bare;
        s[first] = runOnce(self, kinds[first]);
        s[1 - first] = runOnce(self, kinds[1 - first]);
        for (int k = 0; k < 2; ++k) {
            ms[k].push_back(s[k].ms);
            cpu[k].push_back(s[k].cpuMs);
            kb[k].push_back(s[k].peakKb);
        }
        msRatio.push_back(s[Volutrix].ms / s[Bare].ms);
        cpuRatio.push_back(s[Volutrix].cpuMs / s[Bare].cpuMs);
        kbRatio.push_back(s[Volutrix].peakKb / s[Bare].peakKb);
    }

    std::printf("%d pairs, each started one after the other, volutrix first in every other pair%s\n\n", pairs,
                pairs < defaultPairs ? " (too few for a figure to trust)" : "");
    std::printf("%-22s %9s %17s %17s\n", "", "median", "interquartile", "min-max");
    const struct
    {
        const char *label;
        const std::vector<double> &values;
        const char *format;
    } rows[] = {
        {"volutrix, ms", ms[Volutrix], "%.1f"},    {"bare, ms", ms[Bare], "%.1f"},
        {"ratio of first paint", msRatio, "%.2f"}, {"volutrix, CPU ms", cpu[Volutrix], "%.1f"},
        {"bare, CPU ms", cpu[Bare], "%.1f"},       {"ratio of CPU time", cpuRatio, "%.3f"},
        {"volutrix, KiB", kb[Volutrix], "%.0f"},   {"bare, KiB", kb[Bare], "%.0f"},
        {"ratio of peak memory", kbRatio, "%.3f"},
    };
    for (const auto &row : rows) {
        std::printf("%-22s", row.label);
        printSpread(row.values, row.format);
        std::printf("\n");
    }
    std::printf("ratio %.2f %.2f\n", quantile(msRatio, 0.5), quantile(kbRatio, 0.5));
    return 0;
}
