// Score and game clock text.
#include "game/GameRules.h"

#include <gtest/gtest.h>

// Checks the score and the clock text with tables and one sweep over the inputs. The score adds
// two parts: 200 less 20 a hint but at least 100, and (320 - seconds) / 2 held between 0 and 100.
// For example, 3 hints and 200 s give 140 + 60 = 200.
TEST(ComputeScore, HintsAndSecondsTable)
{
    struct Case
    {
        int hints, seconds, score;
    };
    const Case cases[] = {
        {0, 119, 300}, {0, 120, 300}, {0, 121, 299}, {0, 319, 200}, {0, 320, 200}, {0, 400, 200},
        {1, 119, 280}, {1, 120, 280}, {1, 121, 279}, {1, 319, 180}, {1, 320, 180}, {1, 400, 180},
        {4, 119, 220}, {4, 120, 220}, {4, 121, 219}, {4, 319, 120}, {4, 320, 120}, {4, 400, 120},
        {5, 119, 200}, {5, 120, 200}, {5, 121, 199}, {5, 319, 100}, {5, 320, 100}, {5, 400, 100},
        {7, 119, 200}, {7, 120, 200}, {7, 121, 199}, {7, 319, 100}, {7, 320, 100}, {7, 400, 100},
        {2, 0, 260},   {3, 200, 200},  {0, 318, 201},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComputeScore(c.hints, c.seconds), c.score) << c.hints << " hints, " << c.seconds << " s";
}

TEST(ComputeScore, StaysBetween100And300AndNeverRisesWithHintsOrTime)
{
    // Both ranges start below zero, so negative input must land between 100 and 300 too. Comparing
    // each score with its direct neighbours is enough to show that it never rises across the
    // range.
    for (int hints = -3; hints <= 12; ++hints)
        for (int seconds = -10; seconds <= 1000; ++seconds) {
            const int score = ComputeScore(hints, seconds);
            ASSERT_GE(score, 100) << hints << "/" << seconds;
            ASSERT_LE(score, 300) << hints << "/" << seconds;
            ASSERT_LE(ComputeScore(hints + 1, seconds), score) << hints << "/" << seconds;
            ASSERT_LE(ComputeScore(hints, seconds + 1), score) << hints << "/" << seconds;
        }
}

TEST(ClockText, MinutesAndSecondsPaddedToTwoDigits)
{
    struct Case
    {
        int seconds;
        const char* text;
    };
    // 7503 s is 125 * 60 + 3: minutes may take three digits, and a negative count reads as zero.
    const Case cases[] = {
        {0, "00:00"},     {7, "00:07"},    {59, "00:59"},   {60, "01:00"},
        {100, "01:40"},   {599, "09:59"},  {600, "10:00"},  {899, "14:59"},
        {5999, "99:59"},  {6000, "100:00"}, {7503, "125:03"}, {-4, "00:00"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameRules::clockText(c.seconds), c.text) << c.seconds;
}
