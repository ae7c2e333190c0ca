#include "tools/formconv/ReloadCommand.h"

#include "docs/FormReload.h"
#include "kit/formstream/Error.h"
#include "kit/formstream/FormStreamError.h"
#include "tools/formconv/FormconvCommands.h"

#include <QApplication>

#include <cstdlib>
#include <memory>

namespace formconv {

int runReload(const QStringList& args)
{
    QByteArray binary;
    if (!readFile(args[0], &binary))
        return BadInput;

    // the components live on a form, which needs an application; no window is ever shown, and
    // Qt's own notes (an unset runtime directory and the like) stay off the one-line report
    // a fatal one (no platform plugin could be loaded, for want of memory or of the plugin) ends
    // the run with the one-line report instead of an abort
    static QString input;
    input = args[0];
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (type != QtFatalMsg)
            return;
        report(input, QStringLiteral("cannot start: ") + message.section(QLatin1Char('\n'), 0, 0));
        std::_Exit(BadInput);
    });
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
        result = FormReload::reloadForm(binary);
    } catch (const FormStreamError& e) {
        report(args[0], QString::fromStdString(e.what()));
        return BadInput;
    } catch (const Error& e) {
        report(args[0], e.message());
        return BadInput;
    }
    if (!result.messages.isEmpty()) {
        report(args[0], result.messages.join(QStringLiteral("; ")));
        return BadInput;
    }
    return writeWhole(args[1], result.data);
}

} // namespace formconv
