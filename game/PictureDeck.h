// Which picture and which blurred variant each game shows.
#pragma once

#include <array>
#include <string>

class RandomSource;

struct PictureChoice
{
    int picture = 0; // n, 1..7
    int variant = 0; // v, 1..4
    std::string fuzzyName; // "Fuzzy" + v + n
    std::string clearName; // "Clear" + n
};

// Seven games show the seven pictures once each in a random order, then the
// order is shuffled again.
class PictureDeck
{
public:
    static constexpr int PictureCount = 7;
    static constexpr int VariantCount = 4;

    // Shuffles first when the order is used up, then draws the variant.
    PictureChoice next(RandomSource& random);

    // Entry i of the order, i = 1..7; 0 outside that range or before the first shuffle.
    int PictureOrder(int i) const;
    int PictureCursor() const { return m_pictureCursor; }

    static std::string fuzzyName(int variant, int picture);
    static std::string clearName(int picture);

private:
    void shuffle(RandomSource& random);

    std::array<int, PictureCount + 1> m_pictureOrder{}; // [1..7]; [0] unused
    int m_pictureCursor = PictureCount;
};
