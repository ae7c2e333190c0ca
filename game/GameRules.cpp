/*
 * Stateless integer arithmetic and text formatting: the score of a game and the clock's reading.
 */
#include "game/GameRules.h"

#include <algorithm>

int ComputeScore(int HintCount, int GameSeconds)
{
    HintCount = std::max(HintCount, 0);
    GameSeconds = std::max(GameSeconds, 0);
    int score = 100;
    if (HintCount < 5)
        score += 100 - 20 * HintCount;
    // The sloping bonus meets the flat one: 120 s gives (320 - 120) / 2 = 100, while 319 s already
    // rounds down to 0.
    if (GameSeconds < 120)
        score += 100;
    else if (GameSeconds < 320)
        score += (320 - GameSeconds) / 2;
    return score;
}

namespace {

std::string twoDigits(int value)
{
    std::string text = std::to_string(value);
    if (value < 10)
        text.insert(0, 1, '0');
    return text;
}

} // namespace

std::string GameRules::clockText(int seconds)
{
    seconds = std::max(seconds, 0);
    return twoDigits(seconds / 60) + ":" + twoDigits(seconds % 60);
}
