// Model work of one motion tick and of one hint pass.
#include "game/Playfield.h"
#include "game/PlayfieldPictures.h"

// Qt
#include <QImage>

#include <benchmark/benchmark.h>

namespace {

QImage filledPicture(QRgb colour)
{
    QImage image(Playfield::Width, Playfield::Height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// Strip, six flags, move or stop, and the strip copied into the work picture.
void BM_MotionTick(benchmark::State& state)
{
    const QImage clear = filledPicture(qRgb(200, 180, 40));
    QImage work = filledPicture(qRgb(20, 40, 60));
    Playfield field;
    field.setBrushDir(Playfield::DirRight);
    for (auto _ : state) {
        const MotionStep step = field.step();
        PlayfieldPictures::copyRect(clear, work, step.strip.rect);
        benchmark::DoNotOptimize(step);
        if (step.stopped) // bounce between the borders
            field.setBrushDir(field.BrushDir() == Playfield::DirRight ? Playfield::DirLeft
                                                                      : Playfield::DirRight);
    }
    benchmark::ClobberMemory();
}
BENCHMARK(BM_MotionTick);

// One pass over a grid with every other cell covered.
void BM_HintPassHalfCovered(benchmark::State& state)
{
    QImage work = filledPicture(qRgb(90, 120, 150));
    Playfield field;
    for (int col = 1; col <= Playfield::Columns; ++col)
        for (int row = 1; row <= Playfield::Rows; ++row)
            if ((col + row) % 2 == 0)
                field.uncoverCell(col, row);
    int pass = 0;
    for (auto _ : state) {
        pass = pass % 4 + 1;
        PlayfieldPictures::applyHintPass(work, field, pass);
        benchmark::DoNotOptimize(work.constBits());
    }
}
BENCHMARK(BM_HintPassHalfCovered);

} // namespace
