#include "stats/central_band.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "stats/binomial_tails.h"
#include "support/binomial_reference.h"

namespace drawmark {
namespace {

using testing::BinomialReference;

// The expected number of counts outside the central 95 %, summed apart from the program: every
// count x of the reference whose long double two-sided p is below 0.05 adds P(X = x).
long double DirectlyExpected(const BinomialReference& reference, std::uint64_t counts) {
    long double chance = 0;
    for (std::uint64_t x = reference.First(); x <= reference.Last(); ++x) {
        const long double atMost = reference.AtMost(x);
        const long double atLeast = reference.AtLeast(x);
        if (2 * (atMost < atLeast ? atMost : atLeast) < 0.05L) {
            chance += reference.Probability(x);
        }
    }
    return chance * static_cast<long double>(counts);
}

// A 6/49 number's count (chance 6/49, 49 of them) and a pair's (chance 30/2352, 1176 of them)
// over histories of 1, 10, 226 (South Africa's) and 9,361 drawings, and one far longer. One
// drawing puts no number outside (a drawn number's p is 2 * 6/49), but every drawn pair: its
// p is 2 * 30/2352 = 0.0255, so chance expects exactly 15.
TEST(CentralBand, ExpectsWhatADirectSumGives) {
    const struct {
        std::uint64_t n;
        std::uint64_t chances, outcomes;
        std::uint64_t counts;
    } kCases[] = {
        {1, 6, 49, 49},       {10, 6, 49, 49},       {226, 6, 49, 49},
        {9361, 6, 49, 49},    {10000000, 6, 49, 49}, {1, 30, 2352, 1176},
        {10, 30, 2352, 1176}, {226, 30, 2352, 1176}, {9361, 30, 2352, 1176},
    };
    for (const auto& c : kCases) {
        const double p = static_cast<double>(c.chances) / static_cast<double>(c.outcomes);
        const auto reference = c.n <= 5 ? BinomialReference::Exact(c.n, c.chances, c.outcomes)
                                        : BinomialReference::BySum(c.n, p);
        const auto expected = static_cast<double>(DirectlyExpected(reference, c.counts));
        const double actual = ExpectedOutsideCentral95(c.counts, c.n, p);
        const std::string where = "n " + std::to_string(c.n) + " p " + std::to_string(p);
        EXPECT_NEAR(actual, expected, 1e-9 * expected + 1e-15) << where;
        // Each tail holds less than 2.5 %, so the whole is under 5 %.
        EXPECT_LT(ChanceOutsideCentral95(c.n, p), 0.05) << where;
    }
    EXPECT_EQ(ExpectedOutsideCentral95(49, 1, 6.0 / 49), 0);
    EXPECT_NEAR(ExpectedOutsideCentral95(1176, 1, 30.0 / 2352), 15, 1e-12);
    // With ten million trials the steps between counts are tiny and the 5 % nearly reached.
    EXPECT_GT(ChanceOutsideCentral95(10000000, 6.0 / 49), 0.0499);
}

// The counts the outputs mark as outside are the very ones the expectation sums over.
TEST(CentralBand, CountsWhatItExpects) {
    const struct {
        std::uint64_t n;
        double p;
    } kCases[] = {{10, 6.0 / 49}, {226, 6.0 / 49}, {226, 30.0 / 2352}, {3000, 0.5}, {40, 0.9}};
    for (const auto& c : kCases) {
        double chance = 0;
        bool seenInside = false;
        for (std::uint64_t x = 0; x <= c.n; ++x) {
            if (OutsideCentral95(x, c.n, c.p)) {
                chance += BinomialProbability(x, c.n, c.p);
            } else {
                seenInside = true;
            }
        }
        const std::string where = "n " + std::to_string(c.n) + " p " + std::to_string(c.p);
        EXPECT_TRUE(seenInside) << where;
        EXPECT_NEAR(ChanceOutsideCentral95(c.n, c.p), chance, 1e-14) << where;
    }
}

}  // namespace
}  // namespace drawmark
