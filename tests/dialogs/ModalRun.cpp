/*
 * Starts two single-shot timers before the blocking `show` call so that its modal loop delivers
 * them: one runs the test's actions, the other hides a window left open; close requests go to the
 * native window handle.
 */
#include "ModalRun.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QTimer>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>
#include <QWidget>

bool runModal(QWidget& window, const std::function<void()>& show, const std::function<void()>& inside,
              int limitMs)
{
    bool timedOut = false;
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        timedOut = true;
        window.hide();
    });
    QTimer start;
    start.setSingleShot(true);
    QObject::connect(&start, &QTimer::timeout, [&] { inside(); });

    start.start(0);
    watchdog.start(limitMs);
    show();
    return !timedOut;
}

void windowManagerClose(QWidget& window)
{
    QWindow* handle = window.windowHandle();
    if (!handle)
        return;
    QCloseEvent request;
    // An event built in code does not count as spontaneous, so it is marked as coming from the
    // window system.
    QSpontaneKeyEvent::setSpontaneous(&request);
    QCoreApplication::instance()->notify(handle, &request);
}
