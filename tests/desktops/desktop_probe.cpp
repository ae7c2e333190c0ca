// The program's windows as the program wires them, for tests/desktops/run_desktops.sh: it opens a
// dialog on a command read from standard input and answers on standard output, so the script can
// open every dialog on every desktop quickly and ask the program whether it still answers.
// Commands, one a line: about, help, victory (the message window), close (the dialog on top),
// hold and release (the splash's timer), ping, state, quit.
#include "app/PlatformChoice.h"
#include "app/ProgramWindows.h"
#include "app/TForm1.h"
#include "dialogs/TForm4.h"
#include "dialogs/TForm7.h"
#include "dialogs/TForm8.h"
#include "tests/game/ScriptedRandomSource.h"
#include "kit/platform/Application.h"
#include "tests/app/RecordingSoundPlayer.h"

#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <unistd.h>

namespace {

void say(const QByteArray& line)
{
    std::printf("%s\n", line.constData());
    std::fflush(stdout);
}

// "name:yes" when the dialog's window is a transient of the main window's, "name:no" otherwise.
QByteArray transientOf(const QWidget& dialog, const QWidget& main)
{
    const QWindow* window = dialog.windowHandle();
    const bool yes = window && main.windowHandle() && window->transientParent() == main.windowHandle();
    return dialog.objectName().toLatin1() + (yes ? ":yes" : ":no");
}

} // namespace

int main(int argc, char** argv)
{
    PlatformChoice::apply();
    Application app(argc, argv);
    ProgramWindows::configureApplication();
    RecordingSoundPlayer sound;
    SeededRandomSource random(5);
    ProgramWindows windows(sound, random);

    auto run = [&](const QByteArray& command) {
        if (command == "ping") {
            say("pong");
        } else if (command == "about") {
            windows.Form1().N7Click(nullptr);
        } else if (command == "help") {
            windows.Form1().N5Click(nullptr);
        } else if (command == "victory") {
            windows.Form1().Victory();
        } else if (command == "state") {
            const QWidget* active = QApplication::activeWindow();
            QByteArray line = "state platform=" + QGuiApplication::platformName().toLatin1()
                              + " active=" + (active ? active->objectName().toLatin1() : QByteArray("none"))
                              + " transient=";
            QList<QByteArray> dialogs;
            for (const QWidget* d : std::initializer_list<const QWidget*>{&windows.Form4(), &windows.Form7(), &windows.Form8()})
                if (d->windowHandle())
                    dialogs << transientOf(*d, windows.Form1());
            say(line + dialogs.join(','));
        } else if (command == "hold" || command == "release") {
            // the splash's timer waits while its checks run, then closes it quickly: what is
            // checked is the window, not its five seconds
            if (auto* timer = windows.Form4().findChild<QTimer*>(QStringLiteral("Timer1"))) {
                if (command == "hold") {
                    timer->stop();
                } else {
                    timer->setInterval(50);
                    timer->start();
                }
            }
        } else if (command == "close") {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        } else if (command == "quit") {
            QCoreApplication::quit();
        } else if (!command.isEmpty()) {
            say("unknown " + command);
        }
    };

    QByteArray pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char buffer[256];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            input.setEnabled(false);
            return;
        }
        pending.append(buffer, n);
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QByteArray command = pending.left(end).trimmed();
            pending.remove(0, end + 1);
            // from the event loop, so that a dialog's own loop does not run inside this handler
            QTimer::singleShot(0, [&run, command] { run(command); });
        }
    });

    windows.showMain();
    say("probe: up");
    return app.exec();
}
