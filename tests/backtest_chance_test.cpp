// The figures of drawmark backtest under chance: the exact spread of the tickets chosen, the
// p of every strategy and the corrected p of the best uniform over fair histories, and a
// strategy that does find what a history holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>
#include <vector>

#include "runtime/processors.h"
#include "stats/chosen_drawings.h"
#include "stats/random_twins.h"
#include "tickets/strategies.h"
#include "tickets/strategy_backtest.h"

namespace drawmark {
namespace {

ChosenDrawings Collected(const std::vector<std::vector<int>>& drawings) {
    DrawingCollector collector("history", ParseGameFormat("6/49"), {});
    for (std::size_t d = 0; d < drawings.size(); ++d) {
        collector.Add(NamedDrawing{std::nullopt, drawings[d], {}}, "", d + 1);
    }
    return collector.Finish();
}

// count different numbers of 1..49, none of those left out.
std::vector<int> Draw(std::mt19937_64& random, int count, const std::vector<int>& leftOut = {}) {
    std::vector<int> drum;
    for (int x = 1; x <= 49; ++x) {
        if (std::find(leftOut.begin(), leftOut.end(), x) == leftOut.end()) {
            drum.push_back(x);
        }
    }
    std::shuffle(drum.begin(), drum.end(), random);
    return {drum.begin(), drum.begin() + count};
}

std::vector<std::vector<int>> FairHistory(std::uint64_t seed, int drawings) {
    std::mt19937_64 random(seed);
    std::vector<std::vector<int>> history;
    for (int d = 0; d < drawings; ++d) {
        history.push_back(Draw(random, 6));
    }
    return history;
}

// The variance of the matches of a drawing's tickets, summed over every drawing of a small
// game one by one, against the figure's: the sd is exact, covariances and overlaps included.
TEST(BacktestChance, TheSpreadOfTheTicketsChosenIsExact) {
    const int k = 3, n = 8;
    const std::vector<std::vector<std::vector<int>>> cases = {
        {{1, 2, 3}},                        // one ticket
        {{1, 2, 3}, {4, 5, 6}},             // two apart
        {{1, 2, 3}, {1, 2, 4}, {1, 2, 3}},  // overlapping, one twice
    };
    for (const auto& tickets : cases) {
        std::vector<int> held(n + 1, 0);
        std::uint64_t squares = 0;
        for (const auto& t : tickets) {
            for (const int x : t) {
                ++held[static_cast<std::size_t>(x)];
            }
        }
        for (const int c : held) {
            squares += static_cast<std::uint64_t>(c * c);
        }
        // Every drawing of 3 of 8, equally likely.
        double sum = 0, sumOfSquares = 0, drawings = 0;
        for (int a = 1; a <= n; ++a) {
            for (int b = a + 1; b <= n; ++b) {
                for (int c = b + 1; c <= n; ++c) {
                    const double x = held[static_cast<std::size_t>(a)] +
                                     held[static_cast<std::size_t>(b)] +
                                     held[static_cast<std::size_t>(c)];
                    sum += x;
                    sumOfSquares += x * x;
                    ++drawings;
                }
            }
        }
        const double variance = sumOfSquares / drawings - (sum / drawings) * (sum / drawings);
        StrategyTally tally;
        tally.drawings = 10;
        tally.ticketsPerDrawing = static_cast<int>(tickets.size());
        tally.tickets = 10 * tickets.size();
        tally.squares = 10 * squares;
        tally.matches = tally.tickets;  // any count: the spread does not depend on it
        const MeanMatches m = MeanMatchesOf(tally, k, n);
        EXPECT_DOUBLE_EQ(m.expected, 9.0 / 8);
        EXPECT_NEAR(m.sd * static_cast<double>(tally.tickets), std::sqrt(10 * variance), 1e-12)
            << tickets.size() << " tickets";
        EXPECT_NEAR(m.z, (1 - 9.0 / 8) / m.sd, 1e-12);
        EXPECT_NEAR(m.p, std::erfc(std::fabs(m.z) / std::sqrt(2.0)), 1e-15);
    }
}

// A twin is walked as the real history is: the real history made of twin 3's drawings (with
// a powerball of its own beside them, which no main ticket depends on) gives the same
// smallest p, so the correction weighs the very strategies that were run.
TEST(BacktestChance, ATwinIsWalkedAsTheHistoryIs) {
    const GameFormat format = ParseGameFormat("5/69+1/26");
    BacktestSettings settings;
    settings.window = 30;
    settings.tickets = 3;
    settings.twins = 0;
    settings.seed = 9;
    std::vector<NamedStrategy> named;
    for (const char* name : {"hot", "cold", "overdue", "pairs", "repeat"}) {
        named.push_back(*BuiltInStrategy(name));
    }
    named.push_back({StrategyRule::Fixed, "fixed:mine", {{1, {3, 9, 27, 33, 60}, {{7}}}}});
    DrawingCollector collector("twin", format, {"powerball"});
    TwinGenerator twin(TwinSeed(settings.seed, 3), 69);
    std::mt19937_64 random(1);
    for (std::uint64_t d = 0; d < 200; ++d) {
        const int* drawn = twin.DrawMain(5);
        collector.Add(NamedDrawing{std::nullopt,
                                   std::vector<int>(drawn, drawn + 5),
                                   {{static_cast<int>(random() % 26) + 1}}},
                      "", d + 1);
    }
    const BacktestFigures f = RunBacktest(collector.Finish(), named, settings);
    EXPECT_EQ(TwinSmallestP(format, named, settings, 200, 3), f.best.p);
    EXPECT_NE(TwinSmallestP(format, named, settings, 200, 4), f.best.p);
}

// Over many fair histories, each strategy's p falls below 5 % and 1 % about as often as
// that, and so does the corrected p of the best: within four standard errors of a binomial
// count, 400 histories of 200 drawings, 99 twins each.
TEST(BacktestChance, EveryPAndTheCorrectedPAreUniformOnFairHistories) {
    constexpr int kRuns = 400;
    const std::vector<NamedStrategy> named = BuiltInStrategies();
    std::vector<int> below5(named.size(), 0), below1(named.size(), 0);
    int corrected5 = 0, corrected1 = 0;
    BacktestSettings settings;
    settings.window = 20;
    settings.twins = 99;
    settings.threads = AvailableProcessors();
    for (int run = 0; run < kRuns; ++run) {
        settings.seed = 1000 + static_cast<std::uint64_t>(run);
        const BacktestFigures f = RunBacktest(
            Collected(FairHistory(static_cast<std::uint64_t>(run), 200)), named, settings);
        for (std::size_t s = 0; s < named.size(); ++s) {
            below5[s] += f.strategies[s].mean.p < 0.05 ? 1 : 0;
            below1[s] += f.strategies[s].mean.p < 0.01 ? 1 : 0;
        }
        corrected5 += f.best.correctedP <= 0.05 ? 1 : 0;
        corrected1 += f.best.correctedP <= 0.01 ? 1 : 0;
    }
    const auto Within = [&](int count, double share) {
        const double expected = kRuns * share;
        const double error = std::sqrt(kRuns * share * (1 - share));
        return std::fabs(count - expected) <= 4 * error;
    };
    for (std::size_t s = 0; s < named.size(); ++s) {
        EXPECT_TRUE(Within(below5[s], 0.05))
            << named[s].name << ": " << below5[s] << " of " << kRuns << " below 5 %";
        EXPECT_TRUE(Within(below1[s], 0.01))
            << named[s].name << ": " << below1[s] << " of " << kRuns << " below 1 %";
    }
    EXPECT_TRUE(Within(corrected5, 0.05)) << corrected5 << " of " << kRuns << " at most 5 %";
    EXPECT_TRUE(Within(corrected1, 0.01)) << corrected1 << " of " << kRuns << " at most 1 %";
    // Taking the smallest of six p's, uncorrected, would be far more often below 5 %.
    EXPECT_LT(corrected5, *std::max_element(below5.begin(), below5.end()) * 3);
}

// One of 1, 2 and 3 comes in every drawing, never two together: they stay the hottest
// numbers, three times as frequent as any other, and no pair of them is ever seen. hot plays
// them and matches one of them every drawing, pairs at most one of them; hot is found, and
// its corrected p is the smallest the twins can give.
TEST(BacktestChance, APlantedHotSetIsFoundByHot) {
    std::mt19937_64 random(3);
    std::vector<std::vector<int>> history;
    const std::vector<int> planted = {1, 2, 3};
    for (int d = 0; d < 400; ++d) {
        std::vector<int> drawing = Draw(random, 5, planted);
        drawing.push_back(planted[random() % planted.size()]);
        history.push_back(drawing);
    }
    BacktestSettings settings;
    settings.twins = 199;
    settings.threads = AvailableProcessors();
    ChosenByStrategy chosen;
    const BacktestFigures f =
        RunBacktest(Collected(history), BuiltInStrategies(), settings, &chosen);
    EXPECT_EQ(f.best.name, "hot");
    EXPECT_EQ(f.best.atLeastAsSurprising, 0u);
    EXPECT_DOUBLE_EQ(f.best.correctedP, 1.0 / 200);
    for (const std::vector<Ticket>& tickets : chosen[0]) {
        EXPECT_TRUE(std::includes(tickets.front().main.begin(), tickets.front().main.end(),
                                  planted.begin(), planted.end()));
    }
    EXPECT_GT(f.strategies[0].mean.z, 5);
}

// One number that comes in every other drawing: hot holds it, and however the others fare,
// the best strategy stands far outside the twins.
TEST(BacktestChance, APlantedHotNumberGivesASmallCorrectedP) {
    std::mt19937_64 random(4);
    std::vector<std::vector<int>> history;
    for (int d = 0; d < 400; ++d) {
        std::vector<int> drawing = Draw(random, d % 2 == 0 ? 5 : 6, {7});
        if (d % 2 == 0) {
            drawing.push_back(7);
        }
        history.push_back(drawing);
    }
    BacktestSettings settings;
    settings.twins = 199;
    settings.threads = AvailableProcessors();
    ChosenByStrategy chosen;
    const BacktestFigures f =
        RunBacktest(Collected(history), BuiltInStrategies(), settings, &chosen);
    for (const std::vector<Ticket>& tickets : chosen[0]) {
        EXPECT_TRUE(
            std::binary_search(tickets.front().main.begin(), tickets.front().main.end(), 7));
    }
    EXPECT_LT(f.strategies[0].mean.p, 1e-4);
    EXPECT_LE(f.best.correctedP, 0.01);
}

}  // namespace
}  // namespace drawmark
