// Seeding, the sources' counter arithmetic and the lifecycle when no application object exists.
#include "rndgen/RNDGen.h"
#include "rndgen/RNDGenInternals.h"
#include "tests/support/QtPrinters.h"

#include <QDate>
#include <QTime>

#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <ostream>

namespace {

namespace R = RNDGenInternals;

// Checks how the pool is seeded, how the mouse, keyboard and timer sources turn counter readings
// into stirred bytes, and what the unit does from initialize to finalize without an application
// object. Each source keeps its last count and stirs the low byte of the advance; while PoolBusy
// is up it only moves that count. Expected pools are built by hand with StirByte and compared
// through snapshots. Pool, flag and counts are shared by the whole process, so tests set the ones
// they depend on. The seed figures are checked as plain functions with tabled inputs, except the
// memory figures, which are compared with the running system.
bool IsPermutation(std::array<std::uint8_t, 256> cards)
{
    std::sort(cards.begin(), cards.end());
    for (int i = 0; i < 256; ++i) {
        if (cards[i] != i)
            return false;
    }
    return true;
}

// The three sources, each with the reference it keeps.
struct Source
{
    const char* name;
    void (*proc)(std::int64_t);
    // A pointer to the snapshot field lets one test body read whichever count belongs to the
    // source under test.
    std::int64_t R::UnitSnapshot::*reference;
};

const Source Sources[] = {
    {"Mouse", &R::MouseHookProc, &R::UnitSnapshot::LastMouseCount},
    {"Keyboard", &R::KeyboardHookProc, &R::UnitSnapshot::LastKeyboardCount},
    {"Timer", &R::TimerStirProc, &R::UnitSnapshot::LastTimerCount},
};

void PrintTo(const Source& source, std::ostream* os)
{
    *os << source.name;
}

class EachSource : public ::testing::TestWithParam<Source>
{
protected:
    // The last counts are not reset here, so a test must first set them with a call or read them
    // from a snapshot.
    void SetUp() override
    {
        R::setPoolBusy(false);
        R::resetPoolToFixedStart();
    }
};

// The pool a source call should give: the fixed start stirred with these bytes.
R::PoolState FixedStartStirredWith(std::initializer_list<std::uint8_t> bytes)
{
    // This leaves the shared pool in the expected state, so a caller must reset it again before
    // running the real call.
    R::resetPoolToFixedStart();
    for (std::uint8_t b : bytes)
        R::StirByte(b);
    return R::snapshot().pool;
}

TEST_P(EachSource, StirsTheLowByteOfTheCounterAdvance)
{
    struct Step
    {
        std::int64_t reference, count;
        std::uint8_t stirred;
    };
    // The difference wraps: 0x205 - 0x1F0 is 0x15, the reverse is -0x15, whose low byte is 0xEB,
    // and going from INT64_MAX to INT64_MIN counts as an advance of 1. An unchanged count still
    // stirs a 0 byte.
    const Step steps[] = {
        {0x1F0, 0x205, 0x15},
        {0x205, 0x1F0, 0xEB},
        {-1, 0, 0x01},
        {0, -1, 0xFF},
        {INT64_MAX, INT64_MIN, 0x01},
        {INT64_MIN, INT64_MAX, 0xFF},
        {1000, 1000, 0x00},
    };
    const Source source = GetParam();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.count);
        const R::PoolState expected = FixedStartStirredWith({step.stirred});

        // Busy calls move the reference without stirring.
        R::resetPoolToFixedStart();
        R::setPoolBusy(true);
        source.proc(step.reference);
        R::setPoolBusy(false);
        source.proc(step.count);

        const R::UnitSnapshot after = R::snapshot();
        EXPECT_EQ(after.pool, expected);
        EXPECT_EQ(after.*source.reference, step.count);
    }
}

TEST_P(EachSource, BusyStillMovesTheReference)
{
    const Source source = GetParam();
    source.proc(1000);
    R::setPoolBusy(true);
    const R::PoolState beforeBusy = R::snapshot().pool;
    source.proc(5000);
    source.proc(5100);
    // The pool is untouched though the count moved twice.
    EXPECT_EQ(R::snapshot().pool, beforeBusy);
    EXPECT_EQ(R::snapshot().*source.reference, 5100);

    // The first stir after busy measures from the last busy call (7), not from 1000 (11).
    R::setPoolBusy(false);
    source.proc(5107);
    const R::PoolState afterBusy = R::snapshot().pool;
    // Rebuilds the expected pool from the state before the busy calls, with one hand-made stir of
    // 7.
    ASSERT_TRUE(R::loadPool(beforeBusy));
    R::StirByte(7);
    EXPECT_EQ(R::snapshot().pool, afterBusy);
}

