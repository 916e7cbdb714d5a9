#include "game/game_table.h"

#include <gtest/gtest.h>

#include <set>

#include "game/game_choice.h"

namespace drawmark {
namespace {

bool IsIsoDate(std::string_view date) {
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') {
        return false;
    }
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (date[i] < '0' || date[i] > '9') {
            return false;
        }
    }
    const int month = (date[5] - '0') * 10 + (date[6] - '0');
    const int day = (date[8] - '0') * 10 + (date[9] - '0');
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

TEST(GameTable, EveryEraReadsIsSourcedAndFollowsTheOneBefore) {
    std::set<std::string_view> names;
    for (const NamedGame& game : GameTable()) {
        EXPECT_TRUE(names.insert(game.name).second) << "twice: " << game.name;
        EXPECT_FALSE(game.title.empty()) << game.name;
        ASSERT_FALSE(game.eras.empty()) << game.name;
        for (std::size_t i = 0; i < game.eras.size(); ++i) {
            const GameEra& era = game.eras[i];
            EXPECT_TRUE(IsIsoDate(era.from)) << game.name << " " << era.from;
            EXPECT_FALSE(era.source.empty()) << game.name << " " << era.from;
            if (i > 0) {
                EXPECT_LT(game.eras[i - 1].from, era.from) << game.name;
                EXPECT_NE(game.eras[i - 1].format, era.format) << game.name;
            }
            const GameFormat format = ParseGameFormat(era.format);
            // Every extra draw of every era has a name for headers and --columns.
            EXPECT_GE(game.extraNames.size(), format.extras.size())
                << game.name << " " << era.format;
        }
    }
}

TEST(GameTable, HoldsTheErasOfTheHistoriesPlayersDownload) {
    const struct {
        std::string_view game;
        std::vector<std::pair<std::string_view, std::string_view>> eras;
    } kCases[] = {
        {"powerball",
         {{"2009-01-07", "5/59+1/39"}, {"2012-01-15", "5/59+1/35"}, {"2015-10-07", "5/69+1/26"}}},
        {"mega-millions",
         {{"2002-05-17", "5/52+1/52"},
          {"2005-06-22", "5/56+1/46"},
          {"2013-10-22", "5/75+1/15"},
          {"2017-10-31", "5/70+1/25"},
          {"2025-04-08", "5/70+1/24"}}},
        {"euromillions",
         {{"2004-02-13", "5/50+2/9"}, {"2011-05-10", "5/50+2/11"}, {"2016-09-27", "5/50+2/12"}}},
        {"uk-lotto", {{"1994-11-19", "6/49+1"}, {"2015-10-10", "6/59+1"}}},
        {"oz-lotto",
         {{"1994-02-22", "6/45+2"}, {"2005-10-18", "7/45+2"}, {"2022-05-17", "7/47+3"}}},
    };
    for (const auto& c : kCases) {
        const NamedGame* game = FindGame(c.game);
        ASSERT_NE(game, nullptr) << c.game;
        ASSERT_EQ(game->eras.size(), c.eras.size()) << c.game;
        for (std::size_t i = 0; i < c.eras.size(); ++i) {
            EXPECT_EQ(game->eras[i].from, c.eras[i].first) << c.game;
            EXPECT_EQ(game->eras[i].format, c.eras[i].second) << c.game;
        }
    }
    for (std::string_view name :
         {"canada-649", "mark-six", "la-primitiva", "bonoloto", "sa-lotto", "eurojackpot",
          "lotto-max", "superenalotto", "lotto-6aus49", "saturday-lotto"}) {
        EXPECT_NE(FindGame(name), nullptr) << name;
    }
    EXPECT_EQ(FindGame("lotto"), nullptr);
}

TEST(GameTable, TakesTheEraInForceOnADate) {
    const ChosenGame powerball = ChooseGame("powerball");
    const auto format = [&](std::string_view date) {
        return powerball.eras[powerball.EraOn(date)].formatText;
    };
    EXPECT_EQ(powerball.EraOn("2009-01-06"), ChosenGame::kNoEra);
    EXPECT_EQ(format("2009-01-07"), "5/59+1/39");
    EXPECT_EQ(format("2012-01-14"), "5/59+1/39");
    EXPECT_EQ(format("2012-01-18"), "5/59+1/35");
    EXPECT_EQ(format("2015-10-07"), "5/69+1/26");
    EXPECT_EQ(format("2030-01-01"), "5/69+1/26");
}

}  // namespace
}  // namespace drawmark
