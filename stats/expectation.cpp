#include "stats/expectation.h"

#include <cmath>

namespace drawmark {

Expectation BinomialExpectation(std::uint64_t count, std::uint64_t trials, double p) {
    Expectation e;
    const auto n = static_cast<double>(trials);
    e.expected = n * p;
    e.deviation = std::sqrt(n * p * (1 - p));
    e.z = e.deviation > 0 ? (static_cast<double>(count) - e.expected) / e.deviation : 0;
    return e;
}

}  // namespace drawmark
