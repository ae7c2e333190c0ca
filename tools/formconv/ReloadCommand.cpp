#include "tools/formconv/ReloadCommand.h"

#include "docs/FormReload.h"
#include "kit/Error.h"
#include "kit/FormStreamError.h"
#include "tools/formconv/FormconvCommands.h"

#include <QApplication>
#include <QFile>
#include <QSaveFile>

#include <cstdio>
#include <memory>

namespace formconv {

namespace {

void report(const QString& file, const QString& message)
{
    QString line = QStringLiteral("formconv: %1: %2").arg(file, message);
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

} // namespace

int runReload(const QStringList& args)
{
    QFile in(args[0]);
    if (!in.open(QIODevice::ReadOnly)) {
        report(args[0], QStringLiteral("cannot read: ") + in.errorString());
        return BadInput;
    }
    const QByteArray binary = in.readAll();

    // the components live on a form, which needs an application; no window is ever shown, and
    // Qt's own notes (an unset runtime directory and the like) stay off the one-line report
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    std::unique_ptr<QApplication> app;
    if (!QCoreApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "formconv";
        static char* argv[] = {name, nullptr};
        app = std::make_unique<QApplication>(argc, argv);
    }

    ReloadResult result;
    try {
        result = ReloadForm(binary);
    } catch (const kit::FormStreamError& e) {
        report(args[0], QString::fromStdString(e.what()));
        return BadInput;
    } catch (const kit::Error& e) {
        report(args[0], e.message());
        return BadInput;
    }
    if (!result.messages.isEmpty()) {
        report(args[0], result.messages.join(QStringLiteral("; ")));
        return BadInput;
    }
    QSaveFile out(args[1]);
    if (!out.open(QIODevice::WriteOnly) || out.write(result.data) != result.data.size() || !out.commit()) {
        report(args[1], QStringLiteral("cannot write: ") + out.errorString());
        return BadInput;
    }
    return Ok;
}

} // namespace formconv
