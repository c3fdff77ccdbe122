#include "widgets/printing/livewait.h"

#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// What the waiting thread and the worker share; it lasts as long as either needs it.
struct Shared
{
    std::function<void(std::stop_token)> work;
    std::stop_source stop;
    std::atomic<bool> done {false};
    // The loop that waits, while it waits: the worker tells it that the work is done. The
    // waiting thread forgets it before it goes on, so that a worker ending later (after the
    // application, it may be) touches nothing of the program's.
    std::mutex mutex;
    QEventLoop *loop = nullptr;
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
    // A thread of its own, never waited for: work stuck in a library that cannot be told
    // to stop (Qt's printing asking a print service that does not answer) holds neither
    // the later requests nor the end of the program. The worker touches nothing but what
    // it shares here, so it may end after the application.
    QEventLoop loop;
    shared->loop = &loop;
    std::thread([shared] {
        shared->work(shared->stop.get_token());
        shared->done = true;
        const std::lock_guard lock(shared->mutex);
        if (shared->loop)
            QMetaObject::invokeMethod(shared->loop, &QEventLoop::quit, Qt::QueuedConnection);
    }).detach();

    bool timedOut = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    {
        const BusyCursor busy;
        deadline.start(bound);
        // Quitting the application ends every event loop of the thread, this one included.
        if (!shared->done)
            loop.exec();
    }
    {
        const std::lock_guard lock(shared->mutex);
        shared->loop = nullptr;
    }
    if (shared->done)
        return WaitEnd::Done;
    shared->stop.request_stop();
    return timedOut ? WaitEnd::TimedOut : WaitEnd::Quitting;
}
