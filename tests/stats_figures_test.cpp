// The statistics against values worked out by hand, the linear shared-sets ledger against a
// comparison of every pair of drawings, and the twins against what chance gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "runtime/posix_file_system.h"
#include "stats/chi_square.h"
#include "stats/csv_tables.h"
#include "stats/game_ledger.h"
#include "stats/history_figures.h"
#include "stats/history_statistics.h"
#include "stats/random_twins.h"
#include "stats/twin_counter.h"
#include "stats/verdict_text.h"
#include "support/harness.h"

namespace drawmark::testing {
namespace {

// Four drawings, oldest first, and a hand-edited line of seven regular marks that is no
// whole drawing. Pairs of drawings: 1-2 share 1 2 3 4 5, 1-3 share 1 2 3, 1-4 all six, 2-3
// 1 2 3, 2-4 1 2 3 4 5, 3-4 1 2 3: exactly 3 shared three times, 4 never, 5 twice, 6 once.
std::string TinyHistory() {
    std::string sevenMarks = DrawingLineBytes({1, 2, 3, 4, 5, 6}, 7);
    sevenMarks[2 * 8 - 1] = 'X';  // number 8 marked as well
    return DrawingLineBytes({1, 2, 3, 4, 5, 6}, 7) + DrawingLineBytes({1, 2, 3, 4, 5, 7}, 8) +
           sevenMarks + DrawingLineBytes({1, 2, 3, 10, 11, 12}, 4) +
           DrawingLineBytes({1, 2, 3, 4, 5, 6}, 49) + "\x1a";
}

HistoryFigures TinyFigures() {
    TempDir dir;
    dir.WriteFile("D.DAT", TinyHistory());
    PosixFileSystem files(dir.Path().string());
    return BuildFigures(CountHistory(files, "C:D.DAT", 0));
}

TEST(StatsFigures, TinyHistoryByHand) {
    const HistoryFigures f = TinyFigures();
    EXPECT_EQ(f.data.drawings, 4u);
    EXPECT_EQ(f.data.leftOut, 1u);
    EXPECT_EQ(f.data.first, (NamedDrawing{std::nullopt, {1, 2, 3, 4, 5, 6}, {{7}}}));
    EXPECT_EQ(f.data.newest, (NamedDrawing{std::nullopt, {1, 2, 3, 4, 5, 6}, {{49}}}));

    // n = 4. Regular: E = 4*6/49 = 0.4897959..., sd = sqrt(4*(6/49)*(43/49)) = 0.6556072...
    // Bonus: E = 4/49, sd = sqrt(4*(1/49)*(48/49)) = 0.2827838...
    // Total: E = 4*7/49 = 4/7, sd = sqrt(4*(7/49)*(42/49)) = 0.6998542...
    const struct {
        int number;
        std::uint64_t regular, bonus, total, gap;
        double regularZ, bonusZ, totalZ, gapChance;
    } rows[] = {
        // z = (4 - 0.4897959)/0.6556073; bonus (0 - 0.0816327)/0.2827838; total (4 - 4/7)/0.6998542
        {1, 4, 0, 4, 0, 5.354126134736337, -0.2886751345948129, 4.898979485566357, 1},
        // 4 came in drawings 1, 2 and 4 and was the bonus of drawing 3
        {4, 3, 1, 4, 0, 3.8288227591428456, 3.2475952641916455, 4.898979485566357, 1},
        // 7 last came in drawing 2: gap 2, chance (43/49)^2 = 1849/2401
        {7, 1, 1, 2, 2, 0.778216007955863, 3.2475952641916455, 2.041241452319315,
         0.7700957934194085},
        {10, 1, 0, 1, 1, 0.778216007955863, -0.2886751345948129, 0.6123724356957946, 43.0 / 49},
        // never drawn: gap n = 4, chance (43/49)^4 = 3418801/5764801
        {20, 0, 0, 0, 4, -0.7470873676376284, -0.2886751345948129, -0.8164965809277259,
         0.5930475310422684},
        {49, 0, 1, 1, 4, -0.7470873676376284, 3.2475952641916455, 0.6123724356957946,
         0.5930475310422684},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.number);
        const NumberRow& row = f.numbers.at(static_cast<std::size_t>(r.number - 1));
        EXPECT_EQ(row.regular, r.regular);
        EXPECT_EQ(row.bonus, r.bonus);
        EXPECT_EQ(row.total, r.total);
        EXPECT_EQ(row.gap, r.gap);
        EXPECT_NEAR(row.regularChance.expected, 24.0 / 49, 1e-12);
        EXPECT_NEAR(row.regularChance.deviation, 0.6556072818044494, 1e-12);
        EXPECT_NEAR(row.bonusChance.expected, 4.0 / 49, 1e-12);
        EXPECT_NEAR(row.totalChance.expected, 4.0 / 7, 1e-12);
        EXPECT_NEAR(row.regularChance.z, r.regularZ, 1e-9);
        EXPECT_NEAR(row.bonusChance.z, r.bonusZ, 1e-9);
        EXPECT_NEAR(row.totalChance.z, r.totalZ, 1e-9);
        EXPECT_NEAR(row.gapChance, r.gapChance, 1e-12);
    }

