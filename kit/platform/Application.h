// The application object: shows failures that escape an event handler, and can be asked to end.
#pragma once

#include <QApplication>

class Application : public QApplication
{
    Q_OBJECT
public:
    // Also loads Qt's own Russian texts.
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Asks the program to end; the event loop ends as soon as it runs, also if it has not started yet.
    static void terminate();
    static bool terminated();

    // Loads Qt's Russian translation (standard buttons, context menus) into the running
    // application once; false when it is not installed.
    static bool installQtTranslations();
};
