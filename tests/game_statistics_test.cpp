// The counts of any game against chance: small histories worked by hand, and the corrected
// chi-square's mean under chance, which must be its degrees of freedom.
#include "stats/game_statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

#include "game/game_format.h"

namespace drawmark {
namespace {

GameStatistics Count(
    std::string_view format, const std::vector<std::string>& names,
    const std::vector<std::pair<std::vector<int>, std::vector<std::vector<int>>>>& drawings) {
    GameCounter counter(ParseGameFormat(format), names);
    for (const auto& [main, extras] : drawings) {
        counter.Add(main, extras);
    }
    return counter.Finish();
}

TEST(GameStatistics, FiveOfSixtyNineWithAPowerballWorkedByHand) {
    const GameStatistics s = Count(
        "5/69+1/26", {"powerball"},
        {{{1, 2, 3, 4, 5}, {{26}}}, {{1, 2, 3, 4, 69}, {{26}}}, {{1, 10, 20, 30, 40}, {{1}}}});
    ASSERT_EQ(s.pools.size(), 2u) << "main and the powerball; no pool of the same drum";
    const PoolCounts& main = s.pools[0];
    const PoolCounts& powerball = s.pools[1];
    EXPECT_EQ(main.name, "main");
    EXPECT_EQ(powerball.name, "powerball");
    EXPECT_FALSE(powerball.sameDrum);
    EXPECT_EQ(main.Count(1), 3u);
    EXPECT_EQ(main.Count(69), 1u);
    EXPECT_EQ(powerball.Count(26), 2u);
    EXPECT_EQ(powerball.Count(1), 1u);
    // n·5/69 = 15/69; sd = sqrt(3·(5/69)·(64/69)); z of number 1 = (3 - 15/69)/sd.
    const Expectation one = PoolExpectation(main, main.Count(1), s.drawings);
    EXPECT_NEAR(one.expected, 15.0 / 69, 1e-15);
    EXPECT_NEAR(one.deviation, 0.44904154738636715, 1e-14);
    EXPECT_NEAR(one.z, 6.196773353931867, 1e-12);
    EXPECT_NEAR(PoolExpectation(powerball, 2, 3).expected, 3.0 / 26, 1e-15);
    // Σ(O−E)²/E over the 69 numbers, times 68/64; the powerball's 26 without a correction.
    const PoolTest mainTest = TestPool(main, s.drawings);
    EXPECT_NEAR(mainTest.statistic, 116.025, 1e-9);
    EXPECT_EQ(mainTest.df, 68);
    const PoolTest powerballTest = TestPool(powerball, s.drawings);
    EXPECT_NEAR(powerballTest.statistic, 40.0 + 1.0 / 3, 1e-9);
    EXPECT_EQ(powerballTest.df, 25);
    EXPECT_GT(powerballTest.p, 0.02);
    EXPECT_LT(powerballTest.p, 0.05);  // between the table's 37.652 (5 %) and 44.314 (1 %)
    // Gaps: 69 last came in the second drawing; 50 never.
    EXPECT_EQ(s.gaps[69], 1u);
    EXPECT_EQ(s.gaps[50], 3u);
    EXPECT_EQ(s.gaps[1], 0u);
    EXPECT_NEAR(GameGapChance(s.format, 1), 64.0 / 69, 1e-15);
    EXPECT_NEAR(GamePairChance(s.format), 20.0 / (69 * 68), 1e-15);
    EXPECT_EQ(s.Pair(1, 2), 2u);
    EXPECT_EQ(s.Pair(4, 69), 1u);
    EXPECT_EQ(s.Pair(2, 10), 0u);
    ASSERT_TRUE(s.shared.has_value());
    // Drawings 1 and 2 share 1 2 3 4.
    EXPECT_EQ(*s.shared, (std::vector<std::uint64_t>{0, 1, 0}));
}

TEST(GameStatistics, SevenOfFortySevenWithThreeSupplementariesWorkedByHand) {
    const GameStatistics s =
        Count("7/47+3", {"supplementary"},
              {{{1, 2, 3, 4, 5, 6, 7}, {{8, 9, 10}}}, {{1, 2, 3, 4, 5, 6, 47}, {{7, 8, 46}}}});
    ASSERT_EQ(s.pools.size(), 3u);
    EXPECT_EQ(s.pools[2].name, "main+supplementary");
    EXPECT_EQ(s.pools[2].draws, 10);
    EXPECT_EQ(s.pools[2].Count(7), 2u) << "main once, supplementary once";
    EXPECT_EQ(s.pools[2].Count(8), 2u);
    EXPECT_EQ(s.pools[1].Count(8), 2u);
    // Scaled by 46/40, 46/44 and 46/37.
    EXPECT_NEAR(TestPool(s.pools[0], 2).statistic, 84.27857142857142, 1e-9);
    EXPECT_NEAR(TestPool(s.pools[1], 2).statistic, 59.24242424242424, 1e-9);
    EXPECT_NEAR(TestPool(s.pools[2], 2).statistic, 80.31351351351351, 1e-9);
    EXPECT_NEAR(PoolExpectation(s.pools[1], 0, 2).expected, 6.0 / 47, 1e-15);
    EXPECT_NEAR(PoolExpectation(s.pools[2], 0, 2).expected, 20.0 / 47, 1e-15);
    EXPECT_EQ(*s.shared, (std::vector<std::uint64_t>{0, 0, 0, 1, 0}));
}

TEST(GameStatistics, KenoHasNoLedger) {
    const GameStatistics s = Count("20/80", {}, {});
    EXPECT_FALSE(s.shared.has_value());
    EXPECT_EQ(s.pools.size(), 1u);
}

// Under chance the corrected statistic's mean is its df; the mean of many fair histories must
// lie within four standard errors of it (the statistic's variance is about 2 df).
TEST(GameStatistics, TheCorrectedChiSquareAveragesItsDegreesOfFreedom) {
    const struct {
        std::string_view format;
        std::vector<std::string> names;
    } kGames[] = {
        {"7/47+3", {"supplementary"}},  // a same-drum extra, and main+extra together
        {"5/69+1/26", {"powerball"}},   // a drum of its own
        {"20/80", {}},                  // keno
    };
    std::mt19937_64 random(20270102);
    constexpr int kHistories = 2000;
    constexpr int kDrawings = 60;
    for (const auto& game : kGames) {
        const GameFormat format = ParseGameFormat(game.format);
        std::vector<std::vector<double>> statistics;
        std::vector<int> dfs;
        for (int h = 0; h < kHistories; ++h) {
            GameCounter counter(format, game.names, GameCounter::Ledger::LeftOut);
            std::vector<int> drum(static_cast<std::size_t>(format.mainHigh));
            std::iota(drum.begin(), drum.end(), 1);
            for (int d = 0; d < kDrawings; ++d) {
                std::shuffle(drum.begin(), drum.end(), random);
                const std::vector<int> main(drum.begin(), drum.begin() + format.mainCount);
                std::vector<std::vector<int>> extras;
                std::size_t next = static_cast<std::size_t>(format.mainCount);
                for (const ExtraDraw& extra : format.extras) {
                    if (extra.drum == ExtraDraw::Drum::Same) {
                        extras.emplace_back(drum.begin() + static_cast<long>(next),
                                            drum.begin() + static_cast<long>(next) + extra.count);
                        next += static_cast<std::size_t>(extra.count);
                    } else {
                        std::vector<int> own(static_cast<std::size_t>(extra.high - extra.low + 1));
                        std::iota(own.begin(), own.end(), extra.low);
                        std::shuffle(own.begin(), own.end(), random);
                        extras.emplace_back(own.begin(), own.begin() + extra.count);
                    }
                }
                counter.Add(main, extras);
            }
            const GameStatistics s = counter.Finish();
            statistics.resize(s.pools.size());
            dfs.resize(s.pools.size());
            for (std::size_t p = 0; p < s.pools.size(); ++p) {
                const PoolTest test = TestPool(s.pools[p], s.drawings);
                statistics[p].push_back(test.statistic);
                dfs[p] = test.df;
            }
        }
        for (std::size_t p = 0; p < statistics.size(); ++p) {
            const double mean =
                std::accumulate(statistics[p].begin(), statistics[p].end(), 0.0) / kHistories;
            const double error = std::sqrt(2.0 * dfs[p] / kHistories);
            EXPECT_NEAR(mean, dfs[p], 4 * error) << game.format << " pool " << p;
        }
    }
}

}  // namespace
}  // namespace drawmark
