// Cost of drawing a random number and of one entropy source call.
#include "rndgen/RNDGen.h"
#include "rndgen/RNDGenInternals.h"

#include <benchmark/benchmark.h>

namespace {

void BM_RandomInt7(benchmark::State& state)
{
    RNDGenInternals::ResetPoolToFixedStart();
    for (auto _ : state)
        benchmark::DoNotOptimize(RandomInt(7));
}
BENCHMARK(BM_RandomInt7);

// What every mouse or keyboard event and every timer tick costs: one counter read, one step.
void BM_SourceCall(benchmark::State& state)
{
    RNDGenInternals::ResetPoolToFixedStart();
    RNDGenInternals::SetPoolBusy(false);
    for (auto _ : state)
        RNDGenInternals::MouseHookProc(RNDGenInternals::ReadCounter());
    benchmark::DoNotOptimize(RNDGenInternals::Snapshot().Pool.LastCipher);
}
BENCHMARK(BM_SourceCall);

} // namespace

BENCHMARK_MAIN();
