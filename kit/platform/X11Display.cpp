#include "kit/platform/X11Display.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace X11Display {

namespace {

xcb_connection_t* connection()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return nullptr;
    auto* x11 = app->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

} // namespace

std::uint32_t atom(xcb_connection_t* c, const char* name)
{
    xcb_intern_atom_reply_t* reply
        = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return result;
}

QMargins frameExtents(const QWidget& window)
{
    xcb_connection_t* c = connection();
    if (!c || !window.testAttribute(Qt::WA_WState_Created))
        return {};
    const auto id = static_cast<xcb_window_t>(window.internalWinId());
    const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
    if (!id || extents == XCB_ATOM_NONE)
        return {};
    QMargins result;
    xcb_get_property_reply_t* reply
        = xcb_get_property_reply(c, xcb_get_property(c, 0, id, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr);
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
    xcb_translate_coordinates_reply_t* at
        = xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, root, 0, 0), nullptr);
    if (!at)
        return {};
    const QRect client(QPoint(at->dst_x, at->dst_y), size);
    std::free(at);
    return client.marginsAdded(frameExtents(window));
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
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t hints = atom(c, "_MOTIF_WM_HINTS");
    if (hints == XCB_ATOM_NONE)
        return;
    // flags: functions and decorations given; functions: move only; decorations: border, title
    enum : std::uint32_t { Functions = 1, Decorations = 2, FuncMove = 4, DecorBorder = 2, DecorTitle = 8 };
    const std::uint32_t value[5] = {Functions | Decorations, FuncMove, DecorBorder | DecorTitle, 0, 0};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, hints, hints, 32, 5, value);
    xcb_flush(c);
}

} // namespace X11Display
