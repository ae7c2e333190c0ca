/*
 * Deals pictures by moving a cursor through a shuffled order, and draws the blurred variant
 * separately for each game.
 */
#include "game/PictureDeck.h"

#include "game/RandomSource.h"

#include <utility>

namespace {

// RandomInt(n) folded into 0 .. n - 1 even if a source breaks its contract.
int drawBelow(RandomSource& random, int n)
{
    // The remainder keeps the sign of the dividend: with n = 7, -10 gives -3, which becomes 4.
    const int value = random.RandomInt(n) % n;
    return value < 0 ? value + n : value;
}

} // namespace

PictureChoice PictureDeck::next(RandomSource& random)
{
    // The cursor starts at PictureCount, so the first call shuffles too.
    if (m_pictureCursor == PictureCount)
        shuffle(random);
    ++m_pictureCursor;
    PictureChoice choice;
    choice.picture = m_pictureOrder[m_pictureCursor];
    choice.variant = drawBelow(random, VariantCount) + 1;
    choice.fuzzyName = fuzzyName(choice.variant, choice.picture);
    choice.clearName = clearName(choice.picture);
    return choice;
}

int PictureDeck::PictureOrder(int i) const
{
    if (i < 1 || i > PictureCount)
        return 0;
    return m_pictureOrder[i];
}

std::string PictureDeck::fuzzyName(int variant, int picture)
{
    return "Fuzzy" + std::to_string(variant) + std::to_string(picture);
}

std::string PictureDeck::clearName(int picture)
{
    return "Clear" + std::to_string(picture);
}

void PictureDeck::shuffle(RandomSource& random)
{
    for (int i = 1; i <= PictureCount; ++i)
        m_pictureOrder[i] = i;
    // Fisher-Yates from the top: entry k swaps with one of 1..k, itself included, so a uniform
    // source makes every order equally likely.
    for (int k = PictureCount; k >= 2; --k) {
        const int j = drawBelow(random, k) + 1;
        std::swap(m_pictureOrder[k], m_pictureOrder[j]);
    }
    m_pictureCursor = 0;
}
