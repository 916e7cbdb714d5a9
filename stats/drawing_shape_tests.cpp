#include "stats/drawing_shape_tests.h"

#include <numeric>
#include <utility>

#include "stats/drawing_shape_chances.h"
#include "stats/sum_distribution.h"

namespace drawmark {

namespace {

// One category a value, each value's tally beside its chance over so many trials.
std::optional<CategoryTest> TestTally(const FigureChances& figure,
                                      const std::vector<std::uint64_t>& tally,
                                      std::uint64_t trials) {
    std::vector<TestCategory> categories;
    for (std::size_t i = 0; i < figure.chances.size(); ++i) {
        const int value = figure.first + static_cast<int>(i);
        const auto at = static_cast<std::size_t>(value);
        categories.push_back({value, value, at < tally.size() ? tally[at] : 0,
                              static_cast<double>(trials) * figure.chances[i]});
    }
    return MergedChiSquare(std::move(categories));
}

void Tally(std::vector<std::uint64_t>& tally, int value) {
    const auto at = static_cast<std::size_t>(value);
    if (at >= tally.size()) {
        tally.resize(at + 1, 0);
    }
    ++tally[at];
}

}  // namespace

DrawingShapeCounter::DrawingShapeCounter(const GameFormat& game) : game_(game) {}

void DrawingShapeCounter::Add(std::span<const int> main) {
    ++drawings_;
    if (game_.mainCount >= 2) {
        Tally(minimumDistance_, MinimumDistance(main));
    }
    Tally(odd_, OddCount(main));
    Tally(low_, LowCount(game_, main));
    Tally(sums_, std::accumulate(main.begin(), main.end(), 0));
    if (!before_.empty()) {
        Tally(repeats_, SharedCount(main, before_));
    }
    before_.assign(main.begin(), main.end());
}

DrawingShapeTests DrawingShapeCounter::Finish() const {
    DrawingShapeTests tests;
    if (game_.mainCount >= 2) {
        tests.minimumDistance =
            TestTally(MinimumDistanceChances(game_), minimumDistance_, drawings_);
    }
    tests.odd = TestTally(OddCountChances(game_), odd_, drawings_);
    tests.low = TestTally(LowCountChances(game_), low_, drawings_);
    std::vector<TestCategory> bins;
    for (const SumBin& bin : SumDecileBins(CountSums(game_.mainCount, game_.mainHigh))) {
        TestCategory category{bin.from, bin.to, 0, static_cast<double>(drawings_) * bin.chance};
        for (int sum = bin.from; sum <= bin.to && static_cast<std::size_t>(sum) < sums_.size();
             ++sum) {
            category.observed += sums_[static_cast<std::size_t>(sum)];
        }
        bins.push_back(category);
    }
    tests.sum = MergedChiSquare(std::move(bins));
    if (drawings_ > 1) {
        tests.repeats = TestTally(RepeatChances(game_), repeats_, drawings_ - 1);
    }
    return tests;
}

namespace {

DrawingShapeTests AllTests(const GameFormat& game, MainNumbers drawings) {
    DrawingShapeCounter counter(game);
    for (const std::vector<int>& main : drawings) {
        counter.Add(main);
    }
    return counter.Finish();
}

}  // namespace

std::optional<CategoryTest> MinimumDistanceTest(const GameFormat& game, MainNumbers drawings) {
    return AllTests(game, drawings).minimumDistance;
}

std::optional<CategoryTest> OddNumbersTest(const GameFormat& game, MainNumbers drawings) {
    return AllTests(game, drawings).odd;
}

std::optional<CategoryTest> LowNumbersTest(const GameFormat& game, MainNumbers drawings) {
    return AllTests(game, drawings).low;
}

std::optional<CategoryTest> SumTest(const GameFormat& game, MainNumbers drawings) {
    return AllTests(game, drawings).sum;
}

std::optional<CategoryTest> RepeatsTest(const GameFormat& game, MainNumbers drawings) {
    return AllTests(game, drawings).repeats;
}

}  // namespace drawmark