    // Regular counts 4,4,4,3,3,2,1,1,1,1: sum of squares 74, so the plain statistic is
    // (74 - 24^2/49)/(24/49) = 3050/24, corrected by 48/43: 6100/43.
    // Bonus: four numbers once, (4 - 16/49)/(4/49) = 45, no correction.
    // Total: squares 86, (86 - 28^2/49)/(4/7) = 122.5, corrected by 48/42: 140.
    // The p-values by numerical integration of the chi-square density on 48 df.
    const struct {
        const CountTest& test;
        double statistic, p;
        int beyondTwo;
    } tests[] = {{f.regular, 6100.0 / 43, 3.297267915806562e-11, 6},
                 {f.bonus, 45, 0.5965163497887062, 4},
                 {f.total, 140, 6.207316020523949e-11, 7}};
    for (const auto& t : tests) {
        EXPECT_NEAR(t.test.statistic, t.statistic, 1e-9);
        EXPECT_EQ(t.test.df, 48);
        EXPECT_NEAR(t.test.p / t.p, 1, 1e-6);
        EXPECT_EQ(t.test.beyondTwo, t.beyondTwo);
    }

    // Pairs: E = 4*15/1176 = 5/98, sd = sqrt(4*(15/1176)*(1161/1176)) = 0.2244318...
    const auto pair = [&](int a, int b) {
        return *std::find_if(f.pairs.begin(), f.pairs.end(),
                             [&](const PairRow& p) { return p.a == a && p.b == b; });
    };
    EXPECT_EQ(f.pairs.size(), 1176u);
    EXPECT_EQ(pair(1, 2).count, 4u);
    EXPECT_NEAR(pair(1, 2).chance.expected, 5.0 / 98, 1e-12);
    EXPECT_NEAR(pair(1, 2).chance.z, 17.59545395833822, 1e-9);  // (4 - 5/98)/0.2244318
    EXPECT_EQ(pair(4, 5).count, 3u);
    EXPECT_EQ(pair(5, 7).count, 1u);
    EXPECT_EQ(pair(6, 7).count, 0u);  // 7 and 8 came with 6 only on the line left out
    EXPECT_EQ(pair(10, 12).count, 1u);
    EXPECT_EQ(f.largestPair, 4u);
    EXPECT_EQ(f.smallestPair, 0u);
    // The pairs as a whole: within 1 2 3 three pairs came 4 times, the other seven within
    // 1..5 3 times, 1..5 with 6 five pairs twice, with 7 five pairs once, and 1 2 3 with
    // 10 11 12 and those among themselves twelve pairs once: the sum of squares is 148 over
    // 60 pairs drawn, so Σ(c - E)²/E = 148/E - 60 = 2840.8. Without twins it has no p.
    EXPECT_NEAR(f.pairsAsAWhole.statistic, 2840.8, 1e-9);
    EXPECT_FALSE(f.pairsAsAWhole.p.has_value());

