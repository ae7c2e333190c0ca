/*
 * Counts seconds one at a time and looks each new count up in a table of three exact moments. No
 * lamp state is kept, so a count that is skipped loses its lamp change.
 */
#include "game/TotalTimeLamps.h"

#include "game/GameRules.h"

#include <limits>

std::vector<LampChange> TotalTimeLamps::changesAt(int totalSeconds)
{
    switch (totalSeconds) {
    case 1:
        return {{1, LitGreen}};
    case 901:
        return {{1, UnlitGreen}, {2, LitYellow}};
    case 1201:
        return {{2, UnlitYellow}, {3, LitRed}};
    default:
        return {};
    }
}

std::string TotalTimeLamps::tooltip(int totalSeconds)
{
    return "Общее время - " + GameRules::clockText(totalSeconds);
}

std::vector<LampChange> TotalTimeLamps::tick()
{
    // a run of 68 years stops counting rather than wrapping round
    if (m_totalSeconds < std::numeric_limits<int>::max())
        ++m_totalSeconds;
    return changesAt(m_totalSeconds);
}
