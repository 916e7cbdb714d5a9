#pragma once

#include <cstdint>

namespace drawmark {

// The counts from low to high that a binomial count over n trials of chance p takes in its
// exact central share: those whose two-sided chance is at least 1 - share, so that a count
// on the edge belongs to the range (as OutsideCentral95 counts it).
struct CountRange {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
};
CountRange CentralCounts(std::uint64_t n, double p, double share);

}  // namespace drawmark
