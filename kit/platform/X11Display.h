// What the program asks of an X server directly, where Qt has no call for it.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include <QByteArray>
#include <QMargins>
#include <QRect>

class QWidget;
struct xcb_connection_t;

namespace X11Display {

// The screen named in DISPLAY as the server describes it, read on a connection of its own before
// the application object exists: its size in device pixels and the server's resource string
// (RESOURCE_MANAGER of the first screen, where Qt reads Xft.dpi). Empty when no server answers.
struct ServerScreen {
    QSize size;
    QByteArray resources;
};
ServerScreen screenBeforeApplication();

// The application's own connection to its X server; null when it runs on no X server.
xcb_connection_t* connection();

// The atom named name on connection c; 0 (None) when the server gives no answer.
std::uint32_t atom(xcb_connection_t* c, const char* name);

// True when the application runs on an X server.
bool isActive();

// The server's pixmap formats as (depth, bits per pixel) pairs, and the root window's depth;
// empty and 0 when not on X.
std::vector<std::pair<int, int>> pixmapFormats();
int rootDepth();

// The window's frame as the X server has it now: its place on the screen with the window
// manager's frame around it (_NET_FRAME_EXTENTS), and those extents. Qt's own copy can lag
// behind while the window manager is still placing the window. Empty/null when not on X or
// the window has no native window yet.
QRect frameGeometry(const QWidget& window);
QMargins frameExtents(const QWidget& window);

// Asks the window manager to make the window the active one, as a task bar asks it (source
// indication 2): window managers that refuse a program's own request while another of its
// windows has just been clicked (KWin) follow this one. Nothing when not on X or not shown.
void askToActivate(QWidget& window);

// Asks the window manager to leave the window out of the task bar and the pager (it stands for
// no task of its own: it belongs to the window it is transient for). Nothing when not on X.
void askToStayOutOfTaskbar(QWidget& window);

// The frame the window manager will put around the window, asked for before the window is
// first shown (_NET_REQUEST_FRAME_EXTENTS), waiting at most timeoutMs for the answer. Null when
// not on X, when no window manager runs or when it does not answer.
QMargins requestFrameExtents(QWidget& window, int timeoutMs = 250);

// Asks the window manager for a border and a title bar with no buttons, the window movable
// but not resizable, minimisable, maximisable or closable from the frame. Nothing when not on X.
void askForTitleBarWithoutButtons(QWidget& window);

} // namespace X11Display
