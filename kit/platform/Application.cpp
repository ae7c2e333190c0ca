/*
 * Delivers events inside a catch, so that an exception from a handler becomes an error box instead
 * of leaving the event loop. Ending is a flag that can be polled plus a queued quit, and the
 * Russian texts are tied to the life of the application object.
 */
#include "kit/platform/Application.h"

#include "kit/platform/ErrorDisplay.h"

#include <QLibraryInfo>
#include <QMetaObject>
#include <QPointer>
#include <QTranslator>

#include <exception>

namespace {
bool g_terminated = false;
QPointer<QTranslator> g_qtTranslator;
} // namespace

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
    if (!installQtTranslations())
        qWarning("Qt's Russian translation (qtbase_ru) is not installed; Qt's own texts stay in English");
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
    return false;
}

void Application::terminate()
{
    // The flag holds even when there is no application object; a direct quit() before exec() would
    // be lost, while the queued one waits for the loop.
    g_terminated = true;
    if (auto* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
}

bool Application::terminated()
{
    return g_terminated;
}

bool Application::installQtTranslations()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    // The application owns the translator; once it has deleted it this pointer is null, and a
    // later application object loads the texts afresh.
    if (g_qtTranslator)
        return true;
    auto* translator = new QTranslator(app);
    if (!translator->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    g_qtTranslator = translator;
    return true;
}
