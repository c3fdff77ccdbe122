// Start-up benchmark: from process start to the first painted main window, and peak
// memory, for Volutrix and for a bare Qt window of the same shape (four-tab page control,
// menu, status bar), alternately in one run, on the offscreen platform.
//
//   bench_startup [runs]        runs both, 15 times each by default, prints medians
//   bench_startup --child K     one start of kind K (volutrix or bare), used by the above

#include "app/shell/frmvolutrix.h"
#include "app/shell/volutrixapplication.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char **environ;

namespace {

double monotonicMs()
{
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

// Reports the time of the first paint of the watched window on stdout, then quits.
class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !done) {
            done = true;
            QTimer::singleShot(0, qApp, [] {
                std::printf("%.3f\n", monotonicMs());
                std::fflush(stdout);
                QCoreApplication::exit(0); // quit() would ask the window to close
            });
        }
        return false;
    }
    bool done = false;
};

int child(const char *kind, int argc, char **argv)
{
    FirstPaint watcher;
    if (std::strcmp(kind, "volutrix") == 0) {
        VolutrixApplication app(argc, argv);
        TfrmVolutrix window;
        window.installEventFilter(&watcher);
        window.show();
        return app.exec();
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
    return app.exec();
}

struct Sample
{
    double ms;
    long peakKb;
};

Sample runOnce(const char *self, const char *kind)
{
    int out[2];
    if (pipe(out) != 0)
        std::abort();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char *args[] = {const_cast<char *>(self), const_cast<char *>("--child"), const_cast<char *>(kind), nullptr};
    const double start = monotonicMs();
    pid_t pid = 0;
    if (posix_spawn(&pid, self, &actions, nullptr, args, environ) != 0)
        std::abort();
    close(out[1]);
    char buffer[64] = {};
    const ssize_t n = read(out[0], buffer, sizeof buffer - 1);
    close(out[0]);
    int status = 0;
    rusage usage {};
    wait4(pid, &status, 0, &usage);
    posix_spawn_file_actions_destroy(&actions);
    if (n <= 0)
        return {-1, usage.ru_maxrss};
    return {std::atof(buffer) - start, usage.ru_maxrss};
}

template<class T> T median(std::vector<T> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--child") == 0)
        return child(argv[2], argc, argv);

    const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 15;
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The program finds its advice file in its working folder.
    QTemporaryDir folder;
    std::FILE *advice = std::fopen((folder.path() + QStringLiteral("/Conseils.vlx")).toLocal8Bit().constData(), "wb");
    std::fputs("Arr\xEAtez de fumer.\r\n", advice);
    std::fclose(advice);
    char self[4096] = {};
    if (!realpath(argv[0], self))
        return 1;
    if (chdir(folder.path().toLocal8Bit().constData()) != 0)
        return 1;

    std::vector<double> ms[2];
    std::vector<long> kb[2];
    const char *kinds[2] = {"volutrix", "bare"};
    runOnce(self, "bare"); // warm the caches of both before measuring
    runOnce(self, "volutrix");
    for (int i = 0; i < runs; ++i) {
        for (int k = 0; k < 2; ++k) {
            const Sample s = runOnce(self, kinds[k]);
            ms[k].push_back(s.ms);
            kb[k].push_back(s.peakKb);
        }
    }
    std::printf("%-10s %16s %16s\n", "", "first paint (ms)", "peak memory (KiB)");
    for (int k = 0; k < 2; ++k)
        std::printf("%-10s %16.1f %16ld\n", kinds[k], median(ms[k]), median(kb[k]));
    std::printf("ratio      %16.2f %16.2f\n", median(ms[0]) / median(ms[1]),
                double(median(kb[0])) / double(median(kb[1])));
    return 0;
}
