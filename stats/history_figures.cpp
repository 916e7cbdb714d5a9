#include "stats/history_figures.h"

#include <algorithm>
#include <cmath>

#include "stats/chi_square.h"

namespace drawmark {

namespace {

CountTest TestOf(const std::vector<NumberRow>& rows, std::uint64_t drawings, int perDrawing,
                 std::uint64_t NumberRow::*count, Expectation NumberRow::*chance) {
    std::array<std::uint64_t, kNumberTableSize> counts{};
    CountTest test;
    for (const NumberRow& row : rows) {
        counts[static_cast<std::size_t>(row.number)] = row.*count;
        test.beyondTwo += std::abs((row.*chance).z) > 2 ? 1 : 0;
    }
    test.statistic = CorrectedChiSquare(counts, drawings, perDrawing);
    test.df = kChiSquareDf;
    test.p = ChiSquareSurvival(test.statistic, kChiSquareDf);
    return test;
}

// The chance of a twin at least as far out as the real value, on the surprising side;
// upper says that side is the top. Never 0: the real history counts as one more twin.
double TwinChance(double percentile, std::uint64_t twins, bool upper) {
    const double share = upper ? 1 - percentile / 100 : percentile / 100;
    const auto k = static_cast<double>(twins);
    return std::min(1.0, (share * k + 1) / (k + 1));
}

Verdict Weigh(const HistoryFigures& f) {
    std::vector<Finding> all{{"the regular counts' chi-square", f.regular.p},
                             {"the bonus counts' chi-square", f.bonus.p},
                             {"the total counts' chi-square", f.total.p}};
    if (f.twins && f.twins->count > 0) {
        const TwinPercentiles& t = *f.twins;
        all.push_back({"the hottest number's count", TwinChance(t.hottest, t.count, true)});
        all.push_back({"the coldest number's count", TwinChance(t.coldest, t.count, false)});
        all.push_back({"the longest gap", TwinChance(t.longestGap, t.count, true)});
        all.push_back({"the largest pair count", TwinChance(t.largestPair, t.count, true)});
    }
    Verdict v;
    v.weighed = static_cast<int>(all.size());
    for (Finding& finding : all) {
        finding.anyOfThem = 1 - std::pow(1 - finding.p, v.weighed);
        if (finding.anyOfThem < kVerdictLevel) {
            v.findings.push_back(finding);
        }
    }
    v.beyondChance = !v.findings.empty();
    if (!v.beyondChance) {
        v.findings.push_back(*std::min_element(
            all.begin(), all.end(), [](const Finding& x, const Finding& y) { return x.p < y.p; }));
    }
    return v;
}

}  // namespace

HistoryFigures BuildFigures(const HistoryStatistics& s) {
    HistoryFigures f;
    f.data = s.data;
    const std::uint64_t n = s.numbers.Drawings();
    for (int k = 1; k <= kNumbers; ++k) {
        NumberRow row;
        row.number = k;
        row.regular = s.numbers.Regular(k);
        row.regularChance = BinomialExpectation(row.regular, n, kRegularChance);
        row.bonus = s.numbers.Bonus(k);
        row.bonusChance = BinomialExpectation(row.bonus, n, kBonusChance);
        row.total = s.numbers.Total(k);
        row.totalChance = BinomialExpectation(row.total, n, kTotalChance);
        row.gap = s.numbers.Gap(k);
        row.gapChance = GapChance(row.gap);
        f.numbers.push_back(row);
    }
    f.regular = TestOf(f.numbers, n, kRegularMarks, &NumberRow::regular, &NumberRow::regularChance);
    f.bonus = TestOf(f.numbers, n, 1, &NumberRow::bonus, &NumberRow::bonusChance);
    f.total = TestOf(f.numbers, n, kMarks, &NumberRow::total, &NumberRow::totalChance);

    f.smallestPair = n;
    for (int a = 1; a <= kNumbers; ++a) {
        for (int b = a + 1; b <= kNumbers; ++b) {
            PairRow row{a, b, s.pairs.Count(a, b), {}};
            row.chance = BinomialExpectation(row.count, n, kPairChance);
            f.largestPair = std::max(f.largestPair, row.count);
            f.smallestPair = std::min(f.smallestPair, row.count);
            f.pairs.push_back(row);
        }
    }
    for (int m = kFewestShared; m <= kRegularMarks; ++m) {
        const auto i = static_cast<std::size_t>(m - kFewestShared);
        f.shared[i] = {m, s.shared[i], ExpectedSharedPairs(n, m)};
    }
    f.extremes = s.extremes;
    f.twins = s.twins;
    f.verdict = Weigh(f);
    return f;
}

}  // namespace drawmark
