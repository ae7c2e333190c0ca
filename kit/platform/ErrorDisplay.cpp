#include "kit/platform/ErrorDisplay.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QString>

#include <cstdio>

namespace ErrorDisplay {

namespace {
Handler& currentHandler()
{
    static Handler handler;
    return handler;
}
} // namespace

Handler setHandler(Handler handler)
{
    Handler previous = std::move(currentHandler());
    currentHandler() = std::move(handler);
    return previous;
}

void show(const QString& message)
{
    if (currentHandler()) {
        currentHandler()(message);
        return;
    }
    std::fprintf(stderr, "%s\n", qPrintable(message));
    if (!qobject_cast<QCoreApplication*>(QCoreApplication::instance()))
        return;
    QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), message, QMessageBox::Ok);
    box.exec();
}

void show(const std::exception& e)
{
    show(QString::fromUtf8(e.what()));
}

} // namespace ErrorDisplay
