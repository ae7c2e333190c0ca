/*
 * Keeps a 256-card byte-mixing pool and draws random numbers from it. Input events and a repeating
 * timer supply clock readings; stirFromSource reduces each to a byte of elapsed time and passes it
 * to StirByte, the step through which RandomFill also produces output. PoolBusy holds back the
 * sources' stirs while the pool is being filled from or the program is starting or ending;
 * StirByte itself does not test it. Call initialize, then startSources once the application
 * exists, then finalize after the event loop. The pool, flag and counts have no locking, so
 * everything stays on the main thread.
 */
#include "rndgen/RNDGen.h"
#include "rndgen/RNDGenInternals.h"

// rndgen
#include "rndgen/EntropyEventFilter.h"

// Qt
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QPointer>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <QTimerEvent>

// system
#include <sys/resource.h>
#include <sys/sysinfo.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

// One pool per process, used on the main thread only.
RNDGenInternals::PoolState pool;
bool PoolBusy = false;

// The sources' handles: null when none. The objects are children of the application.
QPointer<EntropyEventFilter> inputHook; // mouse and keyboard
QPointer<QTimer> StirTimer;

// Counter reading at each source's latest call; the next call stirs the distance from it.
std::int64_t LastMouseCount = 0;
std::int64_t LastKeyboardCount = 0;
std::int64_t LastTimerCount = 0;

constexpr int RequestedStirInterval = 1;   // ms
constexpr int MinimumTimerInterval = 10;   // ms; shorter requests are raised to this
// 128 TiB, the ceiling from which readMemoryFigures subtracts the space in use, unless RLIMIT_AS
// is lower.
constexpr std::uint64_t UserAddressSpace = std::uint64_t(1) << 47;

// With count 1000 and reference 700 the difference is 300, so byte 44 is stirred. The reference
// moves even while PoolBusy is raised, so the next byte measures from the latest event, not from
// the last one stirred.
void stirFromSource(std::int64_t count, std::int64_t& reference)
{
    if (!PoolBusy) {
        // The low byte of the difference; unsigned so that no count can overflow.
        RNDGenInternals::StirByte(static_cast<std::uint8_t>(static_cast<std::uint64_t>(count)
                                                            - static_cast<std::uint64_t>(reference)));
    }
    reference = count;
}

// The filter's SourceProc takes no arguments, so this wrapper reads the counter and passes it to
// the overload that takes an explicit count.
void MouseHookProc()
{
    RNDGenInternals::MouseHookProc(RNDGenInternals::readCounter());
}

void KeyboardHookProc()
{
    RNDGenInternals::KeyboardHookProc(RNDGenInternals::readCounter());
}

void TimerStirProc()
{
    RNDGenInternals::TimerStirProc(RNDGenInternals::readCounter());
}

std::uint32_t low32(std::uint64_t value)
{
    return static_cast<std::uint32_t>(value);
}

// Empty when the file cannot be read. Through QFile, not a C++ stream: the streams' locale
// machinery would be loaded for two small reads at start-up.
std::string readWholeFile(const char* path)
{
    QFile in(QString::fromLatin1(path));
    if (!in.open(QIODevice::ReadOnly))
        return {};
    return in.readAll().toStdString();
}

// Null when there is no application or this is not its thread.
QCoreApplication* applicationOnThisThread()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() != app->thread())
        return nullptr;
    return app;
}

// On null, inputHook stays empty and EntropyHooksInstalled stays false, so a later
// InstallEntropyHooks tries again. The application owns the filter.
EntropyEventFilter* installHook()
{
    QCoreApplication* app = applicationOnThisThread();
    if (!app)
        return nullptr;
    auto* filter = new EntropyEventFilter(&MouseHookProc, &KeyboardHookProc, app);
    app->installEventFilter(filter);
    return filter;
}

// The filter stops receiving events at once, but deletion waits for the event loop. Clearing the
// handle makes the hook count as removed in the meantime.
void removeHook(QPointer<EntropyEventFilter>& hook)
{
    if (hook) {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->removeEventFilter(hook);
        hook->deleteLater();
    }
    hook = nullptr;
}

