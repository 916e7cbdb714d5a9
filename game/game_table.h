#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/game_format.h"

namespace drawmark {

// One format of a game, in force from the drawing of its date on, until the next era's.
struct GameEra {
    std::string_view from;    // ISO date of the first drawing under this format
    std::string_view format;  // a FORMAT, as ParseGameFormat reads it
    std::string_view source;  // where the date and the format can be checked
};

// A game of the built-in table: its name on the command line, what players call it, the
// names of its extra draws in order (as history headers and --columns name them) and its
// eras, oldest first.
struct NamedGame {
    std::string_view name;
    std::string_view title;
    std::vector<std::string_view> extraNames;
    std::vector<GameEra> eras;
};

// Every game of the table, in the order `drawmark games` lists them.
std::span<const NamedGame> GameTable();

// The game of that name, or null.
const NamedGame* FindGame(std::string_view name);

}  // namespace drawmark
