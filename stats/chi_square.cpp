#include "stats/chi_square.h"

#include <cmath>

namespace drawmark {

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
