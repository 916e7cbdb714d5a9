#include "game/game_choice.h"

#include "game/game_table.h"

namespace drawmark {

std::size_t ChosenGame::EraOn(std::string_view isoDate) const {
    std::size_t found = kNoEra;
    for (std::size_t i = 0; i < eras.size(); ++i) {
        if (eras[i].from <= isoDate) {
            found = i;
        }
    }
    return found;
}

std::string ChosenGame::Label() const {
    return name.empty() ? eras.back().formatText : name;
}

ChosenGame ChooseGame(std::string_view text) {
    ChosenGame game;
    if (!text.empty() && text.front() >= '0' && text.front() <= '9') {
        const GameFormat format = ParseGameFormat(text);
        for (std::size_t i = 0; i < format.extras.size(); ++i) {
            game.extraNames.push_back("extra" + std::to_string(i + 1));
        }
        game.eras.push_back({"", format, FormatText(format)});
        return game;
    }
    const NamedGame* named = FindGame(text);
    if (named == nullptr) {
        std::string names;
        for (const NamedGame& known : GameTable()) {
            names += names.empty() ? "" : ", ";
            names += known.name;
        }
        throw GameFormatError("no game is called '" + std::string(text) +
                              "': a FORMAT such as 6/49+1 or one of " + names +
                              " (drawmark games lists them)");
    }
    game.name = named->name;
    for (std::string_view extra : named->extraNames) {
        game.extraNames.emplace_back(extra);
    }
    for (const GameEra& era : named->eras) {
        const GameFormat format = ParseGameFormat(era.format);
        game.eras.push_back({std::string(era.from), format, FormatText(format)});
    }
    return game;
}

ChosenGame DefaultGame() {
    ChosenGame game = ChooseGame("6/49+1");
    game.extraNames = {"bonus"};
    return game;
}

}  // namespace drawmark
