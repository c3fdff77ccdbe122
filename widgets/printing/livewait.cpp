#include "widgets/printing/livewait.h"

#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <atomic>
#include <memory>
#include <thread>

namespace {

// What the waiting thread and the worker share; it lasts as long as either needs it.
struct Shared
{
    std::function<void(std::stop_token)> work;
    std::stop_source stop;
    std::atomic<bool> done {false};
};

struct BusyCursor
{
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::BusyCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

// How often the waiting thread looks whether the work is done.
constexpr std::chrono::milliseconds LookEvery {10};

} // namespace

WaitEnd RunKeepingWindowLive(std::function<void(std::stop_token)> work, std::chrono::milliseconds bound)
{
    auto shared = std::make_shared<Shared>();
    shared->work = std::move(work);
    // A thread of its own, never waited for: work stuck in a library that cannot be told
    // to stop (Qt's printing asking a print service that does not answer) holds neither
    // the later requests nor the end of the program. The worker touches nothing but what
    // it shares here, so it may end after the application.
    std::thread([shared] {
        shared->work(shared->stop.get_token());
        shared->done = true;
    }).detach();

    QEventLoop loop;
    bool timedOut = false;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        loop.quit();
    });
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (shared->done)
            loop.quit();
    });
    {
        const BusyCursor busy;
        deadline.start(bound);
        look.start(LookEvery);
        // Quitting the application ends every event loop of the thread, this one included.
        if (!shared->done)
            loop.exec();
    }
    if (shared->done)
        return WaitEnd::Done;
    shared->stop.request_stop();
    return timedOut ? WaitEnd::TimedOut : WaitEnd::Quitting;
}