// Stirs straight from its timer event: it ticks a hundred times a second for the whole run, and
// each tick is then one call instead of a signal emission reaching a slot.
class StirTicker final : public QTimer
{
public:
    using QTimer::QTimer;

protected:
    // The timer's own ticks never emit timeout, so a slot connected to that signal would not run.
    void timerEvent(QTimerEvent* event) override
    {
        if (event->timerId() == timerId())
            TimerStirProc();
        else
            QTimer::timerEvent(event);
    }
};

QTimer* startStirTimer()
{
    QCoreApplication* app = applicationOnThisThread();
    if (!app)
        return nullptr;
    auto* timer = new StirTicker(app);
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(RNDGenInternals::timerIntervalFor(RequestedStirInterval));
    timer->start();
    return timer;
}

void stopStirTimer()
{
    if (StirTimer) {
        // Deletion is deferred, so without the stop the timer could still tick before it is
        // destroyed.
        StirTimer->stop();
        StirTimer->deleteLater();
    }
    StirTimer = nullptr;
}

} // namespace

namespace RNDGenInternals {

bool PoolState::operator==(const PoolState& other) const
{
    return Cards == other.Cards && Rotor == other.Rotor && Ratchet == other.Ratchet
        && Avalanche == other.Avalanche && LastPlain == other.LastPlain
        && LastCipher == other.LastCipher;
}

UnitSnapshot snapshot()
{
    UnitSnapshot s;
    s.pool = pool;
    s.PoolBusy = PoolBusy;
    s.LastMouseCount = LastMouseCount;
    s.LastKeyboardCount = LastKeyboardCount;
    s.LastTimerCount = LastTimerCount;
    return s;
}

// No clock is read, so the result is the same each time. The indices and the descending cards must
// be set before the 256 stirs, which depend on them. PoolBusy and the source counts are left
// alone.
void resetPoolToFixedStart()
{
    pool.Rotor = 1;
    pool.Ratchet = 3;
    pool.Avalanche = 5;
    pool.LastPlain = 7;
    pool.LastCipher = 11;
    for (int i = 0; i < 256; ++i)
        pool.Cards[i] = static_cast<std::uint8_t>(255 - i);
    for (int n = 255; n >= 0; --n)
        StirByte(static_cast<std::uint8_t>(n));
}

bool loadPool(const PoolState& state)
{
    // 256 cards without a repeat must hold each byte value exactly once. The other fields need no
    // check, since any byte is a valid card index.
    std::array<bool, 256> seen{};
    for (std::uint8_t card : state.Cards) {
        if (seen[card])
            return false;
        seen[card] = true;
    }
    pool = state;
    return true;
}

void setPoolBusy(bool busy)
{
    PoolBusy = busy;
}

// First step from the fixed start, with B = 255: Ratchet is 3 + 254 = 1 modulo 256, Rotor 2, t =
// 244 and Avalanche 5 + 11 = 16. Then first = Cards[236] = 19, inner = 234, and LastCipher = 255 ^
// 19 ^ 234 = 6.
void StirByte(std::uint8_t B)
{
    auto& [Cards, Rotor, Ratchet, Avalanche, LastPlain, LastCipher] = pool;
    // uint8_t arithmetic wraps modulo 256 once stored back; the order matters when indices coincide.
    Ratchet = static_cast<std::uint8_t>(Ratchet + Cards[Rotor]);
    Rotor = static_cast<std::uint8_t>(Rotor + 1);
    const std::uint8_t previousCipher = LastCipher;
    // Four cards change places in a ring, with t holding the one lifted out. Cards are only moved,
    // even when indices coincide, so the array stays a permutation.
    const std::uint8_t t = Cards[previousCipher];
    Cards[previousCipher] = Cards[Ratchet];
    Cards[Ratchet] = Cards[LastPlain];
    Cards[LastPlain] = Cards[Rotor];
    Cards[Rotor] = t;
    Avalanche = static_cast<std::uint8_t>(Avalanche + Cards[t]);
    const std::uint8_t first = Cards[static_cast<std::uint8_t>(Cards[Ratchet] + Cards[Rotor])];
    const std::uint8_t inner = static_cast<std::uint8_t>(Cards[LastPlain] + Cards[previousCipher]
                                                         + Cards[Avalanche]);
    LastCipher = static_cast<std::uint8_t>(B ^ first ^ Cards[Cards[inner]]);
    LastPlain = B;
}

void StirLongWord(std::uint32_t V)
{
    for (int i = 0; i < 4; ++i) {
        StirByte(static_cast<std::uint8_t>(V & 255));
        V >>= 8;
    }
}

void RandomFill(std::uint8_t* Buffer, std::int32_t Count)
{
    // Source stirs are dropped during the fill; the StirByte calls below are unaffected.
    PoolBusy = true;
    if (Buffer) {
        for (std::int32_t i = 0; i < Count; ++i) {
            // A zero input makes the output depend on the pool alone, and the step also advances
            // the pool for the next byte.
            StirByte(0);
            Buffer[i] = pool.LastCipher;
        }
    }
    PoolBusy = false;
}

void SeedPool()
{
    resetPoolToFixedStart();

    const MemoryFigures memory = readMemoryFigures();
    StirLongWord(memory.AvailPhys);
    StirLongWord(memory.AvailPageFile);
    StirLongWord(memory.AvailVirtual);

    StirLongWord(localDayNumber(QDate::currentDate()));
    StirLongWord(dayFraction(QTime::currentTime()));

    // From zero, the first pass stirs the low byte of the full reading, and later passes the
    // nanoseconds since the pass before. PoolBusy must be down here, or the 256 passes stir
    // nothing.
    LastTimerCount = 0;
    for (int pass = 0; pass < 256; ++pass) {
        std::this_thread::yield();
        TimerStirProc(readCounter());
    }

    StirLongWord(dayFraction(QTime::currentTime()));
}

void MouseHookProc(std::int64_t count)
{
    stirFromSource(count, LastMouseCount);
}

void KeyboardHookProc(std::int64_t count)
{
    stirFromSource(count, LastKeyboardCount);
}

void TimerStirProc(std::int64_t count)
{
    stirFromSource(count, LastTimerCount);
}

std::int64_t readCounter()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

std::uint64_t meminfoBytes(std::string_view meminfo, std::string_view field)
{
    std::size_t lineStart = 0;
    while (lineStart < meminfo.size()) {
        std::size_t lineEnd = meminfo.find('\n', lineStart);
        if (lineEnd == std::string_view::npos)
            lineEnd = meminfo.size();
        const std::string_view line = meminfo.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;

        // The colon must follow the name directly, so a field that merely begins with the same
        // letters does not match.
        if (line.size() <= field.size() || line.substr(0, field.size()) != field
            || line[field.size()] != ':')
            continue;
        std::size_t pos = field.size() + 1;
        while (pos < line.size() && line[pos] == ' ')
            ++pos;
        std::uint64_t value = 0;
        bool anyDigit = false;
        for (; pos < line.size() && line[pos] >= '0' && line[pos] <= '9'; ++pos) {
            const std::uint64_t digit = static_cast<std::uint64_t>(line[pos] - '0');
            // Tests before multiplying, so the value cannot wrap: after 1844674407370955161 a
            // digit 5 still fits, but 6 gives 0.
            if (value > (UINT64_MAX - digit) / 10)
                return 0;
            value = value * 10 + digit;
            anyDigit = true;
        }
        if (!anyDigit)
            return 0;
        const std::string_view unit = line.substr(pos);
        if (unit == " kB") {
            if (value > UINT64_MAX / 1024)
                return 0;
            return value * 1024;
        }
        // A bare number counts as bytes; any other trailing text makes the field malformed. The
        // first matching line decides, and later ones are not tried.
        return unit.empty() ? value : 0;
    }
    return 0;
}

MemoryFigures readMemoryFigures()
{
    MemoryFigures figures;

    const std::string meminfo = readWholeFile("/proc/meminfo");
    std::uint64_t availPhys = meminfoBytes(meminfo, "MemAvailable");
    std::uint64_t freeSwap = meminfoBytes(meminfo, "SwapFree");
    struct sysinfo info {};
    // Without a usable MemAvailable, both figures come from sysinfo, replacing any swap value
    // already read. Its counts are in units of mem_unit bytes.
    if (availPhys == 0 && sysinfo(&info) == 0) {
        availPhys = std::uint64_t(info.freeram) * info.mem_unit;
        freeSwap = std::uint64_t(info.freeswap) * info.mem_unit;
    }
    // Only the low 32 bits survive: 5 GiB becomes 1073741824.
    figures.AvailPhys = low32(availPhys);
    figures.AvailPageFile = low32(freeSwap);

    std::uint64_t addressSpace = UserAddressSpace;
    struct rlimit limit {};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        addressSpace = std::min<std::uint64_t>(addressSpace, limit.rlim_cur);
    // the first field of statm: the size of the address space in pages
    const std::uint64_t virtualPages = std::strtoull(readWholeFile("/proc/self/statm").c_str(), nullptr, 10);
    const long pageSize = sysconf(_SC_PAGESIZE);
    const std::uint64_t used = virtualPages * static_cast<std::uint64_t>(pageSize > 0 ? pageSize : 4096);
    // The comparison keeps the unsigned subtraction from wrapping when usage exceeds the limit. An
    // unreadable statm counts as zero pages.
    figures.AvailVirtual = low32(used < addressSpace ? addressSpace - used : 0);

    return figures;
}

// 1 January 1900 gives 2. Earlier dates wrap: 29 December 1899 gives 4294967295.
std::uint32_t localDayNumber(const QDate& date)
{
    static const QDate dayZero(1899, 12, 30);
    return low32(static_cast<std::uint64_t>(dayZero.daysTo(date)));
}

// Noon is 0.5 * 2147483647 = 1073741823.5, which rounds to 1073741824. An invalid time counts as
// midnight.
std::uint32_t dayFraction(const QTime& time)
{
    constexpr double msPerDay = 24.0 * 60 * 60 * 1000;
    const int ms = time.isValid() ? time.msecsSinceStartOfDay() : 0;
    return static_cast<std::uint32_t>(std::nearbyint(ms / msPerDay * 2147483647.0));
}

int timerIntervalFor(int requestedMs)
{
    return std::max(requestedMs, MinimumTimerInterval);
}

const QTimer* stirTimerObject()
{
    return StirTimer.data();
}

} // namespace RNDGenInternals

