#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "game/game_format.h"
#include "stats/merged_chi_square.h"

namespace drawmark {

// The tests of a history's drawings as wholes, each a chi-square of what was seen against
// the exact chances of the game, over categories merged to expect at least 5 each. The
// drawings are their main numbers, checked against the game, oldest first. Each is none
// when too few drawings leave fewer than two categories: the test is then left out.
using MainNumbers = std::span<const std::vector<int>>;

// The smallest difference between two sorted main numbers of a drawing.
std::optional<CategoryTest> MinimumDistanceTest(const GameFormat& game, MainNumbers drawings);
// How many of the main numbers are odd.
std::optional<CategoryTest> OddNumbersTest(const GameFormat& game, MainNumbers drawings);
// How many of the main numbers are low (1..N/2, rounded down).
std::optional<CategoryTest> LowNumbersTest(const GameFormat& game, MainNumbers drawings);
// The sum of the main numbers, in the bins of its exact deciles.
// (Each of these counts the drawings with a DrawingShapeCounter, below.)
std::optional<CategoryTest> SumTest(const GameFormat& game, MainNumbers drawings);
// How many main numbers each drawing shares with the one before it (n - 1 of them).
std::optional<CategoryTest> RepeatsTest(const GameFormat& game, MainNumbers drawings);

// The five tests of one history, each none where it is left out.
struct DrawingShapeTests {
    std::optional<CategoryTest> minimumDistance;
    std::optional<CategoryTest> odd;
    std::optional<CategoryTest> low;
    std::optional<CategoryTest> sum;
    std::optional<CategoryTest> repeats;
};

// Counts the figures of the drawings one at a time, oldest first, holding only a tally of
// each figure's values and the drawing before.
class DrawingShapeCounter {
  public:
    explicit DrawingShapeCounter(const GameFormat& game);
    void Add(std::span<const int> main);
    DrawingShapeTests Finish() const;

  private:
    GameFormat game_;
    std::vector<std::uint64_t> minimumDistance_;  // index: the distance
    std::vector<std::uint64_t> odd_;              // index: how many
    std::vector<std::uint64_t> low_;
    std::vector<std::uint64_t> sums_;  // index: the sum
    std::vector<std::uint64_t> repeats_;
    std::vector<int> before_;
    std::uint64_t drawings_ = 0;
};

}  // namespace drawmark
