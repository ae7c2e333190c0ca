/*
 * Shows exceptions that escape event handlers and lets the program be asked to end.
 */
#include "kit/Application.h"

#include "kit/ErrorDisplay.h"

#include <QMetaObject>

#include <exception>

namespace {
bool g_terminated = false;
}

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ErrorDisplay::show(e);
    } catch (...) {
        ErrorDisplay::show(QStringLiteral("Unknown error."));
    }
    // After a failure the event counts as not handled, and the event loop carries on.
    return false;
}

void Application::Terminate()
{
    g_terminated = true;
    // The quit is queued because a direct quit() before the event loop starts would have no
    // effect.
    if (auto* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
}

bool Application::Terminated()
{
    return g_terminated;
}
