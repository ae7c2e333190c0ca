/*
 * Asks the X server and the window manager for what Qt does not offer here: frame sizes, screen
 * data and requests about a window. Most calls borrow Qt's connection and return an empty result
 * or do nothing when there is none, as on Wayland; the query made before the application exists
 * opens and closes its own. Replies are allocated by xcb and freed here. Requests to the window
 * manager are only wishes, which it may ignore.
 */
#include "kit/platform/X11Display.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <algorithm>

namespace X11Display {

xcb_connection_t* connection()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return nullptr;
    // The interface is null when Qt runs on another platform, and this is how the other functions
    // learn that X11 is absent. The connection belongs to Qt and must not be closed by a caller.
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

namespace {

xcb_window_t rootOf(xcb_connection_t* c, xcb_window_t id)
{
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
    // A window that is already gone gives no reply, and the result is then XCB_WINDOW_NONE.
    const xcb_window_t root = geometry ? geometry->root : xcb_window_t(XCB_WINDOW_NONE);
    std::free(geometry);
    return root;
}

// The atoms of a window's ATOM-list property.
std::vector<xcb_atom_t> atomList(xcb_connection_t* c, xcb_window_t id, xcb_atom_t property)
{
    std::vector<xcb_atom_t> atoms;
    xcb_get_property_reply_t* reply
        = xcb_get_property_reply(c, xcb_get_property(c, 0, id, property, XCB_ATOM_ATOM, 0, 1024), nullptr);
    if (reply && reply->format == 32) {
        const auto* v = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        // The length is in bytes and an atom takes 4, so 12 bytes make three atoms. A property of
        // another type has no value in the reply and gives an empty list.
        atoms.assign(v, v + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return atoms;
}

bool contains(const std::vector<xcb_atom_t>& atoms, xcb_atom_t a)
{
    // An atom that could not be interned is 0; it is never counted as found, whatever the list
    // holds.
    return a != XCB_ATOM_NONE && std::find(atoms.begin(), atoms.end(), a) != atoms.end();
}

bool isMapped(xcb_connection_t* c, xcb_window_t id)
{
    xcb_get_window_attributes_reply_t* attributes
        = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr);
    // A mapped window inside an unmapped parent is "unviewable" to the server and counts as mapped
    // here.
    const bool mapped = attributes && attributes->map_state != XCB_MAP_STATE_UNMAPPED;
    std::free(attributes);
    return mapped;
}

// An EWMH request about window id, sent to the root window for the window manager.
void sendToWindowManager(xcb_connection_t* c, xcb_window_t root, xcb_window_t id, xcb_atom_t type,
                         std::uint32_t d0 = 0, std::uint32_t d1 = 0, std::uint32_t d2 = 0)
{
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = id;
    event.type = type;
    event.data.data32[0] = d0;
    event.data.data32[1] = d1;
    event.data.data32[2] = d2;
    // These two masks address the client that manages the root window's children, which is the
    // window manager. The event is only queued, so the caller has to flush.
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
}

} // namespace

std::uint32_t atom(xcb_connection_t* c, const char* name)
{
    // The 0 asks the server to create a name it does not know yet, so XCB_ATOM_NONE comes back
    // only when the request fails.
    xcb_intern_atom_reply_t* reply
        = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

QMargins frameExtents(const QWidget& window)
{
    xcb_connection_t* c = connection();
    // A window without a native counterpart has no frame to ask about; the test also keeps this
    // query from creating one.
    if (!c || !window.testAttribute(Qt::WA_WState_Created))
        return {};
    const auto id = static_cast<xcb_window_t>(window.internalWinId());
    const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    if (!id || extents == XCB_ATOM_NONE)
        return {};
    QMargins result;
    xcb_get_property_reply_t* reply
        = xcb_get_property_reply(c, xcb_get_property(c, 0, id, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
    // Exactly four 32-bit numbers are accepted, 16 bytes, so the reads below stay inside the
    // reply. The values 1, 1, 24, 1 mean a title bar of 24 and become margins of left 1, top 24,
    // right 1, bottom 1.
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        const auto* v = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        // left, right, top, bottom
        result = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
    }
    std::free(reply);
    return result;
}

QRect frameGeometry(const QWidget& window)
{
    xcb_connection_t* c = connection();
    if (!c || !window.testAttribute(Qt::WA_WState_Created))
        return {};
    const auto id = static_cast<xcb_window_t>(window.internalWinId());
    if (!id)
        return {};
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
    if (!geometry)
        return {};
    const xcb_window_t root = geometry->root;
    const QSize size(geometry->width, geometry->height);
    std::free(geometry);
    // The geometry's own position is relative to the parent, which may be the window manager's
    // frame; translating the point 0,0 to the root gives the place on the screen.
    xcb_translate_coordinates_reply_t* at
        = xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, root, 0, 0), nullptr);
    if (!at)
        return {};
    const QRect client(QPoint(at->dst_x, at->dst_y), size);
    std::free(at);
    // A client area at 100,80 of 400 x 300 with margins of left 1, top 24, right 1, bottom 1
    // becomes 99,56 and 402 x 325, in the server's pixels.
    return client.marginsAdded(frameExtents(window));
}

ServerScreen screenBeforeApplication()
{
    ServerScreen result;
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    if (!c || xcb_connection_has_error(c)) {
        // A failed connection is still an object that has to be released, so it is disconnected
        // before the empty result is returned.
        if (c)
            xcb_disconnect(c);
        return result;
    }
    const xcb_setup_t* setup = xcb_get_setup(c);
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
    for (; it.rem > 0 && screenNumber > 0; --screenNumber)
        xcb_screen_next(&it);
    if (it.rem > 0) {
        result.size = QSize(it.data->width_in_pixels, it.data->height_in_pixels);
        // The size comes from the screen named in DISPLAY, but the resource string from the first
        // screen's root, where X keeps the one shared by all screens. The bytes are copied, as the
        // reply is freed right after.
        const xcb_window_t root = xcb_setup_roots_iterator(setup).data->root;
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            c, xcb_get_property(c, 0, root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 1 << 16), nullptr);
        if (reply && reply->format == 8)
            result.resources = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                                          xcb_get_property_value_length(reply));
        std::free(reply);
    }
    xcb_disconnect(c);
    return result;
}

