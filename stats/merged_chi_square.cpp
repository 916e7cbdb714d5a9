#include "stats/merged_chi_square.h"

#include <algorithm>
#include <utility>

#include "stats/incomplete_gamma.h"

namespace drawmark {

namespace {

// Category `into` takes its neighbour `from` (the next or the one before) and `from` goes.
void MergeInto(std::vector<TestCategory>& categories, std::size_t into, std::size_t from) {
    TestCategory& kept = categories[into];
    const TestCategory& gone = categories[from];
    kept.from = std::min(kept.from, gone.from);
    kept.to = std::max(kept.to, gone.to);
    kept.observed += gone.observed;
    kept.expected += gone.expected;
    categories.erase(categories.begin() + static_cast<std::ptrdiff_t>(from));
}

}  // namespace

std::vector<TestCategory> MergeSmallCategories(std::vector<TestCategory> categories) {
    while (categories.size() > 1 && categories.front().expected < kLeastExpectedCount) {
        MergeInto(categories, 1, 0);
    }
    while (categories.size() > 1 && categories.back().expected < kLeastExpectedCount) {
        MergeInto(categories, categories.size() - 2, categories.size() - 1);
    }
    // Both ends now hold enough (or one category is left), so every small one has two
    // neighbours.
    for (;;) {
        std::size_t smallest = 0;
        for (std::size_t i = 1; i + 1 < categories.size(); ++i) {
            if (categories[i].expected < kLeastExpectedCount &&
                (smallest == 0 || categories[i].expected < categories[smallest].expected)) {
                smallest = i;
            }
        }
        if (smallest == 0) {
            return categories;
        }
        const bool lower = categories[smallest - 1].expected <= categories[smallest + 1].expected;
        if (lower) {
            MergeInto(categories, smallest - 1, smallest);
        } else {
            MergeInto(categories, smallest + 1, smallest);
        }
    }
}

std::optional<CategoryTest> MergedChiSquare(std::vector<TestCategory> categories) {
    CategoryTest test;
    test.categories = MergeSmallCategories(std::move(categories));
    if (test.categories.size() < 2) {
        return std::nullopt;
    }
    for (const TestCategory& c : test.categories) {
        const double off = static_cast<double>(c.observed) - c.expected;
        test.statistic += off * off / c.expected;
    }
    test.df = static_cast<int>(test.categories.size()) - 1;
    test.p = ChiSquareSurvivalAnyDf(test.statistic, test.df);
    return test;
}

}  // namespace drawmark
