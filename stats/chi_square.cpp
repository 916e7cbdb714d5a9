#include "stats/chi_square.h"

#include <cmath>

namespace drawmark {

double PlainChiSquare(const std::array<std::uint64_t, kNumberTableSize>& counts,
                      std::uint64_t drawings, int perDrawing) {
    const double expected = static_cast<double>(drawings) * perDrawing / kNumbers;
    if (expected <= 0) {
        return 0;
    }
    double sum = 0;
    for (int k = 1; k <= kNumbers; ++k) {
        const double d = static_cast<double>(counts[static_cast<std::size_t>(k)]) - expected;
        sum += d * d;
    }
    return sum / expected;
}

double CorrectedChiSquare(const std::array<std::uint64_t, kNumberTableSize>& counts,
                          std::uint64_t drawings, int perDrawing) {
    return PlainChiSquare(counts, drawings, perDrawing) * (kNumbers - 1) / (kNumbers - perDrawing);
}

double ChiSquareSurvival(double x, int evenDf) {
    if (x <= 0) {
        return 1;
    }
    const double half = x / 2;
    // Term by term in logarithms, so a large x neither overflows the powers nor loses the sum.
    double sum = 0;
    for (int i = 0; i < evenDf / 2; ++i) {
        sum += std::exp(-half + i * std::log(half) - std::lgamma(i + 1.0));
    }
    return sum < 1 ? sum : 1;
}

}  // namespace drawmark
