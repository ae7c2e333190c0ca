// Cost of drawing a random number and of one entropy source call.
#include "rndgen/RNDGen.h"
#include "rndgen/RNDGenInternals.h"

#include <benchmark/benchmark.h>

namespace {

void BM_RandomInt7(benchmark::State& state)
{
    RNDGenInternals::resetPoolToFixedStart();
    for (auto _ : state)
        benchmark::DoNotOptimize(RandomInt(7));
}
BENCHMARK(BM_RandomInt7);

// What every mouse or keyboard event and every timer tick costs: one counter read, one step.
void BM_SourceCall(benchmark::State& state)
{
    RNDGenInternals::resetPoolToFixedStart();
    RNDGenInternals::setPoolBusy(false);
    for (auto _ : state)
        RNDGenInternals::MouseHookProc(RNDGenInternals::readCounter());
    benchmark::DoNotOptimize(RNDGenInternals::snapshot().pool.LastCipher);
}
BENCHMARK(BM_SourceCall);

} // namespace

BENCHMARK_MAIN();
