#include "stats/binomial_tails.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "support/binomial_reference.h"

namespace drawmark {
namespace {

using testing::BinomialReference;

// Relative agreement, for chances that may be as small as 1e-290.
void ExpectClose(double actual, long double expected, double relative, const std::string& what) {
    const double scale = static_cast<double>(std::fabs(expected));
    EXPECT_NEAR(actual, static_cast<double>(expected), relative * scale + 1e-300) << what;
}

std::string Where(std::uint64_t x, std::uint64_t n, double p) {
    return "x " + std::to_string(x) + " n " + std::to_string(n) + " p " + std::to_string(p);
}

// A worked case: two drawings, a number's chance 6/49. P(X = 0) = 43^2 / 49^2 = 1849/2401,
// P(X = 1) = 2 * 6 * 43 / 2401 = 516/2401, P(X = 2) = 36/2401; so P(X >= 1) = 552/2401 and
// the two-sided p of a count of 2 is 72/2401. The table below checks every x of such cases
// against the exact fractions.
TEST(BinomialTails, MatchExactFractionsForFewTrials) {
    const struct {
        std::uint64_t n, chances, outcomes;
    } kCases[] = {
        {1, 6, 49}, {2, 6, 49}, {10, 6, 49}, {11, 6, 49}, {1, 30, 2352}, {5, 30, 2352},
        {1, 1, 2},  {63, 1, 2}, {19, 1, 10}, {19, 9, 10}, {7, 6, 7},     {2, 1, 13983816},
    };
    for (const auto& c : kCases) {
        const double p = static_cast<double>(c.chances) / static_cast<double>(c.outcomes);
        const auto exact = BinomialReference::Exact(c.n, c.chances, c.outcomes);
        for (std::uint64_t x = 0; x <= c.n; ++x) {
            const std::string where = Where(x, c.n, p);
            ExpectClose(BinomialProbability(x, c.n, p), exact.Probability(x), 1e-13, where);
            ExpectClose(BinomialAtMost(x, c.n, p), exact.AtMost(x), 1e-13, where);
            ExpectClose(BinomialAtLeast(x, c.n, p), exact.AtLeast(x), 1e-13, where);
        }
        EXPECT_EQ(BinomialAtLeast(c.n + 1, c.n, p), 0);
        EXPECT_EQ(BinomialAtMost(c.n + 1, c.n, p), 1);
    }
    EXPECT_NEAR(BinomialTwoSidedP(2, 2, 6.0 / 49), 72.0 / 2401, 1e-15);
    EXPECT_NEAR(BinomialTwoSidedP(1, 2, 6.0 / 49), 1104.0 / 2401, 1e-15);
}

// From a few standard deviations out to where the chance leaves a double's range, and for as
// many as ten million trials with chances down to one in a million.
TEST(BinomialTails, MatchADirectSumForManyTrials) {
    const struct {
        std::uint64_t n;
        double p;
    } kCases[] = {
        {226, 6.0 / 49}, {226, 30.0 / 2352}, {9361, 6.0 / 49},     {9361, 30.0 / 2352},
        {1000, 0.5},     {100000, 0.999},    {10000000, 6.0 / 49}, {10000000, 30.0 / 2352},
        {10000000, 0.5}, {10000000, 1e-6},   {10000000, 1e-9},
    };
    for (const auto& c : kCases) {
        const auto sum = BinomialReference::BySum(c.n, c.p);
        const double mean = static_cast<double>(c.n) * c.p;
        const double sd = std::sqrt(mean * (1 - c.p));
        std::vector<std::uint64_t> xs{0, 1, 2, c.n - 1, c.n};
        for (double z : {-35.0, -20.0, -8.0, -3.0, -2.0, -1.0, -0.3, 0.0, 0.3, 1.0, 2.0, 3.0, 8.0,
                         20.0, 35.0, 80.0}) {
            const double x = std::round(mean + z * sd);
            if (x >= 0 && x <= static_cast<double>(c.n)) {
                xs.push_back(static_cast<std::uint64_t>(x));
            }
        }
        for (std::uint64_t x : xs) {
            if (x < sum.First() || x > sum.Last() || sum.Probability(x) < 1e-290L) {
                continue;
            }
            const std::string where = Where(x, c.n, c.p);
            ExpectClose(BinomialProbability(x, c.n, c.p), sum.Probability(x), 1e-9, where);
            ExpectClose(BinomialAtMost(x, c.n, c.p), sum.AtMost(x), 1e-9, where);
            ExpectClose(BinomialAtLeast(x, c.n, c.p), sum.AtLeast(x), 1e-9, where);
        }
    }
    // Closed forms at the ends: 2^-1000 either way, and (1 - p)^n for a tiny p.
    EXPECT_NEAR(BinomialAtMost(0, 1000, 0.5) / std::ldexp(1.0, -1000), 1, 1e-12);
    EXPECT_NEAR(BinomialAtLeast(1000, 1000, 0.5) / std::ldexp(1.0, -1000), 1, 1e-12);
    EXPECT_NEAR(BinomialAtMost(0, 10000000, 1e-9), std::exp(10000000 * std::log1p(-1e-9)), 1e-15);
}

// Properties a wrong tail breaks even where no table reaches: each tail is monotone, the two
// overlap in exactly P(X = x), mirroring x and p swaps them, p lies in [2 P(X = x), 1], and
// it is 1 at the median.
TEST(BinomialTails, KeepTheirProperties) {
    const struct {
        std::uint64_t n;
        double p;
    } kCases[] = {
        {1, 0.25}, {10, 0.125}, {49, 0.5}, {226, 0.125}, {2000, 0.0625}, {9361, 0.25},
    };
    for (const auto& c : kCases) {
        double lastAtMost = 0;
        double lastAtLeast = 1;
        for (std::uint64_t x = 0; x <= c.n; ++x) {
            const std::string where = Where(x, c.n, c.p);
            const double atMost = BinomialAtMost(x, c.n, c.p);
            const double atLeast = BinomialAtLeast(x, c.n, c.p);
            EXPECT_GE(atMost, lastAtMost) << where;
            EXPECT_LE(atLeast, lastAtLeast) << where;
            EXPECT_NEAR(atMost + atLeast, 1 + BinomialProbability(x, c.n, c.p), 1e-13) << where;
            const double mirrored = BinomialAtLeast(c.n - x, c.n, 1 - c.p);
            EXPECT_NEAR(atMost, mirrored, 1e-12 * atMost + 1e-300) << where;
            const double twoSided = BinomialTwoSidedP(x, c.n, c.p);
            // Both tails hold x itself, so its p is at least twice its own chance.
            EXPECT_GE(twoSided, std::min(1.0, 2 * BinomialProbability(x, c.n, c.p))) << where;
            EXPECT_LE(twoSided, 1) << where;
            lastAtMost = atMost;
            lastAtLeast = atLeast;
        }
        // Where n p is whole it is the median, and at least half lies on either side.
        const double mean = static_cast<double>(c.n) * c.p;
        if (mean == std::floor(mean)) {
            EXPECT_EQ(BinomialTwoSidedP(static_cast<std::uint64_t>(mean), c.n, c.p), 1)
                << Where(static_cast<std::uint64_t>(mean), c.n, c.p);
        }
    }
    // A fair coin's p is the same for x and n - x.
    for (std::uint64_t x = 0; x <= 49; ++x) {
        EXPECT_NEAR(BinomialTwoSidedP(x, 49, 0.5), BinomialTwoSidedP(49 - x, 49, 0.5), 1e-15) << x;
    }
    // More chance moves the count up: fewer below any x.
    for (std::uint64_t x : {0, 5, 27, 60}) {
        EXPECT_GT(BinomialAtMost(x, 226, 6.0 / 49), BinomialAtMost(x, 226, 7.0 / 49)) << x;
    }
}

TEST(BinomialTails, HandleCertainAndImpossibleChances) {
    for (std::uint64_t x : {0, 1, 9}) {
        const std::string where = "x " + std::to_string(x);
        EXPECT_EQ(BinomialProbability(x, 9, 0), x == 0 ? 1 : 0) << where;
        EXPECT_EQ(BinomialAtMost(x, 9, 0), 1) << where;
        EXPECT_EQ(BinomialAtLeast(x, 9, 0), x == 0 ? 1 : 0) << where;
        EXPECT_EQ(BinomialProbability(x, 9, 1), x == 9 ? 1 : 0) << where;
        EXPECT_EQ(BinomialAtMost(x, 9, 1), x == 9 ? 1 : 0) << where;
        EXPECT_EQ(BinomialAtLeast(x, 9, 1), 1) << where;
    }
    // No trials: the count is 0 for certain.
    EXPECT_EQ(BinomialTwoSidedP(0, 0, 6.0 / 49), 1);
    EXPECT_EQ(BinomialAtLeast(1, 0, 6.0 / 49), 0);
}

}  // namespace
}  // namespace drawmark
