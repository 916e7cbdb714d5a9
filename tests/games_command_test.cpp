#include "app/games_command.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/game_table.h"

namespace drawmark {
namespace {

TEST(GamesCommand, ListsEveryGameAndEraInTextAndJson) {
    const std::string text = GamesText();
    const nlohmann::json json = nlohmann::json::parse(GamesJson());
    ASSERT_EQ(json.at("games").size(), GameTable().size());
    for (std::size_t g = 0; g < GameTable().size(); ++g) {
        const NamedGame& game = GameTable()[g];
        const nlohmann::json& listed = json["games"][g];
        EXPECT_EQ(listed.at("name"), game.name);
        EXPECT_EQ(listed.at("extras").size(), game.extraNames.size());
        ASSERT_EQ(listed.at("eras").size(), game.eras.size());
        EXPECT_NE(text.find(std::string(game.name) + ": " + std::string(game.title)),
                  std::string::npos);
        for (std::size_t e = 0; e < game.eras.size(); ++e) {
            EXPECT_EQ(listed["eras"][e].at("from"), game.eras[e].from);
            EXPECT_EQ(listed["eras"][e].at("format"), game.eras[e].format);
            EXPECT_EQ(listed["eras"][e].at("source"), game.eras[e].source);
        }
    }
    EXPECT_NE(text.find("powerball: Powerball (United States) (extra draws: powerball)\n"
                        "  from 2009-01-07  5/59+1/39\n"
                        "    source: "),
              std::string::npos)
        << text;
}

TEST(GamesCommand, TakesNoFile) {
    std::string out, messages;
    const CommandOutput output{[&](std::string_view t) { out += t; },
                               [&](std::string_view t) { messages += t; }};
    Arguments arguments;
    arguments.positionals = {"canada.csv"};
    EXPECT_EQ(RunGamesCommand(arguments, output), 2);
    EXPECT_TRUE(out.empty());
    EXPECT_NE(
        messages.find(
            "drawmark games: takes no file, but was given canada.csv (see drawmark games --help)"),
        std::string::npos);
}

}  // namespace
}  // namespace drawmark
