// Program entry: the random source, the application object, the four windows in order, the event loop.
#include "app/PoolRandomSource.h"
#include "app/ProgramWindows.h"
#include "assets/AssetStore.h"
#include "assets/SdlSoundPlayer.h"
#include "kit/Application.h"
#include "kit/ErrorDisplay.h"
#include "rndgen/RNDGen.h"

#include <QIcon>
#include <QTimer>

#include <exception>

namespace {

int run(Application& app)
{
    ProgramWindows::configureApplication();

    // the sound device opens once the window is up, so start-up does not wait for it
    SdlSoundPlayer sound(SdlSoundPlayer::Open::Later);
    PoolRandomSource random;
    ProgramWindows windows(sound, random);

    if (Application::Terminated())
        return 0;
    windows.showMain();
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
