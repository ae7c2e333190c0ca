// Program entry: the random source, the application object, the four windows in order, the event loop.
#include "app/PoolRandomSource.h"
#include "app/TForm1.h"
#include "assets/AssetStore.h"
#include "assets/SdlSoundPlayer.h"
#include "dialogs/TForm4.h"
#include "dialogs/TForm7.h"
#include "dialogs/TForm8.h"
#include "kit/Application.h"
#include "kit/ErrorDisplay.h"
#include "kit/ImageListSet.h"
#include "rndgen/RNDGen.h"

#include <QIcon>
#include <QPointer>
#include <QTimer>

#include <exception>

namespace {

QPointer<TForm1> Form1;
QPointer<TForm7> Form7;
QPointer<TForm8> Form8;
QPointer<TForm4> Form4;

int run(Application& app)
{
    QApplication::setApplicationName(QStringLiteral("Тимбрелка"));
    QApplication::setApplicationDisplayName(QStringLiteral("Тимбрелка"));
    QApplication::setDesktopFileName(QStringLiteral("org.timbrelka.Timbrelka"));
    QApplication::setQuitOnLastWindowClosed(false);

    // the sound device opens once the window is up, so start-up does not wait for it
    SdlSoundPlayer sound(SdlSoundPlayer::Open::Later);
    PoolRandomSource random;

    MainWindowServices services;
    services.sound = &sound;
    services.random = &random;
    services.showMessage = [](const QString& message, const QString& caption, int kind) {
        if (Form8)
            Form8->InitializeAndShow(message, caption, kind);
    };
    services.showSplash = [] {
        if (Form4)
            Form4->ShowSplash();
    };
    services.showAbout = [] {
        if (Form4)
            Form4->ShowAbout();
    };
    services.showHelp = [](int document, const QString& caption) {
        if (Form7)
            Form7->ShowDocument(document, caption);
    };

    TForm1 form1(services);
    Form1 = &form1;
    MaskedImageList* faces = form1.LMDImageList1()->item(QStringLiteral("drawnButtons"));
    TForm7 form7;
    Form7 = &form7;
    form7.setButtonFaces(faces);
    TForm8 form8;
    Form8 = &form8;
    form8.setButtonFaces(faces);
    TForm4 form4;
    Form4 = &form4;

    if (Application::Terminated())
        return 0;
    form1.show();
    form1.centreOnDesktop();
    form1.activateWindow();
    // the icon decoder is a plug-in: load it once the window is up, then the sound device
    QTimer::singleShot(0, [] { QApplication::setWindowIcon(AssetStore::mainIcon()); });
    QTimer::singleShot(300, [&sound] { sound.open(); });
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    RNDGenInitialize();
    int result = 0;
    {
        Application app(argc, argv);
        RNDGenStartSources();
        try {
            result = run(app);
        } catch (const std::exception& e) {
            // a fault of the build (an asset that does not decode): say so and end
            ErrorDisplay::show(e);
            result = 1;
        }
    }
    RNDGenFinalize();
    return result;
}
