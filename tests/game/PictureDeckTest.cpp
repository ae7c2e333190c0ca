// Picture order, blur variant and resource names of each game.
#include "game/PictureDeck.h"

#include "tests/game/ScriptedRandomSource.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace {

// Checks how the deck picks a picture and a blur variant for each game. The order is shuffled once
// for seven games, a cursor walks through it, and each call of next draws a variant of its own.
// Random sources record the bounds asked for or play back fixed answers, so both the order of the
// draws and their result can be compared.
std::vector<int> orderOf(const PictureDeck& deck)
{
    std::vector<int> order;
    for (int i = 1; i <= 7; ++i)
        order.push_back(deck.PictureOrder(i));
    return order;
}

} // namespace

TEST(PictureDeck, ShuffleSwapsFromTheTopDown)
{
    struct Case
    {
        std::vector<int> answers; // RandomInt(7) .. RandomInt(2)
        std::vector<int> order;
    };
    // Position n, from 7 down to 2, is swapped with position answer + 1. In the last row, 2 swaps
    // places 7 and 3, giving 1 2 7 4 5 6 3; 0 swaps 6 and 1, giving 6 2 7 4 5 1 3; 4 leaves place
    // 5 alone; then 1, 1 and 0 lead to 7 6 4 2 5 1 3.
    const Case cases[] = {
        {{6, 5, 4, 3, 2, 1}, {1, 2, 3, 4, 5, 6, 7}},
        {{0, 0, 0, 0, 0, 0}, {2, 3, 4, 5, 6, 7, 1}},
        {{2, 0, 4, 1, 1, 0}, {7, 6, 4, 2, 5, 1, 3}},
    };
    for (const Case& c : cases) {
        std::vector<int> answers = c.answers;
        // Answers count from zero and variants from one, so 2 gives variant 3.
        answers.push_back(2); // the variant
        ScriptedRandomSource random(answers);
        PictureDeck deck;
        const PictureChoice choice = deck.next(random);
        EXPECT_EQ(orderOf(deck), c.order);
        EXPECT_EQ(choice.picture, c.order[0]);
        EXPECT_EQ(choice.variant, 3);
        EXPECT_EQ(deck.PictureCursor(), 1);
    }
}

TEST(PictureDeck, RandomCallsComeInShuffleThenVariantOrder)
{
    SeededRandomSource random(7);
    PictureDeck deck;
    // A new deck stands at the end of its order, which makes the first call of next shuffle.
    EXPECT_EQ(deck.PictureCursor(), 7);

    deck.next(random);
    EXPECT_EQ(random.calls, (std::vector<int>{7, 6, 5, 4, 3, 2, 4}));
    for (int game = 2; game <= 7; ++game) {
        random.calls.clear();
        deck.next(random);
        EXPECT_EQ(random.calls, std::vector<int>{4}) << "game " << game;
    }
    random.calls.clear();
    deck.next(random);
    EXPECT_EQ(random.calls, (std::vector<int>{7, 6, 5, 4, 3, 2, 4})) << "the eighth game reshuffles";
    EXPECT_EQ(deck.PictureCursor(), 1);
}

TEST(PictureDeck, EverySevenGamesShowEachPictureOnce)
{
    for (unsigned seed : {1u, 2u, 3u, 42u, 2024u}) {
        SeededRandomSource random(seed);
        PictureDeck deck;
        // The same deck goes through all three rounds, so the reshuffles between them are covered
        // as well.
        for (int round = 0; round < 3; ++round) {
            std::set<int> shown;
            for (int game = 0; game < 7; ++game) {
                const PictureChoice choice = deck.next(random);
                EXPECT_GE(choice.picture, 1);
                EXPECT_LE(choice.picture, 7);
                EXPECT_GE(choice.variant, 1);
                EXPECT_LE(choice.variant, 4);
                shown.insert(choice.picture);
            }
            EXPECT_EQ(shown.size(), 7u) << "seed " << seed << " round " << round;
        }
    }
}

TEST(PictureDeck, ResourceNamesJoinVariantAndPicture)
{
    struct Case
    {
        int variantAnswer;
        const char* fuzzy;
        const char* clear;
    };
    // identity order, so the first game shows picture 1
    const Case cases[] = {{0, "Fuzzy11", "Clear1"}, {2, "Fuzzy31", "Clear1"}, {3, "Fuzzy41", "Clear1"}};
    // The variant goes into the blurred name only; the clear picture is the same for each variant.
    for (const Case& c : cases) {
        ScriptedRandomSource random({6, 5, 4, 3, 2, 1, c.variantAnswer});
        PictureDeck deck;
        const PictureChoice choice = deck.next(random);
        EXPECT_EQ(choice.fuzzyName, c.fuzzy);
        EXPECT_EQ(choice.clearName, c.clear);
    }
    EXPECT_EQ(PictureDeck::fuzzyName(3, 5), "Fuzzy35");
    EXPECT_EQ(PictureDeck::clearName(7), "Clear7");
}

TEST(PictureDeck, OutOfRangeRandomAnswersStillGiveValidPictures)
{
    // The first six answers feed the shuffle and the seventh the variant, and each lies outside
    // its bound. The order must still be a permutation of 1 to 7.
    ScriptedRandomSource random({-1, 100, INT_MIN, INT_MAX, 7, -2, 9});
    PictureDeck deck;
    std::set<int> shown;
    for (int game = 0; game < 7; ++game) {
        const PictureChoice choice = deck.next(random);
        EXPECT_GE(choice.variant, 1);
        EXPECT_LE(choice.variant, 4);
        shown.insert(choice.picture);
    }
    EXPECT_EQ(shown, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
    // Places outside 1 to 7 give 0, which is no picture number.
    EXPECT_EQ(deck.PictureOrder(0), 0);
    EXPECT_EQ(deck.PictureOrder(8), 0);
}
