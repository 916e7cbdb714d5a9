/*
 * Boils a counted history down to the few figures by which histories are ranked against one
 * another. PlanShapes comes first: it takes the merged categories and their expected counts from
 * one set of shape tests, and MeasureHistory then scores a history's observed counts against that
 * plan. The same pass sums squares and finds extremes for pools, gaps and pairs, and fills
 * number-by-label tables where the labels can be tested. Squares stay whole numbers until
 * PoolStatistic divides, so pools with the same sums tie exactly.
 */
#include "stats/history_measures.h"

#include <algorithm>
#include <cmath>

namespace drawmark {

namespace {

// The order here is also what an index means in ShapePlan::tests and HistoryMeasures::shapes, so
// the three must change together. The reference points into tests, and i must be below 5.
const std::optional<CategoryTest>& ShapeTest(const DrawingShapeTests& tests, std::size_t i) {
    const std::array<const std::optional<CategoryTest>*, 5> all = {
        &tests.minimumDistance, &tests.odd, &tests.low, &tests.sum, &tests.repeats};
    return *all[i];
}

}  // namespace

ShapePlan PlanShapes(const DrawingShapeTests& real) {
    ShapePlan plan;
    for (std::size_t i = 0; i < plan.tests.size(); ++i) {
        const std::optional<CategoryTest>& test = ShapeTest(real, i);
        if (!test) {
            continue;
        }
        ShapePlan::Test t;
        for (std::size_t c = 0; c < test->categories.size(); ++c) {
            const TestCategory& category = test->categories[c];
            t.expected.push_back(category.expected);
            // Grows the lookup to the highest value met so far; values no category covers keep -1.
            // Categories 0 to 1, 2 to 2 and 3 to 5 give 0, 0, 1, 2, 2, 2.
            if (t.categoryOf.size() <= static_cast<std::size_t>(category.to)) {
                t.categoryOf.resize(static_cast<std::size_t>(category.to) + 1, -1);
            }
            for (int value = category.from; value <= category.to; ++value) {
                t.categoryOf[static_cast<std::size_t>(value)] = static_cast<int>(c);
            }
        }
        plan.tests[i] = std::move(t);
    }
    return plan;
}

double CategoryStatistic(std::span<const double> expected,
                         std::span<const std::uint64_t> observed) {
    double statistic = 0;
    // No expected count may be 0, as each is a divisor, and observed must list at least as many
    // categories in the same order.
    for (std::size_t c = 0; c < expected.size(); ++c) {
        const double off = static_cast<double>(observed[c]) - expected[c];
        statistic += off * off / expected[c];
    }
    return statistic;
}

double PoolStatistic(std::uint64_t sumOfSquares, std::uint64_t drawings, int size, int draws) {
    const std::uint64_t total = drawings * static_cast<std::uint64_t>(draws);
    if (total == 0) {
        return 0;
    }
    // size·Σc² >= T² (Cauchy–Schwarz), so the difference is a whole number of 0 or more.
    const std::uint64_t spread = static_cast<std::uint64_t>(size) * sumOfSquares - total * total;
    const double plain = static_cast<double>(spread) / static_cast<double>(total);
    // The factor allows for a drawing not repeating a number, which makes counts vary less. Counts
    // 2, 1, 1, 0 from 2 drawings of 2 out of 4: spread 4·6 - 4² = 8, plain 8/4 = 2, corrected
    // 2·3/2 = 3. When a drawing takes the whole pool the divisor would be 0, so the result is 0.
    return draws >= size ? 0 : plain * (size - 1) / (size - draws);
}

bool Weighed(const LabelledDrawings* labels) {
    return labels != nullptr && labels->Testable();
}

std::uint64_t LabelMeasure(const LabelTable& table) {
    return static_cast<std::uint64_t>(std::llround(std::ldexp(LabelChiSquare(table), 20)));
}

HistoryMeasures MeasureHistory(const GameStatistics& s, const ShapePlan& plan,
                               const HistoryLabels& labels) {
    HistoryMeasures m;
    for (std::size_t kind = 0; kind < labels.size(); ++kind) {
        const LabelledDrawings* l = labels[kind];
        if (!Weighed(l)) {
            continue;
        }
        LabelTable table(l->labels.size(), l->highest);
        const auto k = static_cast<std::size_t>(l->mainCount);
        for (std::size_t d = 0; d < l->Count(); ++d) {
            // The main numbers lie in one flat list, k to a drawing: with k = 6, drawing 2 takes
            // entries 12 to 17.
            table.Add(l->labelOf[d], std::span<const int>(l->main).subspan(d * k, k));
        }
        m.labels[kind] = LabelMeasure(table);
    }
    for (const PoolCounts& pool : s.pools) {
        PoolMeasure p;
        p.df = pool.Size() - 1;
        // Starts at the number of drawings, since a minimum started at 0 would stay there.
        p.coldest = s.drawings;
        for (const std::uint64_t count : pool.counts) {
            p.sumOfSquares += count * count;
            p.hottest = std::max(p.hottest, count);
            p.coldest = std::min(p.coldest, count);
        }
        p.statistic = PoolStatistic(p.sumOfSquares, s.drawings, pool.Size(), pool.draws);
        m.pools.push_back(p);
    }
    const int n = s.format.mainHigh;
    for (int k = 1; k <= n; ++k) {
        m.longestGap = std::max(m.longestGap, s.gaps[static_cast<std::size_t>(k)]);
    }
    m.smallestPair = s.drawings;
    for (int a = 1; a <= n; ++a) {
        for (int b = a + 1; b <= n; ++b) {
            const std::uint64_t count = s.Pair(a, b);
            m.largestPair = std::max(m.largestPair, count);
            m.smallestPair = std::min(m.smallestPair, count);
            m.pairSumOfSquares += count * count;
        }
    }
    for (std::size_t i = 0; i < plan.tests.size(); ++i) {
        const std::optional<CategoryTest>& test = ShapeTest(s.shape, i);
        // The observed counts are matched to the plan's expected ones by position, so both sides
        // need the test, merged alike.
        if (!plan.tests[i] || !test) {
            continue;
        }
        std::vector<std::uint64_t> observed;
        for (const TestCategory& category : test->categories) {
            observed.push_back(category.observed);
        }
        m.shapes[i] = ShapeMeasure{CategoryStatistic(plan.tests[i]->expected, observed), test->df};
    }
    return m;
}

}  // namespace drawmark