bool isActive()
{
    return connection() != nullptr;
}

std::vector<std::pair<int, int>> pixmapFormats()
{
    std::vector<std::pair<int, int>> formats;
    xcb_connection_t* c = connection();
    if (!c)
        return formats;
    const xcb_setup_t* setup = xcb_get_setup(c);
    // The formats lie in the setup data received when the connection was opened, so no request is
    // sent and nothing is freed. A pair such as 24 and 32 means depth 24 stored in 32 bits per
    // pixel.
    const xcb_format_t* f = xcb_setup_pixmap_formats(setup);
    for (int i = 0, n = xcb_setup_pixmap_formats_length(setup); i < n; ++i)
        formats.emplace_back(f[i].depth, f[i].bits_per_pixel);
    return formats;
}

int rootDepth()
{
    xcb_connection_t* c = connection();
    if (!c)
        return 0;
    // the screen named in DISPLAY, as Qt opened it
    int screen = 0;
    char* host = nullptr;
    int display = 0;
    // A return of 0 means that DISPLAY could not be parsed; the first screen is then taken.
    if (xcb_parse_display(nullptr, &host, &display, &screen) == 0)
        screen = 0;
    std::free(host);
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (; it.rem > 0 && screen > 0; --screen)
        xcb_screen_next(&it);
    return it.rem > 0 ? it.data->root_depth : 0;
}

