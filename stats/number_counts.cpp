#include "stats/number_counts.h"

#include <cmath>

namespace drawmark {

void NumberCounts::Add(const WholeDrawing& drawing) {
    ++drawings_;
    for (const int number : drawing.regular) {
        ++regular_[Index(number)];
        lastSeen_[Index(number)] = drawings_;
    }
    ++bonus_[Index(drawing.bonus)];
}

Expectation BinomialExpectation(std::uint64_t count, std::uint64_t trials, double p) {
    Expectation e;
    const auto n = static_cast<double>(trials);
    e.expected = n * p;
    e.deviation = std::sqrt(n * p * (1 - p));
    e.z = e.deviation > 0 ? (static_cast<double>(count) - e.expected) / e.deviation : 0;
    return e;
}

double GapChance(std::uint64_t gap) {
    return std::pow(43.0 / 49.0, static_cast<double>(gap));
}

}  // namespace drawmark
