// How long the print dialog takes to come: from "OK" in the name prompt of "&Imprimer" to
// the print dialog shown, through a CUPS scheduler of the bench's own (root only), with
//   1 queue, 50 queues, and 1 queue whose printer does not answer (its device an IPP
//   address that takes connections and never answers);
// and, with a print service that does not answer at all, from "OK" to the error box.
// Each case is timed for the first print of a run (the current printer not yet made) and
// for the prints after it, in the real window on the offscreen platform, the real name
// prompt answered with Enter and the real print dialog closed as soon as it shows. Both the
// wall-clock time and the program's processor time are given: on a machine shared with
// other work the wall clock also counts the waits for a processor, the scheduler's included.
//
//   bench_printdialog [prints per case]     (10 by default)

#include "ui_consumptionpage.h"
#include "ui_fagerstrompage.h"
#include "ui_followuppage.h"
#include "ui_frmVolutrix.h"
#include "ui_motivationpage.h"

#include "shell/frmvolutrix.h"
#include "shell/volutrixapplication.h"

#include "widgets/dialogs/dialogs.h"
#include "widgets/dialogs/dialogscript.h"
#include "widgets/printing/printing.h"

#include "core/product/version.h"

#include "tests/support/cupsscheduler.h"
#include "tests/support/silentprintservice.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

QtMessageHandler previousHandler = nullptr;

void withoutPlatformChatter(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    previousHandler(type, context, message);
}

// Nanoseconds of processor time the process has used.
qint64 processorNs()
{
    timespec used {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return qint64(used.tv_sec) * 1000000000 + used.tv_nsec;
}

// The moment a print dialog is shown; the dialog is then closed at once.
class PrintDialogWatch : public QObject
{
public:
    QElapsedTimer clock;
    qint64 shownAt = -1;
    qint64 shownAtProcessor = -1;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && shownAt < 0)
            if (auto *dialog = qobject_cast<QDialog *>(watched);
                dialog && dialog->objectName() == QStringLiteral("PrintDialog1")) {
                shownAt = clock.nsecsElapsed();
                shownAtProcessor = processorNs();
                QTimer::singleShot(0, dialog, &QDialog::reject);
            }
        return false;
    }
};

// Runs `answer` on the name prompt as soon as it shows.
void whenPromptOpens(std::function<void(QWidget *)> answer)
{
    auto *timer = new QTimer;
    timer->setInterval(1);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer = std::move(answer)] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || !modal->findChild<QLineEdit *>())
            return;
        timer->stop();
        timer->deleteLater();
        answer(modal);
    });
    timer->start();
}

struct Time
{
    double wall = 0; // ms
    double processor = 0; // ms
};

