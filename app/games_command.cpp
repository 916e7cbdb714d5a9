#include "app/games_command.h"

#include "app/exit_status.h"
#include "game/game_table.h"
#include "runtime/shown_name.h"
#include "stats/json_document.h"

namespace drawmark {

namespace {

constexpr OptionSpec kGamesOptions[] = {
    {"--json", "", ""},
    {"--help", "-h", ""},
};

// Names of the extra draws as a list: "stars", "jolly, superstar", or "none".
std::string ExtraNames(const NamedGame& game) {
    std::string names;
    for (std::string_view name : game.extraNames) {
        if (!names.empty()) {
            names += ", ";
        }
        names += name;
    }
    return names.empty() ? "none" : names;
}

}  // namespace

std::span<const OptionSpec> GamesCommandOptions() {
    return kGamesOptions;
}

std::string GamesText() {
    std::string text;
    for (const NamedGame& game : GameTable()) {
        if (!text.empty()) {
            text += '\n';
        }
        text += std::string(game.name) + ": " + std::string(game.title) +
                " (extra draws: " + ExtraNames(game) + ")\n";
        for (const GameEra& era : game.eras) {
            text += "  from " + std::string(era.from) + "  " + std::string(era.format) + "\n";
            text += "    source: " + std::string(era.source) + "\n";
        }
    }
    return text;
}

std::string GamesJson() {
    std::string json = "{\"games\": [";
    bool firstGame = true;
    for (const NamedGame& game : GameTable()) {
        json += firstGame ? "\n  " : ",\n  ";
        firstGame = false;
        json += "{\"name\": " + JsonString(game.name) + ", \"title\": " + JsonString(game.title) +
                ", \"extras\": [";
        for (std::size_t i = 0; i < game.extraNames.size(); ++i) {
            json += (i == 0 ? "" : ", ") + JsonString(game.extraNames[i]);
        }
        json += "], \"eras\": [";
        for (std::size_t i = 0; i < game.eras.size(); ++i) {
            const GameEra& era = game.eras[i];
            json += (i == 0 ? "" : ", ");
            json += "{\"from\": " + JsonString(era.from) +
                    ", \"format\": " + JsonString(era.format) +
                    ", \"source\": " + JsonString(era.source) + "}";
        }
        json += "]}";
    }
    return json + "\n]}\n";
}

int RunGamesCommand(const Arguments& arguments, const CommandOutput& output) {
    if (!arguments.fault.empty()) {
        return UsageFault(output, "games", arguments.fault);
    }
    if (!arguments.positionals.empty()) {
        return UsageFault(
            output, "games",
            "takes no file, but was given " + ShownName(arguments.positionals.front()));
    }
    output.out(arguments.Has("--json") ? GamesJson() : GamesText());
    return kExitDone;
}

}  // namespace drawmark
