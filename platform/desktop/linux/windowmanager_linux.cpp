// The window manager on Linux. On X11 (Qt's xcb platform) the X server is asked directly,
// on Qt's own connection; on Wayland, where a client neither places its windows nor learns
// their place, and on the offscreen platform, there is nothing to ask.
#include "platform/desktop/windowmanager.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QList>
#include <QThread>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace {

// How long a window manager is given to say what frame it will put around a window.
constexpr int frameAnswerMilliseconds = 250;

xcb_connection_t *x11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

template<class Reply> using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

template<class Reply> ReplyPointer<Reply> owned(Reply *reply)
{
    return ReplyPointer<Reply>(reply, &std::free);
}

xcb_atom_t atomNamed(xcb_connection_t *connection, const char *name)
{
    const auto reply = owned(xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(qstrlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

xcb_window_t rootWindow(xcb_connection_t *connection)
{
    const xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    return screens.rem > 0 ? screens.data->root : xcb_window_t(XCB_WINDOW_NONE);
}

// The 32-bit values of a window's property of the given type; empty when it has none.
QList<quint32> cardinals(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    const auto reply = owned(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, type, 0, 1024), nullptr));
    QList<quint32> values;
    if (!reply || reply->type != type || reply->format != 32)
        return values;
    const auto *data = static_cast<const quint32 *>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i)
        values << data[i];
    return values;
}

// The X window of a created top-level widget, without creating one.
xcb_window_t windowOf(const QWidget &widget)
{
    return widget.isWindow() ? static_cast<xcb_window_t>(widget.internalWinId()) : xcb_window_t(XCB_WINDOW_NONE);
}

// Qt's coordinates are the server's divided by the window's scale factor.
qreal scaleOf(const QWidget &widget)
{
    const QWindow *handle = widget.windowHandle();
    return handle ? handle->devicePixelRatio() : 1.0;
}

} // namespace

bool WindowManagerRuns()
{
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return true;
    // The manager names a window of its own on the root window, and that window names itself:
    // a name left behind by a manager that has ended leads nowhere.
    const xcb_atom_t check = atomNamed(connection, "_NET_SUPPORTING_WM_CHECK");
    const QList<quint32> named = cardinals(connection, rootWindow(connection), check, XCB_ATOM_WINDOW);
    if (named.isEmpty())
        return false;
    const QList<quint32> itself = cardinals(connection, named.first(), check, XCB_ATOM_WINDOW);
    return !itself.isEmpty() && itself.first() == named.first();
}

void TakePositionFromTheServer(QWidget &window)
{
    xcb_connection_t *connection = x11Connection();
    const xcb_window_t id = windowOf(window);
    QWindow *handle = window.windowHandle();
    if (!connection || id == XCB_WINDOW_NONE || !handle)
        return;
    const auto reply = owned(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, id, rootWindow(connection), 0, 0), nullptr));
    if (!reply)
        return;
    const qreal scale = scaleOf(window);
    const QPoint onTheServer(qRound(reply->dst_x / scale), qRound(reply->dst_y / scale));
    // Qt has no way to be told but to ask for the move: to where the window already is, which
    // the window manager grants without moving anything.
    if (handle->position() != onTheServer)
        handle->setPosition(onTheServer);
}

std::optional<QMargins> FrameToCome(QWidget &window)
{
    xcb_connection_t *connection = x11Connection();
    const xcb_window_t id = windowOf(window);
    if (!connection || id == XCB_WINDOW_NONE)
        return std::nullopt;
    const xcb_window_t root = rootWindow(connection);
    const xcb_atom_t request = atomNamed(connection, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = atomNamed(connection, "_NET_FRAME_EXTENTS");
    if (!cardinals(connection, root, atomNamed(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM).contains(request))
        return std::nullopt;

    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connection);

    // The manager answers by setting the property on the window: left, right, top, bottom.
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const QList<quint32> frame = cardinals(connection, id, extents, XCB_ATOM_CARDINAL);
        if (frame.size() == 4) {
            const qreal scale = scaleOf(window);
            const auto logical = [scale](quint32 pixels) { return qRound(pixels / scale); };
            return QMargins(logical(frame[0]), logical(frame[2]), logical(frame[1]), logical(frame[3]));
        }
        if (waited.elapsed() >= frameAnswerMilliseconds)
            return std::nullopt;
        QThread::msleep(2);
    }
}

bool KeyboardMoveOffered()
{
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return false;
    // A window manager that has ended may leave its list on the root window: the list
    // counts only while the manager it names runs.
    if (!WindowManagerRuns())
        return false;
    const xcb_atom_t moveResize = atomNamed(connection, "_NET_WM_MOVERESIZE");
    return cardinals(connection, rootWindow(connection), atomNamed(connection, "_NET_SUPPORTED"), XCB_ATOM_ATOM)
        .contains(moveResize);
}

bool StartKeyboardMove(QWidget &window)
{
    xcb_connection_t *connection = x11Connection();
    const xcb_window_t id = windowOf(window);
    if (!connection || id == XCB_WINDOW_NONE || !KeyboardMoveOffered())
        return false;
    const xcb_window_t root = rootWindow(connection);
    const xcb_atom_t moveResize = atomNamed(connection, "_NET_WM_MOVERESIZE");
    constexpr quint32 moveByKeyboard = 10; // _NET_WM_MOVERESIZE_MOVE_KEYBOARD
    constexpr quint32 sourceApplication = 1;
    xcb_client_message_event_t message = {};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = moveResize;
    message.data.data32[2] = moveByKeyboard;
    message.data.data32[4] = sourceApplication;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&message));
    xcb_flush(connection);
    return true;
}