    // C(4,2) = 6 pairs of drawings times C(6,m) C(43,6-m) / C(49,6).
    const std::array<SharedRow, 4> shared{{{3, 3, 6.0 * 20 * 12341 / 13983816},
                                           {4, 0, 6.0 * 15 * 903 / 13983816},
                                           {5, 2, 6.0 * 6 * 43 / 13983816},
                                           {6, 1, 6.0 / 13983816}}};
    for (std::size_t i = 0; i < shared.size(); ++i) {
        EXPECT_EQ(f.shared[i].numbers, shared[i].numbers);
        EXPECT_EQ(f.shared[i].observed, shared[i].observed);
        EXPECT_NEAR(f.shared[i].expected / shared[i].expected, 1, 1e-12);
    }
}

// Report D compares the seven numbers of each drawing, the bonus among them: D1 1-7,
// D2 1-5 7 8, D3 1-4 10 11 12, D4 1-6 49. D1-D2 share 6, D1-D3 4, D1-D4 6, D2-D3 4, D2-D4
// 5, D3-D4 4: exactly 4 three times, 5 once, 6 twice; each beside C(4,2) = 6 pairs of
// drawings times C(7,m) C(42,7-m) / C(49,7).
TEST(StatsFigures, ReportDsLedgerCountsTheBonusAsAFurtherNumber) {
    const HistoryFigures f = TinyFigures();
    const std::array<SharedRow, 5> shared{{{3, 0, 0.27363376248990345},
                                           {4, 3, 0.028065001281015738},
                                           {5, 1, 0.0012629250576457081},
                                           {6, 2, 2.0535366790987125e-05},
                                           {7, 0, 6.984818636390178e-08}}};
    ASSERT_EQ(f.sharedWithExtras.size(), shared.size());
    for (std::size_t i = 0; i < shared.size(); ++i) {
        EXPECT_EQ(f.sharedWithExtras[i].numbers, shared[i].numbers);
        EXPECT_EQ(f.sharedWithExtras[i].observed, shared[i].observed) << shared[i].numbers;
        EXPECT_NEAR(f.sharedWithExtras[i].expected / shared[i].expected, 1, 1e-12);
    }
    // The main numbers' own ledger is not touched by it.
    EXPECT_EQ(f.shared.size(), 4u);
    EXPECT_EQ(f.shared[0].observed, 3u);
}

// Outside the central 95 % of Bin(4, 6/49): 3 and 4 (p = 0.013 and less), not 2 (0.15); so
// the regular numbers 1 to 5, beside 49 P(X >= 3) = 38448/117649. The pairs, Bin(4, 5/392):
// 2 and more (1 gives 0.1001), so the 15 pairs of 1 to 6, each drawn twice or more, beside
// 1176 P(X >= 2).
TEST(StatsFigures, CountsOutsideTheCentralNinetyFivePercentByHand) {
    const HistoryFigures f = TinyFigures();
    EXPECT_EQ(f.regular.outside95, 5);
    EXPECT_NEAR(f.regular.outside95Chance, 38448.0 / 117649, 1e-12);
    EXPECT_EQ(f.bonus.outside95, 0);
    EXPECT_EQ(f.pairsOutside95, 15);
    EXPECT_NEAR(f.pairsOutside95Chance, 1.1285294505531285, 1e-9);
    // Four drawings expect fewer than 5 of every count.
    EXPECT_TRUE(f.pools[0].underFive);
    EXPECT_TRUE(f.pairsUnderFive);
}

TEST(StatsFigures, SkippedLinesAreNotCounted) {
    TempDir dir;
    dir.WriteFile("D.DAT", TinyHistory());
    PosixFileSystem files(dir.Path().string());
    // The newest two lines: drawings 3 and 4 of the whole drawings.
    const HistoryStatistics s = CountHistory(files, "C:D.DAT", 3);
    EXPECT_EQ(s.data.drawings, 2u);
    EXPECT_EQ(s.data.leftOut, 0u);
    EXPECT_EQ(s.counts.pools[0].Count(1), 2u);
    EXPECT_EQ(s.counts.pools[0].Count(7), 0u);
    EXPECT_EQ(s.counts.gaps[10], 1u);
    EXPECT_EQ(s.counts.shared, (std::vector<std::uint64_t>{1, 0, 0, 0}));
    // Only the lines taken: the second, and the third, which is left out.
    const HistoryStatistics taken = CountHistory(files, "C:D.DAT", 1, 2);
    EXPECT_EQ(taken.data.drawings, 1u);
    EXPECT_EQ(taken.data.leftOut, 1u);
    EXPECT_EQ(taken.data.newest, (NamedDrawing{std::nullopt, {1, 2, 3, 4, 5, 7}, {{8}}}));
}

// Chi-square table values on 48 df (the 50%, 5% and 1% points), and 2 df, where the
// survival function is e^(-x/2).
TEST(StatsFigures, ChiSquareSurvivalMatchesTables) {
    EXPECT_NEAR(ChiSquareSurvival(47.335, 48), 0.5, 1e-4);
    EXPECT_NEAR(ChiSquareSurvival(65.171, 48), 0.05, 1e-5);
    EXPECT_NEAR(ChiSquareSurvival(73.683, 48), 0.01, 1e-5);
    EXPECT_NEAR(ChiSquareSurvival(3.0, 2), std::exp(-1.5), 1e-15);
    EXPECT_EQ(ChiSquareSurvival(0, 48), 1);
    EXPECT_GT(ChiSquareSurvival(1400, 48), 0);  // about 1e-261: small but not lost
    EXPECT_LT(ChiSquareSurvival(1400, 48), 1e-250);
}

std::array<std::uint64_t, 4> PairwiseLedger(const std::vector<std::array<int, 6>>& drawings) {
    std::array<std::uint64_t, 4> exactly{};
    for (std::size_t i = 0; i < drawings.size(); ++i) {
        for (std::size_t j = i + 1; j < drawings.size(); ++j) {
            int shared = 0;
            for (const int a : drawings[i]) {
                shared += static_cast<int>(std::count(drawings[j].begin(), drawings[j].end(), a));
            }
            if (shared >= 3) {
                ++exactly[static_cast<std::size_t>(shared - 3)];
            }
        }
    }
    return exactly;
}

// Random histories in which some drawings repeat all, five or four numbers of an earlier
// one, so that every row of the ledger is well filled.
TEST(StatsFigures, LinearLedgerEqualsPairwiseComparison) {
    for (const unsigned seed : {1U, 2U, 3U, 4U}) {
        std::mt19937 random(seed);
        std::vector<std::array<int, 6>> drawings;
        GameLedger ledger(6, 49);
        for (int d = 0; d < 600; ++d) {
            std::array<int, 49> urn;
            for (int k = 0; k < 49; ++k) {
                urn[static_cast<std::size_t>(k)] = k + 1;
            }
            std::shuffle(urn.begin(), urn.end(), random);
            std::array<int, 6> drawing;
            std::copy_n(urn.begin(), 6, drawing.begin());
            const int keep = d > 0 ? std::array<int, 6>{0, 0, 0, 4, 5, 6}[random() % 6] : 0;
            if (keep > 0) {
                const std::array<int, 6>& earlier = drawings[random() % drawings.size()];
                std::copy_n(earlier.begin(), keep, drawing.begin());
                // The rest from numbers the earlier drawing does not hold.
                std::size_t next = 0;
                for (int i = keep; i < 6; ++i) {
                    while (std::count(earlier.begin(), earlier.end(), urn[next]) > 0 ||
                           std::count(drawing.begin(), drawing.begin() + i, urn[next]) > 0) {
                        ++next;
                    }
                    drawing[static_cast<std::size_t>(i)] = urn[next++];
                }
            }
            std::sort(drawing.begin(), drawing.end());
            drawings.push_back(drawing);
            ledger.Add(drawing);
        }
        const std::array<std::uint64_t, 4> pairwise = PairwiseLedger(drawings);
        EXPECT_EQ(ledger.Observed(), std::vector<std::uint64_t>(pairwise.begin(), pairwise.end()))
            << "seed " << seed;
        EXPECT_GT(pairwise[2], 10u);
        EXPECT_GT(pairwise[3], 10u);
    }
}

// The mean of the corrected statistic over fair histories is 48, the plain one's 43 (each
// count's variance is n p (1-p), so the plain mean is 49 (1 - 6/49)).
TEST(StatsFigures, CorrectedChiSquareHasMean48OverTwins) {
    TwinGenerator generator(12345);
    const ShapePlan noShapes;
    TwinCounter counter(GameFormat{}, noShapes);
    constexpr int kTwins = 4000;
    double sum = 0, squares = 0;
    for (int t = 0; t < kTwins; ++t) {
        const double x = counter.Count(generator, 40).pools.front().statistic;
        sum += x;
        squares += x * x;
    }
    const double mean = sum / kTwins;
    const double error = std::sqrt((squares / kTwins - mean * mean) / kTwins);
    EXPECT_NEAR(mean, 48, 3 * error);
    EXPECT_NEAR(mean * 43 / 48, 43, 3 * error * 43 / 48);
    EXPECT_LT(error, 0.5);  // fine enough to tell 48 from 43
}

TEST(StatsFigures, TwinsRepeatForTheSameSeed) {
    TempDir dir;
    dir.WriteFile("D.DAT", TinyHistory());
    PosixFileSystem files(dir.Path().string());
    const HistoryStatistics tiny = CountHistory(files, "C:D.DAT", 0);
    const auto twinsTable = [&](std::uint64_t seed) {
        HistoryStatistics s = tiny;
        s.twins = CompareWithTwins({s.counts}, 200, seed);
        return CsvTableText(BuildFigures(s), CsvTable::Twins);
    };
    EXPECT_EQ(twinsTable(7), twinsTable(7));
    EXPECT_NE(twinsTable(7), twinsTable(8));
    // Every twin draws six different numbers.
    TwinGenerator generator(99);
    for (int d = 0; d < 1000; ++d) {
        std::array<int, 6> drawn = generator.DrawRegular();
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(std::adjacent_find(drawn.begin(), drawn.end()), drawn.end());
        EXPECT_GE(drawn.front(), 1);
        EXPECT_LE(drawn.back(), 49);
    }
}

// A real history whose hottest number beats every twin sits at the top.
TEST(StatsFigures, PercentilesCountBelowAndHalfOfEqual) {
    // 1 in every one of 10 drawings: no twin comes near; 49 never drawn, as in every twin
    // of 10 drawings some number is.
    GameCounter counter(ParseGameFormat("6/49+1"), {"bonus"});
    const std::vector<std::vector<int>> bonus = {{7}};
    for (int d = 0; d < 10; ++d) {
        counter.Add(std::vector<int>{1, 2, 3, 4, 5, 6}, bonus);
    }
    const GameStatistics real = counter.Finish();
    const TwinPercentiles p = CompareWithTwins({real}, 100, 3).percentiles;
    EXPECT_EQ(p.hottest, 100);
    EXPECT_EQ(p.longestGap, 50);  // all equal: half of them
    EXPECT_EQ(p.coldest, 50);     // every twin has a count of 0 too
}

HistoryFigures FiguresOf(const std::vector<Drawing>& drawings, std::uint64_t twins) {
    TempDir dir;
    dir.WriteFile("D.DAT", DataFileBytes(drawings));
    PosixFileSystem files(dir.Path().string());
    HistoryStatistics s = CountHistory(files, "C:D.DAT", 0);
    if (twins > 0) {
        s.twins = CompareWithTwins({s.counts}, twins, 1);
    }
    return BuildFigures(s);
}

// Drawings of the twins' own fair generator; with seven, 7 is in every one.
std::vector<Drawing> GeneratedDrawings(int count, bool seven) {
    TwinGenerator generator(31);
    std::vector<Drawing> drawings;
    while (static_cast<int>(drawings.size()) < count) {
        const std::array<int, 6> drawn = generator.DrawRegular();
        if (seven && std::find(drawn.begin(), drawn.end(), 7) == drawn.end()) {
            continue;
        }
        // The bonus: the first number of another fair draw that is not among these six.
        Drawing d{{drawn.begin(), drawn.end()}, 0};
        while (d.bonus == 0) {
            for (const int number : generator.DrawRegular()) {
                if (d.bonus == 0 && std::find(drawn.begin(), drawn.end(), number) == drawn.end()) {
                    d.bonus = number;
                }
            }
        }
        drawings.push_back(d);
    }
    return drawings;
}

// Without twins the analytic figures are weighed alone (Bonferroni); with them every figure.
TEST(StatsFigures, VerdictNamesWhatIsBeyondChance) {
    const HistoryFigures fair = FiguresOf(GeneratedDrawings(300, false), 0);
    EXPECT_FALSE(fair.verdict.beyondChance);
    EXPECT_EQ(fair.verdict.weighed, 8);  // three pools' chi-squares, five drawing tests
    EXPECT_EQ(fair.verdict.twins, 0u);
    const double least = fair.verdict.mostSurprising.p;
    EXPECT_EQ(fair.verdict.p, std::min(1.0, 8 * least));
    std::string text;
    for (const std::string& line : VerdictLines(fair)) {
        EXPECT_LE(line.size(), 80u) << line;
        text += (text.empty() ? "" : " ") + line;
    }
    EXPECT_EQ(text.rfind("Verdict: nothing here is beyond chance; the most surprising of the 8 "
                         "figures weighed is ",
                         0),
              0u)
        << text;
    EXPECT_NE(text.find("Weighed together without twins, p = "), std::string::npos) << text;

    for (const std::uint64_t twins : {0, 1000}) {
        const HistoryFigures biased = FiguresOf(GeneratedDrawings(300, true), twins);
        EXPECT_TRUE(biased.verdict.beyondChance);
        EXPECT_EQ(biased.verdict.weighed, twins > 0 ? 18 : 8);
        EXPECT_EQ(biased.verdict.mostSurprising.what, "the regular counts' chi-square");
        EXPECT_EQ(biased.verdict.mostSurprising.direction, "too uneven");
        EXPECT_EQ(VerdictLines(biased).front(),
                  "Verdict: beyond chance: the regular counts' chi-square, too uneven (p < "
                  "1e-300),");
    }
}

}  // namespace
}  // namespace drawmark::testing
