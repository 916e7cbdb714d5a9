#pragma once

#include <array>
#include <cstdint>

#include "drawings/lottery_shape.h"

namespace drawmark {

inline constexpr int kChiSquareDf = kNumbers - 1;

// Pearson's statistic of the 49 counts (index 1 to 49) against n·k/49 each, for k numbers a
// drawing, scaled by 48/(49-k): drawn without replacement, the plain statistic is only
// (49-k)/48 of a chi-square with 48 degrees of freedom.
double CorrectedChiSquare(const std::array<std::uint64_t, kNumberTableSize>& counts,
                          std::uint64_t drawings, int perDrawing);

// The plain statistic, before the scaling.
double PlainChiSquare(const std::array<std::uint64_t, kNumberTableSize>& counts,
                      std::uint64_t drawings, int perDrawing);

// The chance that a chi-square with an even df is at least x: for df = 2m the sum
// e^(-x/2) (x/2)^i / i! over i < m, so no special function is needed.
double ChiSquareSurvival(double x, int evenDf);

}  // namespace drawmark
