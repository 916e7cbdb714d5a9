#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "game/game_format.h"

namespace drawmark {

// The game a history is read as: a game of the table with its eras, or one FORMAT, which
// has one era for all dates.
struct ChosenGame {
    struct Era {
        std::string from;  // ISO date of its first drawing; empty for a FORMAT's one era
        GameFormat format;
        std::string formatText;
    };

    std::string name;  // empty for a FORMAT
    // The name of each extra draw, as headers and --columns call it: the table's names, or
    // extra1, extra2... for a FORMAT. As many as the era with the most extra draws has.
    std::vector<std::string> extraNames;
    std::vector<Era> eras;  // oldest first

    static constexpr std::size_t kNoEra = static_cast<std::size_t>(-1);
    // The era in force on an ISO date, or kNoEra for a date before the first.
    std::size_t EraOn(std::string_view isoDate) const;
    // The game as a user names it: the name, or the FORMAT.
    std::string Label() const;
};

// The game of --game: a FORMAT when it begins with a digit, else a name of the table. An
// unknown name or a bad FORMAT throws GameFormatError, which for a name lists the names.
ChosenGame ChooseGame(std::string_view nameOrFormat);

// The game of a history read without --game: 6/49 with a bonus from the same drum.
ChosenGame DefaultGame();

}  // namespace drawmark
