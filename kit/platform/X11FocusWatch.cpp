/*
 * Watches the native events of the application and calls back with the top-level window that an X
 * focus-in event names. The constructor registers the filter only when the program runs on X and
 * the application object exists; m_installed remembers this, so the destructor removes just what
 * was added. Events are observed, not consumed.
 */
#include "kit/platform/X11FocusWatch.h"

#include "kit/platform/X11Display.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>

X11FocusWatch::X11FocusWatch(std::function<void(QWindow*)> focusedIn)
    : m_focusedIn(std::move(focusedIn))
{
    if (X11Display::isActive() && QCoreApplication::instance()) {
        QCoreApplication::instance()->installNativeEventFilter(this);
        m_installed = true;
    }
}

X11FocusWatch::~X11FocusWatch()
{
    if (m_installed && QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool X11FocusWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t" || !message)
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks an event sent by a client rather than by the server itself, so it is
    // masked off before the comparison.
    if ((event->response_type & 0x7f) != XCB_FOCUS_IN)
        return false;
    const auto* focus = reinterpret_cast<const xcb_focus_in_event_t*>(event);
    // the focus moving inside a window, or to the pointer's window, is no new focus
    if (focus->detail == XCB_NOTIFY_DETAIL_INFERIOR || focus->detail == XCB_NOTIFY_DETAIL_POINTER
        || focus->detail == XCB_NOTIFY_DETAIL_POINTER_ROOT || focus->detail == XCB_NOTIFY_DETAIL_NONE)
        return false;
    // handle() is tested first because winId() would create a native window for one that has none
    // yet.
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->handle() && window->winId() == focus->event) {
            if (m_focusedIn)
                m_focusedIn(window);
            break;
        }
    return false; // Qt handles it as ever
}
