// The mixing step, output and RandomInt, from the pool's fixed start.
#include "rndgen/RNDGen.h"
#include "rndgen/RNDGenInternals.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <numeric>
#include <ostream>
#include <set>
#include <vector>

namespace {

namespace R = RNDGenInternals;

// Checks the pool's stirring step, its byte output and RandomInt against exact values and against
// rules that hold for whatever bytes come out. The pool is state shared by the whole process, so
// the FixedStartPool tests begin by lowering PoolBusy and resetting the pool, while the
// coinciding-index tests load a complete state of their own. Tests take a snapshot, stir or draw,
// then compare snapshots or replay from a saved one with loadPool. Drawing advances the pool just
// as stirring does, so two draws can be compared only after going back to the same state.
bool IsPermutation(const std::array<std::uint8_t, 256>& cards)
{
    std::array<std::uint8_t, 256> sorted = cards;
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 256; ++i) {
        if (sorted[i] != i)
            return false;
    }
    return true;
}

// Each call moves the pool on by count bytes, so a second call continues the stream instead of
// repeating it.
std::vector<std::uint8_t> Output(int count)
{
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
    R::RandomFill(bytes.data(), count);
    return bytes;
}

class FixedStartPool : public ::testing::Test
{
protected:
    // The busy flag and the pool outlive a test, so both are put back here; otherwise a result
    // would depend on which tests ran before.
    void SetUp() override
    {
        R::setPoolBusy(false);
        R::resetPoolToFixedStart();
    }
};

TEST_F(FixedStartPool, MatchesTheKnownStateAndOutput)
{
    const R::PoolState pool = R::snapshot().pool;
    EXPECT_EQ(pool.Rotor, 1);
    EXPECT_EQ(pool.Ratchet, 19);
    EXPECT_EQ(pool.Avalanche, 2);
    EXPECT_EQ(pool.LastPlain, 0);
    EXPECT_EQ(pool.LastCipher, 125);
    const std::vector<std::uint8_t> firstCards(pool.Cards.begin(), pool.Cards.begin() + 8);
    EXPECT_EQ(firstCards, (std::vector<std::uint8_t>{223, 216, 251, 252, 112, 169, 147, 76}));
    EXPECT_TRUE(IsPermutation(pool.Cards));

    // Drawn after the state checks, because drawing changes the state they look at.
    EXPECT_EQ(Output(16), (std::vector<std::uint8_t>{193, 224, 223, 108, 231, 6, 163, 47, 183, 178,
                                                     91, 122, 197, 95, 67, 106}));
}

// These are the output bytes of the test above, taken four at a time with the lowest first: 193,
// 224, 223, 108 give 193 + 224*256 + 223*65536 + 108*16777216 = 1826611393.
TEST_F(FixedStartPool, RandomIntGivesTheKnownValues)
{
    EXPECT_EQ(RandomInt(0), 1826611393);
    EXPECT_EQ(RandomInt(0), 799213287);
    EXPECT_EQ(RandomInt(0), 2052829879);
}

TEST_F(FixedStartPool, ResetAlwaysReachesTheSameState)
{
    const R::PoolState start = R::snapshot().pool;
    R::StirLongWord(0xDEADBEEF);
    Output(100);
    // Shows that the stir and the draw really moved the pool; without it a reset that did nothing
    // would pass.
    ASSERT_NE(R::snapshot().pool, start);
    R::resetPoolToFixedStart();
    EXPECT_EQ(R::snapshot().pool, start);
}

TEST_F(FixedStartPool, StirLongWordStirsLeastSignificantByteFirst)
{
    R::StirLongWord(0x11223344);
    const R::PoolState viaLongWord = R::snapshot().pool;

    R::resetPoolToFixedStart();
    for (std::uint8_t b : {0x44, 0x33, 0x22, 0x11})
        R::StirByte(b);
    EXPECT_EQ(R::snapshot().pool, viaLongWord);

    R::resetPoolToFixedStart();
    // The reversed order must give another state, or the equality above would say nothing about
    // byte order.
    for (std::uint8_t b : {0x11, 0x22, 0x33, 0x44})
        R::StirByte(b);
    EXPECT_NE(R::snapshot().pool, viaLongWord);
}

// Pools built by the same start and stirred with the same bytes give the same output;
// a different stir gives a different one.
TEST_F(FixedStartPool, PoolsStirredAlikeGiveAlikeOutput)
{
    std::vector<std::uint8_t> long_(1000);
    // The byte counter wraps after 255, so the values run 17 to 255, then 0, 1 and on, repeating
    // every 256.
    std::iota(long_.begin(), long_.end(), std::uint8_t(17));
    // An empty stir and a single 0 must differ, since stirring a zero byte still moves the pool;
    // {1, 2, 3} against {3, 2, 1} shows that order counts.
    const std::vector<std::vector<std::uint8_t>> stirs = {{}, {0}, {1}, {1, 2, 3}, {3, 2, 1}, long_};

    std::set<std::vector<std::uint8_t>> distinct;
    for (const auto& stir : stirs) {
        SCOPED_TRACE(stir.size());
        R::resetPoolToFixedStart();
        for (std::uint8_t b : stir)
            R::StirByte(b);
        const R::PoolState stirred = R::snapshot().pool;
        const std::vector<std::uint8_t> first = Output(32);

        R::resetPoolToFixedStart();
        for (std::uint8_t b : stir)
            R::StirByte(b);
        EXPECT_EQ(Output(32), first);

        // A copy of the stirred state is a second pool of its own.
        ASSERT_TRUE(R::loadPool(stirred));
        EXPECT_EQ(Output(32), first);
        distinct.insert(first);
    }
    // A set drops duplicates, so two stirs with the same output would leave it with fewer than six
    // entries.
    EXPECT_EQ(distinct.size(), stirs.size());
}

