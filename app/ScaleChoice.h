// The scale the program's windows are drawn at: the desktop's, unless the main window would not
// fit the screen at it.
#pragma once

#include <QByteArray>
#include <QMargins>
#include <QSize>

namespace ScaleChoice {

// The main window's outer size at scale 1 without the window manager's frame: the client area
// and the menu bar.
inline constexpr QSize MainWindowAtOne{792, 554 + 20};
// The frame a window manager puts around it at scale 1, a generous guess (frames grow with the
// desktop's scale).
inline constexpr QMargins FrameAtOne{4, 30, 4, 4};

// True when a window of logical size window, with a frame of frame logical pixels, fits a screen
// of screenDevice device pixels at the scale factor.
bool fits(double factor, QSize window, QMargins frame, QSize screenDevice);

// The factor to draw at: desktopFactor where the framed window fits the screen, else the largest
// quarter step below it that fits, else 1.
double choose(double desktopFactor, QSize screenDevice, QSize window = MainWindowAtOne,
              QMargins frame = FrameAtOne);

// The desktop's dots per inch for Qt on X: "Xft.dpi" of the server's resource string
// (RESOURCE_MANAGER); 0 when it names none or names it badly.
int xftDpi(const QByteArray& resources);

// The factor Qt takes from the environment and the X server's settings: the screen's dpi over 96
// (unless high-dpi scaling is switched off), times QT_SCALE_FACTOR. 0 when the user has fixed the
// scale per screen (QT_SCREEN_SCALE_FACTORS, QT_USE_PHYSICAL_DPI): that choice is left alone.
double desktopFactor(int dpi, const QByteArray& scaleFactor, const QByteArray& enableHighDpi,
                     const QByteArray& screenFactors, const QByteArray& physicalDpi);

// The value of QT_SCALE_FACTOR that makes Qt draw at chosen where it would draw at desktop, the
// screen's own factor being desktop / scaleFactor (QT_SCALE_FACTOR as given, 1 when unset).
double scaleFactorSetting(double chosen, double desktop, double scaleFactor);

// Before the application object is made, on X: reads the screen's size and dpi from the server
// and, where the desktop's factor would not let the main window fit, sets QT_SCALE_FACTOR so
// that Qt draws at choose()'s factor. Nothing elsewhere, or when the server cannot be reached.
void apply();

} // namespace ScaleChoice
