// The program's windows as the program wires them, driven through the dialogs a real-X run cannot
// reach quickly in a game: long messages, a victory over the help window, the About window.
// Each window stays up until the driving script closes it.
#include "app/ProgramWindows.h"
#include "app/ScaleChoice.h"
#include "app/TForm1.h"
#include "dialogs/TForm4.h"
#include "dialogs/TForm7.h"
#include "dialogs/TForm8.h"
#include "tests/game/ScriptedRandomSource.h"
#include "kit/platform/Application.h"
#include "tests/app/RecordingSoundPlayer.h"

#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    // the scale is chosen before the application, as the program chooses it
    ScaleChoice::apply();
    Application app(argc, argv);
    ProgramWindows::configureApplication();
    RecordingSoundPlayer sound;
    SeededRandomSource random(3);
    ProgramWindows windows(sound, random);
    windows.showMain();

    const QString longText = QStringLiteral(
        "Эта строка сообщения намного длиннее, чем может поместиться в окне шириной восемьсот точек.\r\n"
        "Вторая строка.");
    auto sequence = [&] {
        std::puts("probe: messages");
        std::fflush(stdout);
        windows.Form8().InitializeAndShow(longText, QStringLiteral("Сообщение 1"), 64);
        windows.Form8().InitializeAndShow(longText, QStringLiteral("Сообщение 2"), 64);
        // a victory while the help window is open and active, in a game under way: what the tick
        // that uncovers the last cell calls
        windows.Form1().N12Click(nullptr);
        QTimer::singleShot(1000, [&] {
            windows.Form1().Victory();
            windows.Form7().close();
        });
        windows.Form1().N5Click(nullptr);
        windows.Form1().N7Click(nullptr);
        std::puts("probe: done");
        QCoreApplication::quit();
    };
    // start once the splash has closed
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (windows.Form4().splashOver() && !windows.Form4().isVisible()) {
            poll.stop();
            QTimer::singleShot(300, sequence);
        }
    });
    poll.start(100);
    return app.exec();
}