TEST_F(FixedStartPool, LoadPoolRefusesCardsThatAreNotAPermutation)
{
    const R::PoolState before = R::snapshot().pool;
    R::PoolState broken = before;
    // Neighbours in a permutation differ, so this copy makes one value appear twice and another
    // vanish.
    broken.Cards[10] = broken.Cards[11];
    // A changed Rotor lets the last check show that a refused load takes over no field at all, not
    // just no cards.
    broken.Rotor = 99;
    EXPECT_FALSE(R::loadPool(broken));
    EXPECT_EQ(R::snapshot().pool, before);
}

// Cards stay a permutation when the step's indices coincide.
struct CoincidingCase
{
    const char* name;
    std::uint8_t rotor, ratchet, lastPlain, lastCipher;
};

// GoogleTest finds this by argument type and prints the case name in failures instead of the raw
// bytes.
void PrintTo(const CoincidingCase& c, std::ostream* os)
{
    *os << c.name;
}

class CoincidingIndices : public ::testing::TestWithParam<CoincidingCase>
{
};

TEST_P(CoincidingIndices, KeepCardsAPermutation)
{
    // With Cards[i] = i the step moves Ratchet to Ratchet + Rotor and Rotor to Rotor + 1
    // before any card moves; the table is built on that.
    const CoincidingCase c = GetParam();
    R::PoolState state;
    std::iota(state.Cards.begin(), state.Cards.end(), std::uint8_t(0));
    state.Rotor = c.rotor;
    state.Ratchet = c.ratchet;
    state.LastPlain = c.lastPlain;
    state.LastCipher = c.lastCipher;
    state.Avalanche = 0;
    ASSERT_TRUE(R::loadPool(state));

    for (std::uint8_t input : {0, 0x5A, 0xFF}) {
        // Reloaded for each input, because one stir already moves the indices away from the
        // coincidence under test.
        ASSERT_TRUE(R::loadPool(state));
        R::StirByte(input);
        const R::PoolState after = R::snapshot().pool;
        EXPECT_TRUE(IsPermutation(after.Cards)) << c.name << " input " << int(input);
        // The cast wraps as the pool's byte does: in WrapAround, 255 + 1 becomes 0.
        EXPECT_EQ(after.Rotor, std::uint8_t(c.rotor + 1));
        EXPECT_EQ(after.LastPlain, input);
    }
    // Goes on from the last stirred state, so later steps run on cards that are no longer in
    // order.
    for (int i = 0; i < 2000; ++i)
        R::StirByte(static_cast<std::uint8_t>(i * 7));
    EXPECT_TRUE(IsPermutation(R::snapshot().pool.Cards)) << c.name;
}

// For example, RatchetIsLastCipher starts with Rotor 10 and Ratchet 5, so Ratchet becomes 15, the
// LastCipher given; AllFourAlike brings Ratchet 1 + 10 and Rotor 10 + 1 both to 11, where the
// other two already are.
INSTANTIATE_TEST_SUITE_P(
    Table, CoincidingIndices,
    ::testing::Values(CoincidingCase{"RatchetIsLastCipher", 10, 5, 40, 15},
                      CoincidingCase{"RatchetIsLastPlain", 10, 5, 15, 40},
                      CoincidingCase{"RotorIsLastPlain", 10, 5, 11, 40},
                      CoincidingCase{"RotorIsLastCipher", 10, 5, 40, 11},
                      CoincidingCase{"LastPlainIsLastCipher", 10, 5, 40, 40},
                      CoincidingCase{"RatchetIsRotor", 10, 1, 40, 50},
                      CoincidingCase{"AllFourAlike", 10, 1, 11, 11},
                      CoincidingCase{"WrapAround", 255, 0, 0, 255}),
    [](const ::testing::TestParamInfo<CoincidingCase>& info) { return info.param.name; });

TEST_F(FixedStartPool, LongStirringKeepsCardsAPermutation)
{
    // Mixing in the second byte of i keeps the input from repeating every 256 steps: i = 0 stirs
    // 0, i = 256 stirs 1.
    for (int i = 0; i < 100000; ++i)
        R::StirByte(static_cast<std::uint8_t>(i ^ (i >> 8)));
    EXPECT_TRUE(IsPermutation(R::snapshot().pool.Cards));
}

