#include "app/PlatformChoice.h"

#include <QtGlobal>

namespace PlatformChoice {

QByteArray platformFor(const QByteArray& chosen, const QByteArray& display, const QByteArray& waylandDisplay)
{
    // the user's choice stands; without an X server Qt finds Wayland by itself
    if (!chosen.isEmpty() || display.isEmpty())
        return {};
    // An X server is offered (in a Wayland session, XWayland): run on it. Only there can a window
    // be put where it belongs (the help window at its fixed place, the dialogs centred over the
    // main window), a dialog ask for its title-bar buttons, and macro playback move the pointer;
    // Qt itself would take Wayland in a Wayland session. When that X server cannot be reached,
    // Wayland is the fallback, with the dialogs kept as transients of the main window.
    return waylandDisplay.isEmpty() ? QByteArrayLiteral("xcb") : QByteArrayLiteral("xcb;wayland");
}

void apply()
{
    const QByteArray platform
        = platformFor(qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY"));
    if (!platform.isEmpty())
        qputenv("QT_QPA_PLATFORM", platform);
}

} // namespace PlatformChoice
