/*
 * Works out the factor Qt would draw at from the X resources and the environment, lowers it if the
 * framed main window would overflow the screen, and writes the correction to QT_SCALE_FACTOR.
 * apply runs the chain: desktopFactor, choose, scaleFactorSetting. A factor of 0 from
 * desktopFactor stops it with the environment untouched.
 */
#include "app/ScaleChoice.h"

#include "kit/platform/X11Display.h"

#include <QList>
#include <QtGlobal>

#include <cmath>

namespace ScaleChoice {

bool fits(double factor, QSize window, QMargins frame, QSize screenDevice)
{
    // The 1e-9 keeps rounding error from adding a pixel. The default window with its frame is
    // 800x608, so factor 1.75 needs 1400x1064.
    const auto device = [factor](int logical) { return int(std::ceil(logical * factor - 1e-9)); };
    return device(window.width() + frame.left() + frame.right()) <= screenDevice.width()
           && device(window.height() + frame.top() + frame.bottom()) <= screenDevice.height();
}

double choose(double desktopFactor, QSize screenDevice, QSize window, QMargins frame)
{
    if (!(desktopFactor > 0) || fits(desktopFactor, window, frame, screenDevice))
        return desktopFactor > 0 ? desktopFactor : 1.0;
    // Starts strictly below the desktop's factor: 2 gives floor(7.999...) / 4 = 1.75, which fits
    // 1920x1080 where 2 would need 1600x1216.
    for (double step = std::floor(desktopFactor * 4 - 1e-9) / 4; step > 1; step -= 0.25)
        if (fits(step, window, frame, screenDevice))
            return step;
    return 1.0;
}

int xftDpi(const QByteArray& resources)
{
    for (const QByteArray& line : resources.split('\n')) {
        const int colon = line.indexOf(':');
        if (colon < 0 || line.left(colon).trimmed() != "Xft.dpi")
            continue;
        bool ok = false;
        const double dpi = line.mid(colon + 1).trimmed().toDouble(&ok);
        // The upper bound keeps the conversion to int in range; a fraction is cut off, 120.5
        // giving 120.
        return ok && dpi > 0 && dpi < 10000 ? int(dpi) : 0;
    }
    return 0;
}

double desktopFactor(int dpi, const QByteArray& scaleFactor, const QByteArray& enableHighDpi,
                     const QByteArray& screenFactors, const QByteArray& physicalDpi)
{
    if (!screenFactors.isEmpty() || (!physicalDpi.isEmpty() && physicalDpi != "0"))
        return 0;
    double screen = dpi > 0 ? dpi / 96.0 : 1.0;
    if (enableHighDpi == "0")
        screen = 1.0;
    bool ok = false;
    const double global = scaleFactor.toDouble(&ok);
    return screen * (ok && global > 0 ? global : 1.0);
}

double scaleFactorSetting(double chosen, double desktop, double scaleFactor)
{
    // With desktop 2, scaleFactor 1 and chosen 1.75 this gives 0.875, which Qt multiplies by the
    // screen's 2.
    return chosen * scaleFactor / desktop;
}

void apply()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        return;
    const X11Display::ServerScreen server = X11Display::screenBeforeApplication();
    const QSize screen = server.size;
    const QByteArray resources = server.resources;
    if (screen.isEmpty())
        return;

    const QByteArray given = qgetenv("QT_SCALE_FACTOR");
    const double desktop = desktopFactor(xftDpi(resources), given, qgetenv("QT_ENABLE_HIGHDPI_SCALING"),
                                         qgetenv("QT_SCREEN_SCALE_FACTORS"), qgetenv("QT_USE_PHYSICAL_DPI"));
    if (!(desktop > 0))
        return;
    const double chosen = choose(desktop, screen);
    if (std::abs(chosen - desktop) < 1e-9)
        return;
    bool ok = false;
    double global = given.toDouble(&ok);
    // Same default as in desktopFactor, so that desktop / global is the screen's own factor.
    if (!ok || !(global > 0))
        global = 1.0;
    qputenv("QT_SCALE_FACTOR", QByteArray::number(scaleFactorSetting(chosen, desktop, global), 'g', 12));
}

} // namespace ScaleChoice
