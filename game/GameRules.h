// Score and clock text of a game.
#pragma once

#include <string>

// 100 to 300: falls with the hints used (none after five) and with the time
// taken (full bonus below 120 s, none from 320 s). Negative inputs count as 0.
int ComputeScore(int HintCount, int GameSeconds);

namespace GameRules {

// "m:ss" with minutes and seconds each padded to two digits: 00:07, 01:40,
// 125:03. Negative seconds read as 0.
std::string clockText(int seconds);

} // namespace GameRules
