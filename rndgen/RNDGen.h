// The program's one source of random numbers: a process-wide entropy pool.
#pragma once

#include <cstdint>

// A random integer in 0 .. N - 1 for N >= 1; for N <= 0, one in 0 .. 2147483647.
std::int32_t RandomInt(std::int32_t N);

namespace RNDGen {

// Program entry, in this order:
// before the application object exists: seeds the pool, leaves PoolBusy raised.
void initialize();
// right after the application object exists, before any window: installs the sources, lowers PoolBusy.
void startSources();
// after the event loop: raises PoolBusy for good and removes the sources.
void finalize();

} // namespace RNDGen

// Start and stop the sources: the one event filter that takes mouse and keyboard input, and the
// stir timer (main thread only; failures are silent).
void InstallEntropyHooks();
void RemoveEntropyHooks();
// True while the input filter is installed.
bool EntropyHooksInstalled();
