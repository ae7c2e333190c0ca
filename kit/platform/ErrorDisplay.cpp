/*
 * Writes a failure to stderr first, so that it is recorded even without an application object,
 * then blocks in a message box until the user closes it.
 */
#include "kit/platform/ErrorDisplay.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QString>

#include <cstdio>

namespace ErrorDisplay {

void show(const QString& message)
{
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
