// Inside view of the random source: its state, its steps and its sources driven with
// explicit counter values, so the pool can be checked from its fixed start without entropy.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

class QDate;
class QTime;
class QTimer;

namespace RNDGenInternals {

// The mixing state.
struct PoolState
{
    std::array<std::uint8_t, 256> Cards{};
    std::uint8_t Rotor = 0;
    std::uint8_t Ratchet = 0;
    std::uint8_t Avalanche = 0;
    std::uint8_t LastPlain = 0;
    std::uint8_t LastCipher = 0;

    bool operator==(const PoolState& other) const;
    bool operator!=(const PoolState& other) const { return !(*this == other); }
};

// Everything the unit keeps apart from the source objects.
struct UnitSnapshot
{
    PoolState pool;
    bool PoolBusy = false;
    std::int64_t LastMouseCount = 0;
    std::int64_t LastKeyboardCount = 0;
    std::int64_t LastTimerCount = 0;
};

UnitSnapshot snapshot();

// The fixed start: the first three steps of SeedPool.
void resetPoolToFixedStart();
// Replaces the mixing state; refused (returns false, pool unchanged) unless Cards is a permutation of 0..255.
bool loadPool(const PoolState& state);
void setPoolBusy(bool busy);

void StirByte(std::uint8_t B);
// The four bytes of V, least significant first.
void StirLongWord(std::uint32_t V);
// Count output bytes into Buffer; nothing is written when Count <= 0 or Buffer is null.
void RandomFill(std::uint8_t* Buffer, std::int32_t Count);
void SeedPool();

// The sources as they run once the counter has been read.
void MouseHookProc(std::int64_t count);
void KeyboardHookProc(std::int64_t count);
void TimerStirProc(std::int64_t count);

// Monotonic nanoseconds.
std::int64_t readCounter();

// Machine figures stirred at seeding, each cut to its low 32 bits.
struct MemoryFigures
{
    std::uint32_t AvailPhys = 0;
    std::uint32_t AvailPageFile = 0;
    std::uint32_t AvailVirtual = 0;
};
MemoryFigures readMemoryFigures();
// Bytes of a "Name:  value kB" line of /proc/meminfo; 0 when the field is missing or malformed.
std::uint64_t meminfoBytes(std::string_view meminfo, std::string_view field);

// Days since 30 December 1899 (day 0), low 32 bits.
std::uint32_t localDayNumber(const QDate& date);
// Passed fraction of the day times 2147483647, rounded to nearest (ties to even).
std::uint32_t dayFraction(const QTime& time);

// The interval a window-less timer really gets: requests below 10 ms are raised to 10 ms.
int timerIntervalFor(int requestedMs);
// The running stir timer, or null when there is none.
const QTimer* stirTimerObject();

} // namespace RNDGenInternals
