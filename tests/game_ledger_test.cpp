#include "stats/game_ledger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "game/game_format.h"
#include "stats/game_statistics.h"

namespace drawmark {
namespace {

std::vector<std::vector<int>> RandomDrawings(int k, int n, std::size_t count, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<int> urn(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        urn[static_cast<std::size_t>(i)] = i + 1;
    }
    std::vector<std::vector<int>> drawings;
    for (std::size_t d = 0; d < count; ++d) {
        std::shuffle(urn.begin(), urn.end(), random);
        drawings.emplace_back(urn.begin(), urn.begin() + k);
    }
    return drawings;
}

// Every pair of drawings compared: the ledger's counts by their definition.
std::vector<std::uint64_t> ByEveryPair(const std::vector<std::vector<int>>& drawings, int k) {
    std::vector<std::uint64_t> exactly(static_cast<std::size_t>(k - 2), 0);
    for (std::size_t a = 0; a < drawings.size(); ++a) {
        for (std::size_t b = a + 1; b < drawings.size(); ++b) {
            int shared = 0;
            for (int x : drawings[a]) {
                shared += std::count(drawings[b].begin(), drawings[b].end(), x) > 0 ? 1 : 0;
            }
            if (shared >= 3) {
                ++exactly[static_cast<std::size_t>(shared - 3)];
            }
        }
    }
    return exactly;
}

TEST(GameLedger, TheLinearMethodEqualsComparingEveryPair) {
    // Small drums, so that every size of sharing turns up; one dense, one hashed table.
    const struct {
        int k, n;
        std::size_t drawings;
    } kGames[] = {{5, 12, 400}, {7, 14, 400}, {5, 69, 300}, {8, 99, 200}, {3, 5, 50}};
    for (const auto& game : kGames) {
        const auto drawings = RandomDrawings(game.k, game.n, game.drawings, 7u + game.k);
        GameLedger ledger(game.k, game.n);
        for (const auto& drawing : drawings) {
            ledger.Add(drawing);
        }
        EXPECT_EQ(ledger.Observed(), ByEveryPair(drawings, game.k)) << game.k << "/" << game.n;
    }
}

TEST(GameLedger, ChancesOfSharingAddUpAndMatchTheHandWorkedValues) {
    EXPECT_EQ(ChooseExactly(49, 6), 13983816u);
    EXPECT_EQ(ChooseExactly(90, 6), 622614630u);
    EXPECT_EQ(ChooseExactly(99, 8), 171200862756u);
    EXPECT_DOUBLE_EQ(Choose(69, 5), 11238513.0);
    // Two drawings of 6/49 share 3 numbers with chance C(6,3)·C(43,3)/C(49,6), 6 with
    // 1/C(49,6); two of 5/69 share 3 with C(5,3)·C(64,2)/C(69,5).
    EXPECT_NEAR(ExpectedGameSharedPairs(2, 6, 49, 3), 20.0 * 12341 / 13983816, 1e-15);
    EXPECT_NEAR(ExpectedGameSharedPairs(2, 6, 49, 6), 1.0 / 13983816, 1e-20);
    EXPECT_NEAR(ExpectedGameSharedPairs(1000, 6, 49, 4), 499500.0 * 15 * 903 / 13983816, 1e-9);
    EXPECT_NEAR(ExpectedGameSharedPairs(2, 5, 69, 3), 10.0 * 2016 / 11238513, 1e-15);
    for (const auto& [k, n] : {std::pair{5, 69}, {7, 47}, {6, 90}, {8, 80}}) {
        double sum = 0;
        for (int m = 0; m <= k; ++m) {
            sum += Choose(k, m) * Choose(n - k, k - m) / Choose(n, k);
        }
        EXPECT_NEAR(sum, 1, 1e-12) << k << "/" << n;
    }
}

// A ledger is counted only where its tables of all sets stay in memory: sets of 3 to K - 1 a
// count each (at most 64 Mi of them), whole sets a bit each (at most 1 Gi).
TEST(GameLedger, StaysTabledOnlyWhereEveryTableFits) {
    const struct {
        int size, highest;
        bool tabled;
    } cases[] = {
        {7, 49, true},   // report D's 7 of 49: C(49,6) = 13,983,816; C(49,7) = 85,900,584
        {7, 59, true},   // C(59,6) = 45,057,474
        {6, 90, true},   // C(90,5) = 43,949,268; C(90,6) = 622,614,630 bits
        {7, 90, false},  // C(90,6) = 622,614,630 sets of 6, each a count
        {6, 99, false},  // C(99,5) = 71,523,144
        {9, 49, false},  // more than 8 numbers
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LedgerStaysTabled(c.size, c.highest), c.tabled) << c.size << " of " << c.highest;
    }
    // So 6/90 with a same-drum extra counts its main sets and leaves report D's out.
    GameCounter counter(ParseGameFormat("6/90+1+1/90"), {"jolly", "superstar"});
    const std::vector<std::vector<int>> extras = {{7}, {1}};
    counter.Add(std::vector<int>{1, 2, 3, 4, 5, 6}, extras);
    const GameStatistics s = counter.Finish();
    EXPECT_TRUE(s.shared.has_value());
    EXPECT_FALSE(s.sharedWithExtras.has_value());
}

}  // namespace
}  // namespace drawmark
