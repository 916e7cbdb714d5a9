#include "stats/verdict_figures.h"

#include <algorithm>

#include "stats/incomplete_gamma.h"

namespace drawmark {

namespace {

// A twin's least p counts as at most the real one's within this share of it: merged
// categories' chi-squares of different tallies can be equal in exact arithmetic and still
// differ in their last bits, by the rounding of their sums. (Equal tallies give the same
// double, so they tie exactly.)
constexpr double kSameChance = 1e-9;

const char* const kShapeCharts[] = {"minimum-distance", "odd", "low", "sum", "repeats"};

const char* const kShapeNames[] = {"the drawings' minimum distances", "the drawings' odd numbers",
                                   "the drawings' low numbers", "the drawings' sums",
                                   "the repeats from one drawing to the next"};

// The pools as the sentences name them.
std::string PoolLabel(const GameStatistics& s, std::size_t pool) {
    if (pool == 0) {
        return "regular";
    }
    return pool == 1 + s.format.extras.size() ? "total" : s.pools[pool].name;
}

VerdictFigure Ranked(std::string name, FigureTail tail, const char* upper, const char* lower,
                     std::function<std::uint64_t(const HistoryMeasures&)> value) {
    return {std::move(name),
            tail,
            false,
            upper,
            lower,
            [value = std::move(value)](const HistoryMeasures& m) {
                return FigureValue{0, 0, value(m)};
            },
            ""};
}

VerdictFigure Analytic(std::string name,
                       std::function<std::pair<double, int>(const HistoryMeasures&)> value) {
    return {std::move(name),
            FigureTail::TwoSided,
            true,
            "too uneven",
            "too even",
            [value = std::move(value)](const HistoryMeasures& m) {
                const auto [statistic, df] = value(m);
                return FigureValue{statistic, df, 0};
            },
            ""};
}

// A ranked figure's p for a value among the twins' sorted values: for the real history
// (1 + twins as extreme)/(K + 1), for a twin, whose own value is among them, (1 + other twins
// as extreme)/K.
struct RankedChance {
    double p = 1;
    bool upper = true;
};
RankedChance RankedP(const std::vector<std::uint64_t>& sorted, std::uint64_t value, FigureTail tail,
                     bool ofATwin) {
    const auto lowerBound = std::lower_bound(sorted.begin(), sorted.end(), value) - sorted.begin();
    const auto upperBound = std::upper_bound(sorted.begin(), sorted.end(), value) - sorted.begin();
    const auto self = ofATwin ? 1 : 0;
    const auto atLeast =
        static_cast<double>(static_cast<std::int64_t>(sorted.size()) - lowerBound - self);
    const auto atMost = static_cast<double>(upperBound - self);
    const auto whole = static_cast<double>(sorted.size() + (ofATwin ? 0 : 1));
    const double up = (1 + atLeast) / whole;
    const double down = (1 + atMost) / whole;
    switch (tail) {
        case FigureTail::Upper:
            return {up, true};
        case FigureTail::Lower:
            return {down, false};
        case FigureTail::TwoSided:
            break;
    }
    return {std::min(1.0, 2 * std::min(up, down)), up <= down};
}

FigureChance ChanceOf(const VerdictFigure& figure, double p, bool upper) {
    return {figure.name, p, upper ? figure.upperWord : figure.lowerWord};
}

struct Surprise {
    std::size_t figure = 0;
    double p = 2;  // above any p, so that the first figure always counts
    bool upper = true;
    void Take(std::size_t f, double chance, bool up) {
        if (chance < p) {
            figure = f;
            p = chance;
            upper = up;
        }
    }
};

FigureWeighing Named(std::span<const VerdictFigure> figures, const Surprise& least) {
    FigureWeighing w;
    const VerdictFigure& f = figures[least.figure];
    w.name = f.name;
    w.chart = f.chart;
    w.figureP = least.p;
    w.direction = least.upper ? f.upperWord : f.lowerWord;
    return w;
}

}  // namespace

std::vector<VerdictFigure> VerdictFigures(const GameStatistics& s, const ShapePlan& plan,
                                          const HistoryLabels& labels) {
    std::vector<VerdictFigure> figures;
    for (std::size_t i = 0; i < s.pools.size(); ++i) {
        const std::string label = PoolLabel(s, i);
        const bool total = label == "total" && i > 0;
        figures.push_back(
            Analytic("the " + label + " counts' chi-square", [i](const HistoryMeasures& m) {
                return std::pair{m.pools[i].statistic, m.pools[i].df};
            }));
        figures.push_back(Ranked(
            total ? "the hottest number's total count" : "the hottest " + label + " number's count",
            FigureTail::Upper, "too hot", "",
            [i](const HistoryMeasures& m) { return m.pools[i].hottest; }));
        figures.push_back(Ranked(
            total ? "the coldest number's total count" : "the coldest " + label + " number's count",
            FigureTail::Lower, "", "too cold",
            [i](const HistoryMeasures& m) { return m.pools[i].coldest; }));
        for (std::size_t f = figures.size() - 3; f < figures.size(); ++f) {
            figures[f].chart = "counts-" + label;
        }
    }
    const std::size_t pools = figures.size();
    figures.push_back(Ranked("the longest gap", FigureTail::Upper, "too long", "",
                             [](const HistoryMeasures& m) { return m.longestGap; }));
    figures.back().chart = "gaps";
    figures.push_back(Ranked("the largest pair count", FigureTail::Upper, "too large", "",
                             [](const HistoryMeasures& m) { return m.largestPair; }));
    figures.push_back(Ranked("the smallest pair count", FigureTail::Lower, "", "too small",
                             [](const HistoryMeasures& m) { return m.smallestPair; }));
    figures.push_back(Ranked(kPairsAsAWhole, FigureTail::TwoSided, "too uneven", "too even",
                             [](const HistoryMeasures& m) { return m.pairSumOfSquares; }));
    for (std::size_t f = pools + 1; f < figures.size(); ++f) {
        figures[f].chart = "pairs";
    }
    for (std::size_t i = 0; i < plan.tests.size(); ++i) {
        if (plan.tests[i]) {
            figures.push_back(Analytic(kShapeNames[i], [i](const HistoryMeasures& m) {
                return std::pair{m.shapes[i]->statistic, m.shapes[i]->df};
            }));
            figures.back().chart = kShapeCharts[i];
        }
    }
    const char* const labelNames[] = {"the counts by machine", "the counts by ball set"};
    for (std::size_t kind = 0; kind < labels.size(); ++kind) {
        if (Weighed(labels[kind])) {
            figures.push_back(Ranked(labelNames[kind], FigureTail::Upper, "too uneven", "",
                                     [kind](const HistoryMeasures& m) { return *m.labels[kind]; }));
        }
    }
    return figures;
}

TwoSidedChance ChiSquareTwoSided(double statistic, int df) {
    const double upper = ChiSquareSurvivalAnyDf(statistic, df);
    const double lower = 1 - upper;
    return {std::min(1.0, 2 * std::min(upper, lower)), upper <= lower};
}

TwinScores::TwinScores(std::span<const VerdictFigure> figures, std::uint64_t twins)
    : ranked(static_cast<std::size_t>(std::count_if(
          figures.begin(), figures.end(), [](const VerdictFigure& f) { return !f.analytic; }))),
      values(ranked * twins),
      leastAnalytic(twins, 1) {}

void TwinScores::Set(std::uint64_t twin, std::span<const VerdictFigure> figures,
                     const HistoryMeasures& measures) {
    double least = 1;
    std::uint64_t* ranks = values.data() + twin * ranked;
    for (const VerdictFigure& figure : figures) {
        const FigureValue value = figure.measure(measures);
        if (figure.analytic) {
            least = std::min(least, ChiSquareTwoSided(value.statistic, value.df).p);
        } else {
            *ranks++ = value.rank;
        }
    }
    leastAnalytic[twin] = least;
}

FigureWeighing WeighWithTwins(std::span<const VerdictFigure> figures, const HistoryMeasures& real,
                              const TwinScores& twins) {
    const std::uint64_t k = twins.Twins();
    std::vector<double> least = twins.leastAnalytic;
    Surprise realLeast;
    std::vector<FigureChance> each;
    std::size_t ranked = 0;
    std::vector<std::uint64_t> sorted(k);
    for (std::size_t f = 0; f < figures.size(); ++f) {
        const VerdictFigure& figure = figures[f];
        const FigureValue value = figure.measure(real);
        if (figure.analytic) {
            const TwoSidedChance chance = ChiSquareTwoSided(value.statistic, value.df);
            realLeast.Take(f, chance.p, chance.upper);
            each.push_back(ChanceOf(figure, chance.p, chance.upper));
            continue;
        }
        for (std::uint64_t t = 0; t < k; ++t) {
            sorted[t] = twins.values[t * twins.ranked + ranked];
        }
        std::sort(sorted.begin(), sorted.end());
        const RankedChance chance = RankedP(sorted, value.rank, figure.tail, false);
        realLeast.Take(f, chance.p, chance.upper);
        each.push_back(ChanceOf(figure, chance.p, chance.upper));
        for (std::uint64_t t = 0; t < k; ++t) {
            const RankedChance own =
                RankedP(sorted, twins.values[t * twins.ranked + ranked], figure.tail, true);
            least[t] = std::min(least[t], own.p);
        }
        ++ranked;
    }
    FigureWeighing w = Named(figures, realLeast);
    w.each = std::move(each);
    w.figures = static_cast<int>(figures.size());
    w.twins = k;
    const double bar = realLeast.p * (1 + kSameChance);
    const auto asSurprising =
        std::count_if(least.begin(), least.end(), [&](double p) { return p <= bar; });
    w.p = (1 + static_cast<double>(asSurprising)) / (static_cast<double>(k) + 1);
    return w;
}

FigureWeighing WeighWithoutTwins(std::span<const VerdictFigure> figures,
                                 const HistoryMeasures& real) {
    Surprise least;
    std::vector<FigureChance> each;
    int analytic = 0;
    for (std::size_t f = 0; f < figures.size(); ++f) {
        if (!figures[f].analytic) {
            continue;
        }
        const FigureValue value = figures[f].measure(real);
        const TwoSidedChance chance = ChiSquareTwoSided(value.statistic, value.df);
        least.Take(f, chance.p, chance.upper);
        each.push_back(ChanceOf(figures[f], chance.p, chance.upper));
        ++analytic;
    }
    FigureWeighing w = Named(figures, least);
    w.each = std::move(each);
    w.figures = analytic;
    w.p = std::min(1.0, analytic * least.p);
    return w;
}

FigureWeighing WeighWithoutTwins(const GameStatistics& real) {
    const ShapePlan plan = PlanShapes(real.shape);
    return WeighWithoutTwins(VerdictFigures(real, plan), MeasureHistory(real, plan));
}

}  // namespace drawmark
