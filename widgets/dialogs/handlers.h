#pragma once
// How the program's event handlers meet errors: an error a handler raises ends that
// handler and is shown in the error box.

#include <QObject>

#include <functional>

// Runs one event handler. An error it raises ends it there and is shown in the error box;
// what the handler did before stays done. Every handler is entered through here, since an
// exception must not travel through Qt's own frames.
void RunHandler(const std::function<void()> &handler);

// Runs `handler` through RunHandler each time `sender` emits `signal`, as long as `context`
// lives. The handler takes none of the signal's arguments.
template<class Sender, class Signal>
QMetaObject::Connection OnSignal(const Sender *sender, Signal signal, const QObject *context,
                                 std::function<void()> handler)
{
    return QObject::connect(sender, signal, context, [handler = std::move(handler)] { RunHandler(handler); });
}

// Shows the error box for the current exception (call from a catch block).
void ReportCurrentError();
