// The limit for the side-by-side figures: an empty Widgets window of the game's size, with the
// same always-running timers (10 ms precise, 1 s) and nothing else.
#include <QApplication>
#include <QMenuBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* menu = new QMenuBar(&window);
    menu->setNativeMenuBar(false);
    menu->addMenu(QStringLiteral("Menu"))->addAction(QStringLiteral("Quit"), &app, &QApplication::quit);
    layout->setMenuBar(menu);
    auto* client = new QWidget(&window);
    client->setFixedSize(792, 554);
    layout->addWidget(client);

    unsigned long ticks = 0;
    QTimer fast;
    fast.setTimerType(Qt::PreciseTimer);
    fast.setInterval(10);
    QObject::connect(&fast, &QTimer::timeout, [&ticks] { ++ticks; });
    fast.start();
    QTimer slow;
    slow.setInterval(1000);
    QObject::connect(&slow, &QTimer::timeout, [&ticks] { ticks += 2; });
    slow.start();

    window.show();
    return app.exec();
}
