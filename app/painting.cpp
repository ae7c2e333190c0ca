// Program entry: the random source, the application object, the four windows in order, the event loop.
#include "app/PlatformChoice.h"
#include "app/PoolRandomSource.h"
#include "app/ProgramWindows.h"
#include "app/ScaleChoice.h"
#include "assets/AssetStore.h"
#include "assets/SdlSoundPlayer.h"
#include "kit/platform/Application.h"
#include "kit/platform/DesktopDoubleClick.h"
#include "kit/platform/ErrorDisplay.h"
#include "kit/platform/TerminationSignals.h"
#include "rndgen/RNDGen.h"

#include <QIcon>
#include <QStringList>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <utility>
#include <vector>

namespace {

const char* const NoDisplayMessage
    = "Тимбрелка: нет графического дисплея (X-сервера или Wayland), программа не может работать.\n"
      "Timbrelka: no graphical display (X server or Wayland) is available; the program cannot run.\n";

// A display to connect to is named, or the platform is chosen explicitly (offscreen, …).
bool displayNamed()
{
    return !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || !qEnvironmentVariableIsEmpty("DISPLAY")
           || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// The displays the program tried, for the message when none could be reached.
QString triedDisplays()
{
    QStringList tried;
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        tried << QStringLiteral("DISPLAY=%1").arg(qEnvironmentVariable("DISPLAY"));
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        tried << QStringLiteral("WAYLAND_DISPLAY=%1").arg(qEnvironmentVariable("WAYLAND_DISPLAY"));
    return tried.join(QStringLiteral(", "));
}

QtMessageHandler g_qtMessages = nullptr;
std::vector<std::pair<QtMsgType, QString>> g_startupMessages;

// While the application object is made, Qt's messages wait: when no platform plug-in reaches a
// display, Qt ends the process with English advice to reinstall; say plainly what is wrong
// instead and end with 1. Otherwise the held messages are passed on.
void startupMessages(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtFatalMsg && message.contains(QLatin1String("platform plugin"))) {
        const QString tried = triedDisplays();
        if (tried.isEmpty()) {
            std::fputs(NoDisplayMessage, stderr);
        } else {
            // the display was named but could not be reached: say which, and why as Qt heard it
            std::fprintf(stderr,
                         "Тимбрелка: не удалось подключиться к графическому дисплею (%s), программа не может работать.\n"
                         "Timbrelka: the graphical display (%s) could not be reached; the program cannot run.\n",
                         qPrintable(tried), qPrintable(tried));
            for (const auto& [heldType, held] : g_startupMessages)
                // Qt's reason ("could not connect to display :5"), not its advice on plug-ins
                if (heldType != QtDebugMsg && heldType != QtInfoMsg && !held.contains(QLatin1String("platform plugin")))
                    std::fprintf(stderr, "  %s\n", qPrintable(held));
        }
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s\n", qPrintable(message));
        std::fflush(stderr);
        return; // Qt aborts after a fatal message
    }
    g_startupMessages.emplace_back(type, message);
}

void passOnStartupMessages()
{
    qInstallMessageHandler(g_qtMessages);
    for (const auto& [type, message] : g_startupMessages) {
        switch (type) {
        case QtDebugMsg: qDebug("%s", qPrintable(message)); break;
        case QtInfoMsg: qInfo("%s", qPrintable(message)); break;
        case QtWarningMsg: qWarning("%s", qPrintable(message)); break;
        default: qCritical("%s", qPrintable(message)); break;
        }
    }
    g_startupMessages.clear();
}

int run(Application& app)
{
    ProgramWindows::configureApplication();
    // double clicks and taps by the desktop's time and distance, followed while the game runs
    DesktopDoubleClick doubleClicks;

    // the sound device opens with the first sound: start-up does not wait for it, and an idle
    // program keeps no audio thread awake
    SdlSoundPlayer sound(SdlSoundPlayer::Open::Later);
    PoolRandomSource random;
    ProgramWindows windows(sound, random);

    if (Application::terminated())
        return 0;
    windows.showMain();
    // the icon decoder is a plug-in: load it once the window is up
    QTimer::singleShot(0, [] { QApplication::setWindowIcon(AssetStore::mainIcon()); });
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    if (!displayNamed()) {
        std::fputs(NoDisplayMessage, stderr);
        return 1;
    }
    PlatformChoice::apply();
    ScaleChoice::apply();
    RNDGen::initialize();
    int result = 0;
    {
        g_qtMessages = qInstallMessageHandler(startupMessages);
        Application app(argc, argv);
        passOnStartupMessages();
        RNDGen::startSources();
        // a logout or kill ends the program through its orderly finish below
        TerminationSignals termination;
        QObject::connect(&termination, &TerminationSignals::received, [] { Application::terminate(); });
        try {
            result = run(app);
        } catch (const std::exception& e) {
            // a fault of the build (an asset that does not decode): say so and end
            ErrorDisplay::show(e);
            result = 1;
        }
    }
    RNDGen::finalize();
    return result;
}
