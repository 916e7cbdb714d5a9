#include "stats/merged_chi_square.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace drawmark {
namespace {

// Categories 0, 1, 2... expecting the given counts, none observed.
std::vector<TestCategory> Expecting(const std::vector<double>& expected) {
    std::vector<TestCategory> categories;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        categories.push_back({static_cast<int>(i), static_cast<int>(i), 0, expected[i]});
    }
    return categories;
}

std::string Ranges(const std::vector<TestCategory>& categories) {
    std::string text;
    for (const TestCategory& c : categories) {
        text += text.empty() ? "" : " ";
        text += std::to_string(c.from);
        if (c.to != c.from) {
            text += "-";
            text += std::to_string(c.to);
        }
    }
    return text;
}

TEST(MergedChiSquare, MergesTheEndsInwardThenEachSmallOneWithItsSmallerNeighbour) {
    const struct {
        std::vector<double> expected;
        std::string merged;
    } kCases[] = {
        {{5, 9, 5}, "0 1 2"},                      // 5 is enough
        {{1, 2, 3, 10, 10, 2, 4}, "0-2 3 4 5-6"},  // each end one at a time, to 6 and 6
        {{4.9, 20, 30}, "0-1 2"},
        {{30, 20, 4.9}, "0 1-2"},
        {{6, 3, 10, 2, 8}, "0-1 2 3-4"},  // 2 goes first, to its 8, then 3 to its 6
        {{10, 4, 9, 10}, "0 1-2 3"},      // to the smaller neighbour, not the first
        {{10, 3, 10, 10}, "0-1 2 3"},     // a tie goes to the lower one
        {{10, 3, 1, 3, 10}, "0 1-3 4"},
        // The smallest first, whatever its place: 1 takes its 3, 2 the merged 4, and the 4
        // left the merged 6 (from the left, 2 3 and 1 4 would pair off instead).
        {{10, 2, 3, 1, 4, 10}, "0 1-4 5"},  // 1 takes a 3, and the merged 4 then takes the other
        {{6, 4.5, 4.5, 4.5, 4.5, 6}, "0 1-2 3-4 5"},
        {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, "0-4 5-9"},
        {{3, 100}, "0-1"},
        {{2, 2}, "0-1"},
        {{7}, "0"},
        {{}, ""},
    };
    for (const auto& c : kCases) {
        const std::vector<TestCategory> merged = MergeSmallCategories(Expecting(c.expected));
        EXPECT_EQ(Ranges(merged), c.merged) << ::testing::PrintToString(c.expected);
        double total = 0;
        for (double e : c.expected) {
            total += e;
        }
        double kept = 0;
        for (const TestCategory& m : merged) {
            kept += m.expected;
        }
        EXPECT_DOUBLE_EQ(kept, total) << ::testing::PrintToString(c.expected);
    }
}

TEST(MergedChiSquare, SumsTheObservedOfMergedCategoriesAndCountsTheirDegreesOfFreedom) {
    // Categories 0..4 expecting 2, 8, 10, 6, 4 and observed 1, 12, 7, 5, 5: 0 joins 1 (10
    // expected, 13 seen), 4 joins 3 (10, 10), leaving 9/10 + 9/10 + 0 = 1.8 on 2 df, whose
    // chance e^(-0.9) is the closed form for 2 df.
    std::vector<TestCategory> categories = Expecting({2, 8, 10, 6, 4});
    const std::uint64_t observed[] = {1, 12, 7, 5, 5};
    for (std::size_t i = 0; i < categories.size(); ++i) {
        categories[i].observed = observed[i];
    }
    const std::optional<CategoryTest> test = MergedChiSquare(categories);
    ASSERT_TRUE(test);
    const std::vector<TestCategory> kWanted = {{0, 1, 13, 10}, {2, 2, 7, 10}, {3, 4, 10, 10}};
    EXPECT_EQ(test->categories, kWanted);
    EXPECT_NEAR(test->statistic, 1.8, 1e-12);
    EXPECT_EQ(test->df, 2);
    EXPECT_NEAR(test->p, std::exp(-0.9), 1e-12);
}

TEST(MergedChiSquare, LeavesOutATestWithFewerThanTwoCategoriesLeft) {
    for (const std::vector<double>& expected :
         {std::vector<double>{}, {40}, {4, 4}, {1, 3, 0.5}, {4.9, 0.01}}) {
        EXPECT_FALSE(MergedChiSquare(Expecting(expected))) << ::testing::PrintToString(expected);
    }
    EXPECT_TRUE(MergedChiSquare(Expecting({5, 5})));
}

}  // namespace
}  // namespace drawmark
