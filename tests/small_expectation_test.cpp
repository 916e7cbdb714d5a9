#include "stats/small_expectation.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace drawmark {
namespace {

// Around the boundary of 5, and on it: 77 drawings of a 6-of-22 pair (chance 30/462) and of a
// 5-of-77 number (5/77) expect exactly 5, though the product in doubles gives 4.999999999999999.
TEST(SmallExpectation, IsUnderFiveOnlyBelowFive) {
    const struct {
        std::uint64_t n, chances, outcomes;
        bool under;
    } kCases[] = {
        {40, 6, 49, true},      {41, 6, 49, false},         {391, 30, 2352, true},
        {392, 30, 2352, false}, {76, 30, 462, true},        {77, 30, 462, false},
        {77, 5, 77, false},     {76, 5, 77, true},          {0, 6, 49, true},
        {1000, 0, 49, true},    {UINT64_MAX, 6, 49, false},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(ExpectationUnderFive(c.n, c.chances, c.outcomes), c.under)
            << c.n << " x " << c.chances << "/" << c.outcomes;
    }
}

}  // namespace
}  // namespace drawmark
