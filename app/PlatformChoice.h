// Which Qt platform the program runs on when the user has not chosen one.
#pragma once

#include <QByteArray>

namespace PlatformChoice {

// The value for QT_QPA_PLATFORM given the environment's QT_QPA_PLATFORM, DISPLAY and
// WAYLAND_DISPLAY; empty to leave Qt's own choice.
QByteArray platformFor(const QByteArray& chosen, const QByteArray& display, const QByteArray& waylandDisplay);

// Sets QT_QPA_PLATFORM from the process environment as platformFor says; before the application
// object is made.
void apply();

} // namespace PlatformChoice
