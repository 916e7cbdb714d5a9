#pragma once

#include <string>
#include <vector>

#include "game/game_format.h"
#include "tickets/match_classes.h"

namespace drawmark {

// A class as players name it: the main numbers matched, then each extra draw from the main
// drum by its name where it was hit ("5+bonus"), each drum of its own by its count ("5+1").
std::string MatchClassName(const MatchClass& match, const GameFormat& format,
                           const std::vector<std::string>& extraNames);

}  // namespace drawmark
