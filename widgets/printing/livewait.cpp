#include "widgets/printing/livewait.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>
#include <atomic>
#include <memory>

namespace {

// What the waiting thread and the worker share; it lasts as long as either needs it.
struct Shared
{
    std::function<void(std::stop_token)> work;
    std::stop_source stop;
    std::atomic<bool> done {false};
    QPointer<QEventLoop> loop; // read and written on the waiting thread only
};

struct BusyCursor
{
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::BusyCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace

WaitEnd RunKeepingWindowLive(std::function<void(std::stop_token)> work, std::chrono::milliseconds bound)
{
    auto shared = std::make_shared<Shared>();
    shared->work = std::move(work);
    QEventLoop loop;
    shared->loop = &loop;
    bool timedOut = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    // The worker tells the waiting thread through its event queue; the loop may be gone by
    // then.
    QThreadPool::globalInstance()->start([shared] {
        shared->work(shared->stop.get_token());
        shared->done = true;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [shared] {
                if (shared->loop)
                    shared->loop->quit();
            },
            Qt::QueuedConnection);
    });
    {
        const BusyCursor busy;
        timer.start(bound);
        // Quitting the application ends every event loop of the thread, this one included.
        if (!shared->done)
            loop.exec();
    }
    shared->loop = nullptr;
    if (shared->done)
        return WaitEnd::Done;
    shared->stop.request_stop();
    return timedOut ? WaitEnd::TimedOut : WaitEnd::Quitting;
}
