#include "stats/history_figures.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "stats/binomial_tails.h"
#include "stats/central_band.h"
#include "stats/small_expectation.h"
#include "stats/verdict_figures.h"

namespace drawmark {

namespace {

Verdict VerdictOf(const FigureWeighing& w) {
    Verdict v;
    v.weighed = w.figures;
    v.twins = w.twins;
    v.p = w.p;
    v.beyondChance = w.p < kVerdictLevel;
    v.mostSurprising = {w.name, w.figureP, w.direction, w.chart};
    return v;
}

}  // namespace

bool IsSixOfFortyNineWithBonus(const GameFormat& format) {
    static const GameFormat kSixOfFortyNine = ParseGameFormat("6/49+1");
    return format == kSixOfFortyNine;
}

namespace {

std::string Capitalised(std::string text) {
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') {
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    }
    return text;
}

PoolFigures PoolOf(const PoolCounts& counts, std::uint64_t drawings, bool combined) {
    PoolFigures pool;
    pool.name = counts.name;
    pool.label = counts.name == "main" ? "regular" : combined ? "total" : counts.name;
    pool.title = Capitalised(pool.label);
    pool.draws = counts.draws;
    pool.low = counts.low;
    pool.high = counts.high;
    pool.sameDrum = counts.sameDrum;
    for (int k = counts.low; k <= counts.high; ++k) {
        PoolNumber number{k, counts.Count(k), {}, 1};
        number.chance = PoolExpectation(counts, number.count, drawings);
        number.p = BinomialTwoSidedP(number.count, drawings,
                                     static_cast<double>(counts.draws) / counts.Size());
        pool.test.beyondTwo += std::abs(number.chance.z) > 2 ? 1 : 0;
        pool.test.outside95 += number.p < kCentralLevel ? 1 : 0;
        pool.numbers.push_back(number);
    }
    const auto size = static_cast<std::uint64_t>(counts.Size());
    pool.test.outside95Chance =
        ExpectedOutsideCentral95(size, drawings, static_cast<double>(counts.draws) / counts.Size());
    pool.underFive = ExpectationUnderFive(drawings, static_cast<std::uint64_t>(counts.draws), size);
    const PoolTest test = TestPool(counts, drawings);
    pool.test.statistic = test.statistic;
    pool.test.df = test.df;
    pool.test.p = test.p;
    return pool;
}

}  // namespace

HistoryFigures BuildFigures(const HistoryStatistics& s) {
    HistoryFigures f;
    f.data = s.data;
    f.game = s.game;
    const GameStatistics& c = s.counts;
    f.format = c.format;
    f.extraNames = c.extraNames;
    const std::uint64_t n = c.drawings;
    for (std::size_t p = 0; p < c.pools.size(); ++p) {
        const bool combined = p == 1 + c.format.extras.size();
        f.pools.push_back(PoolOf(c.pools[p], n, combined));
    }
    f.gaps = c.gaps;
    f.gapChances.assign(c.gaps.size(), 1);
    for (std::size_t k = 1; k < c.gaps.size(); ++k) {
        f.gapChances[k] = GameGapChance(c.format, c.gaps[k]);
    }
    if (IsSixOfFortyNineWithBonus(c.format)) {
        for (int k = 1; k <= kNumbers; ++k) {
            const auto i = static_cast<std::size_t>(k - 1);
            NumberRow row;
            row.number = k;
            row.regular = f.pools[0].numbers[i].count;
            row.regularChance = f.pools[0].numbers[i].chance;
            row.bonus = f.pools[1].numbers[i].count;
            row.bonusChance = f.pools[1].numbers[i].chance;
            row.total = f.pools[2].numbers[i].count;
            row.totalChance = f.pools[2].numbers[i].chance;
            row.gap = f.gaps[static_cast<std::size_t>(k)];
            row.gapChance = f.gapChances[static_cast<std::size_t>(k)];
            f.numbers.push_back(row);
        }
        f.regular = f.pools[0].test;
        f.bonus = f.pools[1].test;
        f.total = f.pools[2].test;
    }

    const int high = c.format.mainHigh;
    const double pairChance = GamePairChance(c.format);
    f.smallestPair = n;
    for (int a = 1; a <= high; ++a) {
        for (int b = a + 1; b <= high; ++b) {
            PairRow row{a, b, c.Pair(a, b), {}, 1};
            row.chance = BinomialExpectation(row.count, n, pairChance);
            row.p = BinomialTwoSidedP(row.count, n, pairChance);
            f.largestPair = std::max(f.largestPair, row.count);
            f.smallestPair = std::min(f.smallestPair, row.count);
            f.pairsOutside95 += row.p < kCentralLevel ? 1 : 0;
            if (row.chance.expected > 0) {
                const double off = static_cast<double>(row.count) - row.chance.expected;
                f.pairsAsAWhole.statistic += off * off / row.chance.expected;
            }
            f.pairs.push_back(row);
        }
    }
    f.pairsOutside95Chance = ExpectedOutsideCentral95(f.pairs.size(), n, pairChance);
    const auto k = static_cast<std::uint64_t>(c.format.mainCount);
    const auto highest = static_cast<std::uint64_t>(high);
    f.pairsUnderFive = ExpectationUnderFive(n, k * (k - 1), highest * (highest - 1));
    if (c.shared) {
        for (int m = 3; m <= c.format.mainCount; ++m) {
            const auto i = static_cast<std::size_t>(m - 3);
            f.shared.push_back(
                {m, (*c.shared)[i], ExpectedGameSharedPairs(n, c.format.mainCount, high, m)});
        }
    }
    if (c.sharedWithExtras) {
        const int set = static_cast<int>(c.sharedWithExtras->size()) + 2;
        for (int m = 3; m <= set; ++m) {
            f.sharedWithExtras.push_back({m, (*c.sharedWithExtras)[static_cast<std::size_t>(m - 3)],
                                          ExpectedGameSharedPairs(n, set, high, m)});
        }
    }
    f.shape = c.shape;
    for (auto [labelled, tested, into] : {std::tuple{&s.machines, &s.machineTest, &f.machines},
                                          std::tuple{&s.ballSets, &s.ballSetTest, &f.ballSets}}) {
        if (*labelled) {
            into->named = true;
            into->test = *tested ? **tested : TestLabels(**labelled, 0, 0, 0, 1);
        }
    }
    f.extremes = s.extremes;
    if (s.twins) {
        f.twins = s.twins->percentiles;
        f.verdict = VerdictOf(s.twins->weighing);
        for (const FigureChance& figure : s.twins->weighing.each) {
            if (figure.name == kPairsAsAWhole) {
                f.pairsAsAWhole.p = figure.p;
                f.pairsAsAWhole.direction = figure.direction;
            }
        }
    } else {
        f.verdict = VerdictOf(WeighWithoutTwins(c));
    }
    return f;
}

}  // namespace drawmark
