// Program entry: the application object, the four windows in order, the event loop.
#include "app/TForm1.h"
#include "dialogs/TForm4.h"
#include "dialogs/TForm7.h"
#include "dialogs/TForm8.h"
#include "kit/Application.h"

#include <QPointer>

QPointer<TForm1> Form1;
QPointer<TForm7> Form7;
QPointer<TForm8> Form8;
QPointer<TForm4> Form4;

int main(int argc, char** argv)
{
    Application app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Тимбрелка"));
    QApplication::setApplicationDisplayName(QStringLiteral("Тимбрелка"));
    QApplication::setQuitOnLastWindowClosed(false);

    TForm1 form1;
    Form1 = &form1;
    TForm7 form7;
    Form7 = &form7;
    TForm8 form8;
    Form8 = &form8;
    TForm4 form4;
    Form4 = &form4;

    if (Application::Terminated())
        return 0;
    form1.show();
    form1.centreOnDesktop();
    return app.exec();
}