void askForTitleBarWithoutButtons(QWidget& window)
{
    xcb_connection_t* c = connection();
    if (!c)
        return;
    // winId() creates the native window if need be, so the hint can be in place before the window
    // is first shown.
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t hints = atom(c, "_MOTIF_WM_HINTS");
    if (hints == XCB_ATOM_NONE)
        return;
    // flags: functions and decorations given; functions: move only; decorations: border, title
    enum : std::uint32_t { Functions = 1, Decorations = 2, FuncMove = 4, DecorBorder = 2, DecorTitle = 8 };
    // The words are flags 3, functions 4 and decorations 10; the last two, input mode and status,
    // stay 0 because no flag announces them.
    const std::uint32_t value[5] = {Functions | Decorations, FuncMove, DecorBorder | DecorTitle, 0, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, hints, hints, 32, 5, value);
    xcb_flush(c);
}

void askToActivate(QWidget& window)
{
    xcb_connection_t* c = connection();
    if (!c || !window.testAttribute(Qt::WA_WState_Created))
        return;
    const auto id = static_cast<xcb_window_t>(window.internalWinId());
    const xcb_atom_t active = atom(c, "_NET_ACTIVE_WINDOW");
    // An unmapped window is left alone, as there is nothing on the screen to activate.
    if (!id || active == XCB_ATOM_NONE || !isMapped(c, id))
        return;
    // The source is given as a pager, which window managers commonly treat as the user's own wish,
    // while a request from an ordinary application may be held back.
    sendToWindowManager(c, rootOf(c, id), id, active, 2 /* pager */, XCB_CURRENT_TIME, 0);
    xcb_flush(c);
}

void askToStayOutOfTaskbar(QWidget& window)
{
    xcb_connection_t* c = connection();
    if (!c)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t state = atom(c, "_NET_WM_STATE");
    const xcb_atom_t wanted[] = {atom(c, "_NET_WM_STATE_SKIP_TASKBAR"), atom(c, "_NET_WM_STATE_SKIP_PAGER")};
    if (state == XCB_ATOM_NONE)
        return;
    if (isMapped(c, id)) {
        // a mapped window's state belongs to the window manager: ask it
        const xcb_window_t root = rootOf(c, id);
        for (const xcb_atom_t a : wanted)
            if (a != XCB_ATOM_NONE)
                sendToWindowManager(c, root, id, state, 1 /* add */, a);
    } else {
        // before mapping the window's own property is the request; Qt keeps states it does not set
        std::vector<xcb_atom_t> atoms = atomList(c, id, state);
        // The atoms already there are kept, because the property is replaced as a whole; the test
        // for duplicates lets this be called again without the list growing.
        for (const xcb_atom_t a : wanted)
            if (a != XCB_ATOM_NONE && !contains(atoms, a))
                atoms.push_back(a);
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32, std::uint32_t(atoms.size()),
                            atoms.data());
    }
    xcb_flush(c);
}

QMargins requestFrameExtents(QWidget& window, int timeoutMs)
{
    xcb_connection_t* c = connection();
    if (!c)
        return {};
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_window_t root = rootOf(c, id);
    const xcb_atom_t request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    // only a running window manager that says it answers is asked: nobody else would
    if (root == XCB_WINDOW_NONE || !contains(atomList(c, root, atom(c, "_NET_SUPPORTED")), request))
        return {};
    QMargins extents = frameExtents(window);
    // Extents already known are returned without asking or waiting.
    if (!extents.isNull())
        return extents;
    sendToWindowManager(c, root, id, request);
    xcb_flush(c);
    // the answer is a property on our window; Qt's event loop is not running here, so look for it
    const QDeadlineTimer deadline(timeoutMs);
    // Blocks the calling thread in steps of 5 ms, each with a new query to the server. Margins
    // that are all zero look the same as no answer, so they wait out the full time and are
    // returned as they are.
    while (extents.isNull() && !deadline.hasExpired()) {
        QThread::msleep(5);
        extents = frameExtents(window);
    }
    return extents;
}

} // namespace X11Display
