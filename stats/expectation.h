#pragma once

#include <cstdint>

namespace drawmark {

// A count beside what chance gives over n trials of chance p each.
struct Expectation {
    double expected = 0;
    double deviation = 0;  // the binomial standard deviation
    double z = 0;
};
Expectation BinomialExpectation(std::uint64_t count, std::uint64_t trials, double p);

}  // namespace drawmark