// RandomInt

TEST_F(FixedStartPool, RandomIntOfOneIsAlwaysZero)
{
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(RandomInt(1), 0);
}

// WithParamInterface adds only the parameter; TestWithParam would bring in a second Test base
// beside the one from FixedStartPool.
class RandomIntRange : public FixedStartPool, public ::testing::WithParamInterface<std::int32_t>
{
};

TEST_P(RandomIntRange, StaysWithinZeroToNMinusOne)
{
    const std::int32_t n = GetParam();
    std::set<std::int32_t> seen;
    // The start is fixed, so the same 2000 draws come every run and the coverage checks below
    // cannot fail by chance.
    for (int i = 0; i < 2000; ++i) {
        const std::int32_t v = RandomInt(n);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, n);
        seen.insert(v);
    }
    // Small ranges are covered completely, large ones are not stuck on a few values.
    if (n <= 100)
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(n));
    else
        EXPECT_GT(seen.size(), std::size_t(1000));
}

INSTANTIATE_TEST_SUITE_P(Table, RandomIntRange, ::testing::Values(2, 3, 4, 7, 100, 65537, INT32_MAX));

class RandomIntNonPositive : public FixedStartPool, public ::testing::WithParamInterface<std::int32_t>
{
};

TEST_P(RandomIntNonPositive, IsTheWholeNonNegativeValue)
{
    bool highHalfSeen = false;
    for (int i = 0; i < 2000; ++i) {
        const std::int32_t v = RandomInt(GetParam());
        ASSERT_GE(v, 0);
        // A value of 2^30 or more proves that bit 30 is filled too, so the result spans the full
        // 31 bits.
        highHalfSeen = highHalfSeen || v >= (1 << 30);
    }
    EXPECT_TRUE(highHalfSeen);
}

INSTANTIATE_TEST_SUITE_P(Table, RandomIntNonPositive, ::testing::Values(0, -1, -7, INT32_MIN));

// Every call consumes four output bytes whatever N is, and folds the same 31-bit value.
TEST_F(FixedStartPool, RandomIntConsumesFourBytesAndFoldsTheSameValue)
{
    for (std::int32_t n : {INT32_MIN, -5, 0, 1, 2, 7, 1000, INT32_MAX}) {
        SCOPED_TRACE(n);
        // Gives each N a different starting pool, so the rules are not tried on one value alone.
        R::StirByte(static_cast<std::uint8_t>(n));
        const R::PoolState start = R::snapshot().pool;
        const std::int32_t whole = RandomInt(0);
        const R::PoolState afterWhole = R::snapshot().pool;

        ASSERT_TRUE(R::loadPool(start));
        const std::int32_t folded = RandomInt(n);
        EXPECT_EQ(R::snapshot().pool, afterWhole);
        // Rotor rises by one for each byte drawn; the byte cast keeps the difference right when it
        // wraps past 255.
        EXPECT_EQ(std::uint8_t(afterWhole.Rotor - start.Rotor), 4);
        // For a whole value of 1826611393, N = 1000 gives 393 and N = 7 gives 5; N of zero or
        // below leaves it unfolded.
        EXPECT_EQ(folded, n > 0 ? whole % n : whole);

        ASSERT_TRUE(R::loadPool(start));
        const std::vector<std::uint8_t> b = Output(4);
        // The top byte is widened before the shift, since 128 or more shifted by 24 does not fit a
        // signed int.
        const std::uint32_t littleEndian = b[0] | b[1] << 8 | b[2] << 16 | std::uint32_t(b[3]) << 24;
        EXPECT_EQ(whole, static_cast<std::int32_t>(littleEndian & 0x7FFFFFFF));
    }
}

// RandomFill

TEST_F(FixedStartPool, RandomFillWritesNothingForNoCountOrNoBuffer)
{
    const R::PoolState start = R::snapshot().pool;
    for (std::int32_t count : {0, -1, INT32_MIN}) {
        std::array<std::uint8_t, 4> buffer{0xAA, 0xAA, 0xAA, 0xAA};
        R::RandomFill(buffer.data(), count);
        EXPECT_EQ(buffer, (std::array<std::uint8_t, 4>{0xAA, 0xAA, 0xAA, 0xAA})) << count;
    }
    // A positive count with no buffer must not draw the bytes and drop them either: the state
    // check below covers this call and the three above.
    R::RandomFill(nullptr, 16);
    EXPECT_EQ(R::snapshot().pool, start);
}

TEST_F(FixedStartPool, RandomFillLowersPoolBusyInEveryCase)
{
    std::array<std::uint8_t, 4> buffer{};
    // The flag goes down even when the count leaves nothing to write.
    for (std::int32_t count : {4, 0, -3}) {
        R::setPoolBusy(true);
        R::RandomFill(buffer.data(), count);
        EXPECT_FALSE(R::snapshot().PoolBusy) << count;
    }
    R::setPoolBusy(true);
    RandomInt(7);
    EXPECT_FALSE(R::snapshot().PoolBusy);
}

} // namespace
