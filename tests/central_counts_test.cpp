#include "stats/central_counts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "stats/central_band.h"
#include "support/binomial_reference.h"

namespace drawmark {
namespace {

using testing::BinomialReference;

// The range found by halving is the one a walk over every count of the reference gives:
// the lowest and highest counts whose long double tail, doubled, reaches 1 - share. A 6/49
// number and a pair over 1, 3, 226 and 9,361 drawings and ten million, a powerball over 3
// (0 to 1 and 0 to 2, as the page's worked example has it), and a chance near 1.
TEST(CentralCounts, EdgesAreThoseAWalkOverEveryCountGives) {
    const struct {
        std::uint64_t n;
        std::uint64_t chances, outcomes;
    } kCases[] = {{1, 6, 49},        {3, 6, 49},    {226, 6, 49},    {9361, 6, 49},
                  {10000000, 6, 49}, {1, 30, 2352}, {226, 30, 2352}, {9361, 30, 2352},
                  {3, 1, 26},        {40, 9, 10}};
    for (const auto& c : kCases) {
        const double p = static_cast<double>(c.chances) / static_cast<double>(c.outcomes);
        const auto reference = c.n <= 5 ? BinomialReference::Exact(c.n, c.chances, c.outcomes)
                                        : BinomialReference::BySum(c.n, p);
        for (const double share : {0.95, 0.999}) {
            const std::string where = "n " + std::to_string(c.n) + " p " + std::to_string(p) +
                                      " share " + std::to_string(share);
            const long double level = 1 - static_cast<long double>(share);
            std::uint64_t low = reference.First();
            while (2 * reference.AtMost(low) < level) {
                ++low;
            }
            std::uint64_t high = reference.Last();
            while (2 * reference.AtLeast(high) < level) {
                --high;
            }
            const CountRange range = CentralCounts(c.n, p, share);
            EXPECT_EQ(range.low, low) << where;
            EXPECT_EQ(range.high, high) << where;
            if (share == 0.95) {
                // The same edges as the counting of counts outside the central 95 %.
                EXPECT_FALSE(OutsideCentral95(range.low, c.n, p)) << where;
                EXPECT_FALSE(OutsideCentral95(range.high, c.n, p)) << where;
                if (range.low > 0) {
                    EXPECT_TRUE(OutsideCentral95(range.low - 1, c.n, p)) << where;
                }
                if (range.high < c.n) {
                    EXPECT_TRUE(OutsideCentral95(range.high + 1, c.n, p)) << where;
                }
            }
        }
    }
    EXPECT_EQ(CentralCounts(3, 1.0 / 26, 0.95).high, 1u);
    EXPECT_EQ(CentralCounts(3, 1.0 / 26, 0.999).high, 2u);
}

}  // namespace
}  // namespace drawmark
