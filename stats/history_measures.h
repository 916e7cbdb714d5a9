#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "stats/drawing_shape_tests.h"
#include "stats/game_statistics.h"
#include "stats/label_dependence.h"

namespace drawmark {

// The figures of one history (the real one or a twin) in the form they are compared in:
// whole numbers where the figure is one, so that values equal in exact arithmetic are equal.
struct PoolMeasure {
    std::uint64_t sumOfSquares = 0;  // Σ count², which orders the pool's chi-square
    double statistic = 0;            // the corrected chi-square, from sumOfSquares
    int df = 0;
    std::uint64_t hottest = 0;
    std::uint64_t coldest = 0;
};

struct ShapeMeasure {
    double statistic = 0;  // over the merged categories, as the real history's test
    int df = 0;
};

struct HistoryMeasures {
    std::vector<PoolMeasure> pools;  // as GameStatistics::pools
    std::uint64_t longestGap = 0;
    std::uint64_t largestPair = 0;
    std::uint64_t smallestPair = 0;
    std::uint64_t pairSumOfSquares = 0;  // orders the chi-square of the pairs as a whole
    // Minimum distance, odd, low, sum, repeats; none where the real history leaves it out.
    std::array<std::optional<ShapeMeasure>, 5> shapes;
    // The chi-squares of the numbers by machine and by ball set (LabelMeasure); none where
    // the history has no such labels to test.
    std::array<std::optional<std::uint64_t>, 2> labels;
};

// The machines and the ball sets of the real history, null where it names none: every twin
// keeps them drawing by drawing.
using HistoryLabels = std::array<const LabelledDrawings*, 2>;

// The labels a figure weighs: those named, with two labels at least.
bool Weighed(const LabelledDrawings* labels);

// A numbers × labels chi-square as a whole number of 2^-20ths, to be ranked among the
// twins': the rounding makes values that are equal in exact arithmetic, and differ only in
// their last bits, tie.
std::uint64_t LabelMeasure(const LabelTable& table);

// The merged categories of the real history's tests of the drawings as wholes. The merging
// depends only on the expected counts, which depend only on the game and the number of
// drawings: every twin takes the same categories.
struct ShapePlan {
    struct Test {
        std::vector<double> expected;  // per merged category
        // The merged category of each value the figure can take (index: the value), -1 for
        // none.
        std::vector<int> categoryOf;
    };
    std::array<std::optional<Test>, 5> tests;
};
ShapePlan PlanShapes(const DrawingShapeTests& real);

// Pearson's statistic over merged categories, as MergedChiSquare sums it.
double CategoryStatistic(std::span<const double> expected, std::span<const std::uint64_t> observed);

// The corrected chi-square of a pool of size numbers, draws of them a drawing, from Σ count²:
// Σ(c - e)²/e = (size·Σc² - T²)/T with T = n·draws, in whole numbers up to the division.
double PoolStatistic(std::uint64_t sumOfSquares, std::uint64_t drawings, int size, int draws);

// The figures of a counted history.
HistoryMeasures MeasureHistory(const GameStatistics& counts, const ShapePlan& plan,
                               const HistoryLabels& labels = {});

}  // namespace drawmark
