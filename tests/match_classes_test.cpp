#include "tickets/match_classes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>

namespace drawmark {
namespace {

double ChanceOf(const std::vector<ClassChance>& classes, const MatchClass& match) {
    for (const ClassChance& c : classes) {
        if (c.match == match) {
            return c.chance;
        }
    }
    return -1;
}

TEST(MatchClasses, SixOfFortyNineWithABonusAsWorkedByHand) {
    const std::vector<ClassChance> classes = MatchClassChances(ParseGameFormat("6/49+1"));
    constexpr double kDrawings = 13983816;  // C(49,6)
    // 3 main: C(6,3)·C(43,3) = 20·12341; with the bonus among the ticket's other 3 numbers,
    // 3 of the 43 balls left.
    EXPECT_NEAR(ChanceOf(classes, {3, {0}}) + ChanceOf(classes, {3, {1}}), 246820 / kDrawings,
                1e-15);
    EXPECT_NEAR(ChanceOf(classes, {3, {1}}), 246820 / kDrawings * 3 / 43, 1e-15);
    EXPECT_NEAR(ChanceOf(classes, {5, {1}}), 6 / kDrawings, 1e-18);
    EXPECT_NEAR(ChanceOf(classes, {5, {0}}), 252 / kDrawings, 1e-17);
    EXPECT_NEAR(ChanceOf(classes, {6, {0}}), 1 / kDrawings, 1e-18);
    EXPECT_EQ(ChanceOf(classes, {6, {1}}), -1) << "no number of the ticket is left for the bonus";
    // Ordered by main numbers, then extras: ..., 4+1, 5+0, 5+1, 6+0.
    EXPECT_EQ(MatchClassText(classes.back().match), "6+0");
    EXPECT_EQ(MatchClassText(classes[classes.size() - 2].match), "5+1");
    EXPECT_EQ(MatchClassText(classes[classes.size() - 3].match), "5+0");
}

TEST(MatchClasses, OtherGamesAsWorkedByHand) {
    // Powerball: 5 of 69 and 1 of 26; the jackpot is 1 in C(69,5)·26 = 292,201,338.
    const auto powerball = MatchClassChances(ParseGameFormat("5/69+1/26"));
    EXPECT_NEAR(ChanceOf(powerball, {5, {1}}), 1.0 / 292201338, 1e-22);
    EXPECT_NEAR(ChanceOf(powerball, {0, {1}}),
                (64.0 * 63 * 62 * 61 * 60) / (69.0 * 68 * 67 * 66 * 65) / 26, 1e-15);
    // EuroMillions: 5 of 50 and 2 of 12; 5+2 is 1 in C(50,5)·C(12,2) = 139,838,160.
    const auto euro = MatchClassChances(ParseGameFormat("5/50+2/12"));
    EXPECT_NEAR(ChanceOf(euro, {5, {2}}), 1.0 / 139838160, 1e-22);
    EXPECT_NEAR(ChanceOf(euro, {2, {1}}), 10.0 * 14190 / 2118760 * (2.0 * 10 / 66),
                1e-15);  // C(5,2)C(45,3)/C(50,5)·C(2,1)C(10,1)/C(12,2)
    // Oz Lotto: 7 of 47 and 3 supplementaries from the 40 left; 6 main and 1 of the 3 among
    // the ticket's one other number: C(7,6)·C(40,1)/C(47,7) · C(1,1)·C(39,2)/C(40,3).
    const auto oz = MatchClassChances(ParseGameFormat("7/47+3"));
    EXPECT_NEAR(ChanceOf(oz, {6, {1}}), 7.0 * 40 / 62891499 * (741.0 / 9880), 1e-17);
    for (const auto& classes : {powerball, euro, oz}) {
        const double sum =
            std::accumulate(classes.begin(), classes.end(), 0.0,
                            [](double s, const ClassChance& c) { return s + c.chance; });
        EXPECT_NEAR(sum, 1, 1e-12);
    }
}

// The chances of a game with two same-drum draws and one of its own, against many seeded
// drawings matched with one fixed ticket.
TEST(MatchClasses, TheChancesAreWhatDrawingsGive) {
    const GameFormat game = ParseGameFormat("4/12+1+2+1/3");
    const auto classes = MatchClassChances(game);
    double sum = 0;
    for (const ClassChance& c : classes) {
        sum += c.chance;
    }
    EXPECT_NEAR(sum, 1, 1e-12);
    std::mt19937_64 random(11);
    std::vector<int> drum(12), own{1, 2, 3};
    std::iota(drum.begin(), drum.end(), 1);
    const std::vector<int> ticket{1, 2, 3, 4};
    const int ownPick = 1;
    constexpr int kDrawings = 200000;
    std::vector<int> seen(classes.size(), 0);
    for (int d = 0; d < kDrawings; ++d) {
        std::shuffle(drum.begin(), drum.end(), random);
        MatchClass match;
        match.main = static_cast<int>(std::count_if(drum.begin(), drum.begin() + 4, [&](int x) {
            return std::find(ticket.begin(), ticket.end(), x) != ticket.end();
        }));
        const auto among = [&](auto first, auto last) {
            return static_cast<int>(std::count_if(first, last, [&](int x) {
                return std::find(ticket.begin(), ticket.end(), x) != ticket.end();
            }));
        };
        match.extras.push_back(among(drum.begin() + 4, drum.begin() + 5));
        match.extras.push_back(among(drum.begin() + 5, drum.begin() + 7));
        match.extras.push_back(static_cast<int>(random() % 3) + 1 == ownPick ? 1 : 0);
        const auto at = std::find_if(classes.begin(), classes.end(),
                                     [&](const ClassChance& c) { return c.match == match; });
        ASSERT_NE(at, classes.end()) << MatchClassText(match);
        ++seen[static_cast<std::size_t>(at - classes.begin())];
    }
    for (std::size_t i = 0; i < classes.size(); ++i) {
        const double p = classes[i].chance;
        const double error = std::sqrt(p * (1 - p) / kDrawings);
        EXPECT_NEAR(seen[i] / static_cast<double>(kDrawings), p, 5 * error + 1e-9)
            << MatchClassText(classes[i].match);
    }
}

}  // namespace
}  // namespace drawmark
