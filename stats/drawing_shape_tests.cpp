#include "stats/drawing_shape_tests.h"

#include <numeric>
#include <utility>

#include "stats/drawing_shape_chances.h"
#include "stats/sum_distribution.h"

namespace drawmark {

namespace {

// One category a value; each value seen is one trial of the figure's chances.
std::optional<CategoryTest> TestValues(const FigureChances& figure,
                                       const std::vector<int>& values) {
    std::vector<TestCategory> categories;
    for (std::size_t i = 0; i < figure.chances.size(); ++i) {
        const int value = figure.first + static_cast<int>(i);
        categories.push_back(
            {value, value, 0, static_cast<double>(values.size()) * figure.chances[i]});
    }
    for (int value : values) {
        ++categories[static_cast<std::size_t>(value - figure.first)].observed;
    }
    return MergedChiSquare(std::move(categories));
}

template <typename Figure>
std::vector<int> EachDrawing(MainNumbers drawings, Figure figure) {
    std::vector<int> values;
    values.reserve(drawings.size());
    for (const std::vector<int>& main : drawings) {
        values.push_back(figure(main));
    }
    return values;
}

}  // namespace

std::optional<CategoryTest> MinimumDistanceTest(const GameFormat& game, MainNumbers drawings) {
    if (game.mainCount < 2) {
        return std::nullopt;
    }
    return TestValues(MinimumDistanceChances(game), EachDrawing(drawings, [](const auto& main) {
                          return MinimumDistance(main);
                      }));
}

std::optional<CategoryTest> OddNumbersTest(const GameFormat& game, MainNumbers drawings) {
    return TestValues(OddCountChances(game),
                      EachDrawing(drawings, [](const auto& main) { return OddCount(main); }));
}

std::optional<CategoryTest> LowNumbersTest(const GameFormat& game, MainNumbers drawings) {
    return TestValues(LowCountChances(game), EachDrawing(drawings, [&](const auto& main) {
                          return LowCount(game, main);
                      }));
}

std::optional<CategoryTest> SumTest(const GameFormat& game, MainNumbers drawings) {
    const std::vector<SumBin> bins = SumDecileBins(CountSums(game.mainCount, game.mainHigh));
    std::vector<TestCategory> categories;
    for (const SumBin& bin : bins) {
        categories.push_back(
            {bin.from, bin.to, 0, static_cast<double>(drawings.size()) * bin.chance});
    }
    for (const std::vector<int>& main : drawings) {
        const int sum = std::accumulate(main.begin(), main.end(), 0);
        for (TestCategory& category : categories) {
            if (sum >= category.from && sum <= category.to) {
                ++category.observed;
                break;
            }
        }
    }
    return MergedChiSquare(std::move(categories));
}

std::optional<CategoryTest> RepeatsTest(const GameFormat& game, MainNumbers drawings) {
    std::vector<int> shared;
    for (std::size_t i = 1; i < drawings.size(); ++i) {
        shared.push_back(SharedCount(drawings[i], drawings[i - 1]));
    }
    return TestValues(RepeatChances(game), shared);
}

}  // namespace drawmark