// One print from the menu: the time from "OK" in the name prompt to the print dialog
// shown, or to the end of the command when it shows an error instead (`error` then holds
// its text).
Time timeOnePrint(TfrmVolutrix &window, PrintDialogWatch &watch, QString &error)
{
    qint64 okAt = 0;
    qint64 okAtProcessor = 0;
    watch.shownAt = -1;
    whenPromptOpens([&](QWidget *prompt) {
        QLineEdit *name = prompt->findChild<QLineEdit *>();
        name->setText(QStringLiteral("DUPONT Jean"));
        okAt = watch.clock.nsecsElapsed();
        okAtProcessor = processorNs();
        QTest::keyClick(name, Qt::Key_Return);
    });
    dialogScript().shown.clear();
    window.ui()->Imprimer1->trigger();
    const qint64 endedAt = watch.clock.nsecsElapsed();
    const qint64 endedAtProcessor = processorNs();
    error.clear();
    for (const ShownDialog &shown : std::as_const(dialogScript().shown))
        if (shown.caption == QString::fromUtf16(ApplicationTitle))
            error = shown.text;
    const bool shown = watch.shownAt >= 0;
    return Time {double((shown ? watch.shownAt : endedAt) - okAt) / 1e6,
                 double((shown ? watch.shownAtProcessor : endedAtProcessor) - okAtProcessor) / 1e6};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Times `prints` first prints of a run and `prints` prints after one, and prints a line.
// False when the print did not end as `expected`: the print dialog, or an error box.
enum class Expected { Dialog, ErrorBox };
bool timeCase(const char *what, TfrmVolutrix &window, PrintDialogWatch &watch, int prints, Expected expected)
{
    std::vector<double> first;
    std::vector<double> again;
    std::vector<double> firstProcessor;
    std::vector<double> againProcessor;
    QString error;
    for (int i = 0; i < prints; ++i) {
        for (const bool isFirst : {true, false}) {
            if (isFirst)
                ForgetCurrentPrinter();
            const Time time = timeOnePrint(window, watch, error);
            (isFirst ? first : again).push_back(time.wall);
            (isFirst ? firstProcessor : againProcessor).push_back(time.processor);
            if ((expected == Expected::ErrorBox) != !error.isEmpty()) {
                std::fprintf(stderr, "%s: %s\n", what,
                             error.isEmpty() ? "no error box" : qPrintable(QStringLiteral("error box: ") + error));
                return false;
            }
        }
    }
    std::printf("%-48s first print %7.1f ms (processor %6.1f), next prints %7.1f ms (processor %6.1f)%s%s\n", what,
                median(first), median(firstProcessor), median(again), median(againProcessor),
                error.isEmpty() ? "" : ", error box: ", qPrintable(error));
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    previousHandler = qInstallMessageHandler(withoutPlatformChatter);
    const int prints = argc > 1 && QByteArray(argv[1]).toInt() > 0 ? QByteArray(argv[1]).toInt() : 10;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!CupsScheduler::mayStart()) {
        std::fprintf(stderr, "bench_printdialog starts a CUPS scheduler of its own, which needs root\n");
        return 2;
    }
    CupsScheduler scheduler;
    scheduler.setUpEnvironment();
    const QString why = scheduler.start();
    const QString added = why.isEmpty() ? scheduler.addQueue(QStringLiteral("Volutrix_01"), true) : why;
    if (!added.isEmpty()) {
        std::fprintf(stderr, "the CUPS scheduler: %s\n", qPrintable(added));
        return 2;
    }

    VolutrixApplication app(argc, argv);
    QTemporaryDir folder;
    QDir::setCurrent(folder.path());
    dialogScript().errorBoxesAnswered = true;
    PrintDialogWatch watch;
    watch.clock.start();
    app.installEventFilter(&watch);
    SilentPrintService silent;

    int status = 0;
    {
        TfrmVolutrix window;
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            return 1;
        std::printf("%d prints per case; medians of the times from \"OK\" in the name prompt to the print dialog "
                    "shown\n",
                    prints);
        if (!timeCase("1 queue", window, watch, prints, Expected::Dialog))
            status = 1;
        for (int i = 2; i <= 50; ++i)
            scheduler.addQueue(QStringLiteral("Volutrix_%1").arg(i, 2, 10, QLatin1Char('0')), false);
        if (!timeCase("50 queues", window, watch, prints, Expected::Dialog))
            status = 1;
        for (int i = 1; i <= 50; ++i)
            scheduler.removeQueue(QStringLiteral("Volutrix_%1").arg(i, 2, 10, QLatin1Char('0')));
        scheduler.addQueue(QStringLiteral("Volutrix_Silent"), true,
                           QStringLiteral("ipp://") + QString::fromLatin1(silent.address())
                               + QStringLiteral("/ipp/print"));
        if (!timeCase("1 queue whose printer does not answer", window, watch, prints, Expected::Dialog))
            status = 1;
        cupsSetServer(silent.address().constData());
        if (!timeCase("a print service that does not answer: error box", window, watch, std::min(prints, 3),
                      Expected::ErrorBox))
            status = 1;
        dialogScript().answers = {DialogButton::Oui};
        window.close();
    }
    ForgetCurrentPrinter();
    scheduler.stop();
    return status;
}
