// The application object: shows failures that escape an event handler, and can be asked to end.
#pragma once

#include <QApplication>

class Application : public QApplication
{
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Asks the program to end; the event loop ends as soon as it runs, also if it has not started yet.
    static void Terminate();
    static bool Terminated();
};