// Bytes 01 02 03 84 (hex) form 0x84030201; clearing the top bit leaves 67305985, so N = 10 returns
// 5. The mask keeps the remainder from being negative. Each call advances the pool four steps.
std::int32_t RandomInt(std::int32_t N)
{
    std::uint8_t bytes[4] = {};
    RNDGenInternals::RandomFill(bytes, 4);
    const std::uint32_t value = (std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8
                                 | std::uint32_t(bytes[2]) << 16 | std::uint32_t(bytes[3]) << 24)
        & 0x7FFFFFFFu;
    const auto positive = static_cast<std::int32_t>(value);
    return N > 0 ? positive % N : positive;
}

// Looks at the filter only, not the timer. The handle also turns null when the application
// destroys the filter.
bool EntropyHooksInstalled()
{
    return !inputHook.isNull();
}

void InstallEntropyHooks()
{
    if (EntropyHooksInstalled())
        return;
    // A timer can outlive the filter, as initialize removes only the latter; stopping it here
    // prevents two running together.
    stopStirTimer();
    inputHook = installHook();
    StirTimer = startStirTimer();
}

void RemoveEntropyHooks()
{
    if (!EntropyHooksInstalled())
        return;
    removeHook(inputHook);
    stopStirTimer();
}

void RNDGen::initialize()
{
    removeHook(inputHook);
    // Lowered so that SeedPool's timer passes really stir, then raised again until startSources.
    PoolBusy = false;
    RNDGenInternals::SeedPool();
    PoolBusy = true;
    // Starts the differences from now; otherwise the first mouse or keyboard stir would be
    // measured from zero.
    LastTimerCount = RNDGenInternals::readCounter();
    LastMouseCount = RNDGenInternals::readCounter();
    LastKeyboardCount = RNDGenInternals::readCounter();
}

void RNDGen::startSources()
{
    InstallEntropyHooks();
    PoolBusy = false;
}

void RNDGen::finalize()
{
    // Raised before the removal, so a source still firing meanwhile cannot stir the pool.
    PoolBusy = true;
    RemoveEntropyHooks();
}
