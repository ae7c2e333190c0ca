// Paints of the real main window during a game: the playfield through its off-screen picture,
// and the brush over its piece of the work picture.
#include "app/TForm1.h"
#include "assets/AssetStore.h"
#include "assets/SoundPlayer.h"
#include "game/RandomSource.h"
#include "game/TFlickerFreePaintBox.h"
#include "kit/controls/Picture.h"

// Qt
#include <QApplication>
#include <QImage>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace {

class RecordingSound : public SoundPlayer
{
public:
    void play(const QString& name) override { played << name; }
    QStringList played;
};

// A fixed linear congruential sequence: the same pictures on every run.
class FixedRandom : public RandomSource
{
public:
    int RandomInt(int n) override
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return n > 0 ? int((m_state >> 33) % std::uint64_t(n)) : 0;
    }

private:
    std::uint64_t m_state = 12345;
};

struct GameWindow {
    RecordingSound sound;
    FixedRandom random;
    std::unique_ptr<TForm1> form;

    GameWindow()
    {
        MainWindowServices services;
        services.sound = &sound;
        services.random = &random;
        services.showMessage = [](const QString&, const QString&, int) {};
        services.showSplash = [] {};
        services.showAbout = [] {};
        services.showHelp = [](int, const QString&) {};
        form = std::make_unique<TForm1>(services);
        form->show();
        QApplication::processEvents();
        form->N12Click(nullptr);
        QApplication::processEvents();
    }

    TFlickerFreePaintBox* box(const char* name) const
    {
        return form->component<TFlickerFreePaintBox>(QString::fromLatin1(name));
    }
};

GameWindow& window()
{
    static GameWindow w;
    return w;
}

// The 600x480 playfield: fill, the paint handler's copy of the work picture, the copy to the screen.
void BM_PlayfieldRepaint(benchmark::State& state)
{
    TFlickerFreePaintBox* box = window().box("FlickerFreePaintBox1");
    if (!box || !box->isVisible()) {
        state.SkipWithError("playfield not shown");
        return;
    }
    for (auto _ : state)
        box->repaint();
}
BENCHMARK(BM_PlayfieldRepaint)->Unit(benchmark::kMicrosecond);

// The 60x60 brush: its piece of the work picture and the sprite on top.
void BM_BrushRepaint(benchmark::State& state)
{
    TFlickerFreePaintBox* box = window().box("FlickerFreePaintBox2");
    if (!box || !box->isVisible()) {
        state.SkipWithError("brush not shown");
        return;
    }
    for (auto _ : state)
        box->repaint();
}
BENCHMARK(BM_BrushRepaint)->Unit(benchmark::kMicrosecond);

// The playfield drawn into a picture of its own, without the window's backing store.
void BM_PlayfieldRender(benchmark::State& state)
{
    TFlickerFreePaintBox* box = window().box("FlickerFreePaintBox1");
    if (!box) {
        state.SkipWithError("no playfield");
        return;
    }
    QImage target(box->size(), QImage::Format_RGB32);
    for (auto _ : state) {
        box->render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_PlayfieldRender)->Unit(benchmark::kMicrosecond);

// The whole 617x497 cover drawn into a picture: 0 from its stored rows, bottom row first, read in
// place (as the main window draws it), 1 from a decoded upright copy.
void BM_CoverRender(benchmark::State& state)
{
    Picture cover;
    cover.resize(617, 497);
    if (state.range(0) == 0)
        cover.setBottomUpImage(AssetStore::coverRows());
    else
        cover.setImage(AssetStore::coverPicture());
    QImage target(cover.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        cover.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_CoverRender)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    window().form.reset();
    return 0;
}