TEST_P(EachSource, LeavesTheOtherReferencesAlone)
{
    const Source source = GetParam();
    const R::UnitSnapshot before = R::snapshot();
    // Counts are left over from earlier tests, so the advance is taken from the current one and
    // the others are compared with their own earlier values.
    source.proc(before.*source.reference + 12345);
    const R::UnitSnapshot after = R::snapshot();
    for (const Source& other : Sources) {
        if (other.reference != source.reference) {
            EXPECT_EQ(after.*other.reference, before.*other.reference) << other.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, EachSource, ::testing::ValuesIn(Sources),
                         [](const ::testing::TestParamInfo<Source>& info) { return info.param.name; });

// Seeding

TEST(SeedPool, TakesTheFixedStepsAndTheTimerPasses)
{
    // A source call made while busy stirs nothing, and the timer passes are counted below.
    R::setPoolBusy(false);
    // The two readings bracket the seeding, so the count left by the timer passes must lie between
    // them.
    const std::int64_t before = R::readCounter();
    R::SeedPool();
    const std::int64_t after = R::readCounter();
    const R::UnitSnapshot seeded = R::snapshot();

    // 256 fixed steps, three memory figures, date, time, 256 timer passes, time again.
    EXPECT_EQ(seeded.pool.Rotor, std::uint8_t(1 + 256 + 3 * 4 + 4 + 4 + 256 + 4));
    EXPECT_TRUE(IsPermutation(seeded.pool.Cards));
    EXPECT_GE(seeded.LastTimerCount, before);
    EXPECT_LE(seeded.LastTimerCount, after);

    // The timing of the yields and the clock make every seeding different.
    R::SeedPool();
    EXPECT_NE(R::snapshot().pool, seeded.pool);
}

struct DayCase
{
    QDate date;
    std::uint32_t day;
};

TEST(SeedFigures, DayNumberCountsFromTheThirtiethOfDecember1899)
{
    // Days before the start wrap below zero, so the 29th gives 0xFFFFFFFF. 1 March 1900 is 2 + 31
    // + 28 = 61; a leap day would make it 62.
    const DayCase cases[] = {
        {QDate(1899, 12, 30), 0},
        {QDate(1899, 12, 31), 1},
        {QDate(1900, 1, 1), 2},
        {QDate(1900, 3, 1), 61},  // 1900 is no leap year
        {QDate(2000, 1, 1), 36526},
        {QDate(1899, 12, 29), 0xFFFFFFFFu},
    };
    for (const DayCase& c : cases)
        EXPECT_EQ(R::localDayNumber(c.date), c.day) << c.date.toString(Qt::ISODate).toStdString();
}

TEST(SeedFigures, DayFractionIsScaledToThirtyOneBitsAndRounded)
{
    // The scale is 2^31 - 1, so a quarter of a day is 2147483647 / 4 = 536870911.75, rounded to
    // 536870912. The last millisecond of the day stays 25 below the top value.
    const struct
    {
        QTime time;
        std::uint32_t value;
    } cases[] = {
        {QTime(0, 0), 0},
        {QTime(6, 0), 536870912},      // 536870911.75
        {QTime(12, 0), 1073741824},    // 1073741823.5
        {QTime(23, 59, 59, 999), 2147483622},
    };
    for (const auto& c : cases)
        EXPECT_EQ(R::dayFraction(c.time), c.value) << c.time.toString().toStdString();
}

TEST(SeedFigures, MeminfoFieldsAreReadInBytesAndBadLinesGiveZero)
{
    // MemAvailableSoon stands before MemAvailable to catch a match on the start of a name. 4194305
    // kB is just over 2^32 bytes, so 32-bit arithmetic would lose the upper part. Huge does not
    // fit 64 bits as a number, and Big is 2^54, which overflows only when multiplied by 1024. The
    // last line has no newline.
    const char* meminfo = "MemTotal:       16000000 kB\n"
                          "MemAvailableSoon: 9 kB\n"
                          "MemAvailable:    4194305 kB\n"
                          "SwapFree:  abc kB\n"
                          "Huge: 99999999999999999999 kB\n"
                          "Big: 18014398509481984 kB\n"
                          "HugePages_Free:        5\n"
                          "Odd: 5 MB\n"
                          "Last: 3 kB";
    const struct
    {
        const char* field;
        std::uint64_t bytes;
    } cases[] = {
        {"MemTotal", 16000000ull * 1024},
        {"MemAvailable", 4194305ull * 1024},
        {"MemAvailableSoon", 9 * 1024},
        {"SwapFree", 0},
        {"Huge", 0},
        {"Big", 0},
        {"HugePages_Free", 5},
        {"Odd", 0},
        {"Last", 3 * 1024},
        {"Missing", 0},
        {"Mem", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(R::meminfoBytes(meminfo, c.field), c.bytes) << c.field;
    EXPECT_EQ(R::meminfoBytes("", "MemAvailable"), 0u);
}

TEST(SeedFigures, TheProcessFilesAreReallyRead)
{
    // an unread statm counts no pages in use: the whole 2^47-byte space, whose low 32 bits are 0
    const R::MemoryFigures figures = R::readMemoryFigures();
    EXPECT_NE(figures.AvailVirtual, 0u);
    // a kernel with MemAvailable gives it, not the sysinfo stand-in
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    ASSERT_TRUE(meminfo.open(QIODevice::ReadOnly));
    const std::uint64_t available = R::meminfoBytes(meminfo.readAll().toStdString(), "MemAvailable");
    // Without a real figure from the kernel the comparison below would mean nothing.
    ASSERT_NE(available, 0u);
    // both are the low 32 bits of a figure that moves a little between the two reads
    const std::uint32_t apart = figures.AvailPhys - std::uint32_t(available);
    EXPECT_LT(std::min(apart, std::uint32_t(0u - apart)), 64u << 20);
}

TEST(SeedFigures, AWindowlessTimerIsNeverShorterThanTenMilliseconds)
{
    // Zero and negative requests are raised to 10 as well; from 10 upwards the request is kept.
    for (int requested : {-5, 0, 1, 9})
        EXPECT_EQ(R::timerIntervalFor(requested), 10) << requested;
    EXPECT_EQ(R::timerIntervalFor(10), 10);
    EXPECT_EQ(R::timerIntervalFor(250), 250);
}

// Lifecycle with no application object: the sources cannot be installed, silently.

TEST(LifecycleWithoutApplication, RunsAndInstallsNothing)
{
    const std::int64_t before = R::readCounter();
    RNDGen::initialize();
    const R::UnitSnapshot initialised = R::snapshot();
    // Busy from the start: until startSources runs, a source call would move its count but not the
    // pool.
    EXPECT_TRUE(initialised.PoolBusy);
    EXPECT_FALSE(EntropyHooksInstalled());
    EXPECT_GE(initialised.LastTimerCount, before);
    // The starting counts do not decrease from timer to mouse to keyboard.
    EXPECT_LE(initialised.LastTimerCount, initialised.LastMouseCount);
    EXPECT_LE(initialised.LastMouseCount, initialised.LastKeyboardCount);

    RNDGen::startSources();
    EXPECT_FALSE(EntropyHooksInstalled());
    EXPECT_EQ(R::stirTimerObject(), nullptr);
    // The flag goes down even though no source could be installed.
    EXPECT_FALSE(R::snapshot().PoolBusy);

    RNDGen::finalize();
    EXPECT_TRUE(R::snapshot().PoolBusy);
    const R::PoolState finalised = R::snapshot().pool;
    // After finalize the flag is up again, so a late source call must leave the pool alone.
    R::KeyboardHookProc(R::readCounter());
    EXPECT_EQ(R::snapshot().pool, finalised);

    // Drawing still works after finalize and takes its usual four bytes, seen as four steps of
    // Rotor.
    const std::int32_t v = RandomInt(6);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 6);
    EXPECT_EQ(std::uint8_t(R::snapshot().pool.Rotor - finalised.Rotor), 4);
}

} // namespace
