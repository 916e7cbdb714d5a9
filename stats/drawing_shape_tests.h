#pragma once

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
std::optional<CategoryTest> SumTest(const GameFormat& game, MainNumbers drawings);
// How many main numbers each drawing shares with the one before it (n - 1 of them).
std::optional<CategoryTest> RepeatsTest(const GameFormat& game, MainNumbers drawings);

}  // namespace drawmark
