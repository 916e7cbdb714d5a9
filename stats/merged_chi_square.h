#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace drawmark {

// One category of a chi-square test over the values of a figure: the values from..to, how
// many times they were seen and how many times chance expects them.
struct TestCategory {
    int from = 0;
    int to = 0;
    std::uint64_t observed = 0;
    double expected = 0;
    bool operator==(const TestCategory&) const = default;
};

// A chi-square over categories, as the outputs show it.
struct CategoryTest {
    std::vector<TestCategory> categories;
    double statistic = 0;
    int df = 0;
    double p = 1;
};

// The least expected count a category keeps: below it the chi-square's curve is a poor guide.
inline constexpr double kLeastExpectedCount = 5;

// Adjacent categories (in order of their values) merged until every one expects at least
// kLeastExpectedCount: first the two ends, each merged inward one category at a time, then
// the smallest category still under it with its smaller neighbour (the lower one on a tie),
// again until none is left. Fewer than two categories may be left.
std::vector<TestCategory> MergeSmallCategories(std::vector<TestCategory> categories);

// Pearson's chi-square over the merged categories, df = categories - 1. None when fewer than
// two categories are left: too few drawings for the test, which is then left out.
std::optional<CategoryTest> MergedChiSquare(std::vector<TestCategory> categories);

}  // namespace drawmark
