// Whether a number's count depends on the drawing machine or the ball set: the table's
// statistic, and its p by permuting the labels.
#include "stats/label_dependence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "stats/random_twins.h"

namespace drawmark {
namespace {

// Two labels, four numbers drawn two at a time (and a fifth never drawn):
//   A: {1,2} {1,3} {1,4}    B: {2,3}
// counts 3 2 2 1 0; A holds 3 of the 4 drawings, so A expects 2.25 1.5 1.5 0.75 and B
// 0.75 0.5 0.5 0.25. A adds 0.25 + 1/6 + 1/6 + 1/12 = 2/3, B 0.75 + 0.5 + 0.5 + 0.25 = 2:
// 8/3 in all.
TEST(LabelDependence, TheStatisticOfATableWorkedByHand) {
    LabelTable table(2, 5);
    table.Add(0, std::array{1, 2});
    table.Add(0, std::array{1, 3});
    table.Add(0, std::array{1, 4});
    table.Add(1, std::array{2, 3});
    EXPECT_EQ(table.Cell(0, 1), 3u);
    EXPECT_EQ(table.Cell(1, 4), 0u);
    EXPECT_EQ(table.Count(2), 2u);
    EXPECT_NEAR(LabelChiSquare(table), 8.0 / 3.0, 1e-12);

    // Cleared, it counts afresh: labels alike in every number add nothing.
    table.Clear();
    table.Add(0, std::array{1, 2});
    table.Add(1, std::array{1, 2});
    EXPECT_EQ(LabelChiSquare(table), 0.0);
}

TEST(LabelDependence, DrawingsWithoutALabelAreLeftOutAndCounted) {
    LabelledDrawings d;
    d.mainCount = 2;
    d.highest = 5;
    d.Add("Arthur", std::array{1, 2});
    d.Add("", std::array{3, 4});
    d.Add("Merlin", std::array{1, 3});
    d.Add("Arthur", std::array{2, 5});
    EXPECT_EQ(d.labels, (std::vector<std::string>{"Arthur", "Merlin"}));
    EXPECT_EQ(d.labelOf, (std::vector<std::uint32_t>{0, 1, 0}));
    EXPECT_EQ(d.main, (std::vector<int>{1, 2, 1, 3, 2, 5}));
    EXPECT_EQ(d.unlabelled, 1u);
    const LabelTest test = TestLabels(d, 9, 1, 1, 1);
    EXPECT_EQ(test.drawings, 3u);
    EXPECT_EQ(test.unlabelled, 1u);
    EXPECT_EQ(test.permutations, 9u);
    ASSERT_TRUE(test.p.has_value());

    // One label alone is no test: no permutation is run and there is no p.
    LabelledDrawings one;
    one.Add("Arthur", std::array{1, 2, 3, 4, 5, 6});
    const LabelTest alone = TestLabels(one, 99, 1, 1, 4);
    EXPECT_EQ(alone.permutations, 0u);
    EXPECT_FALSE(alone.p.has_value());
}

TEST(LabelDependence, PermutedStatisticsEqualInExactArithmeticTie) {
    const double real = 0.1 + 0.2;  // 0.30000000000000004
    EXPECT_TRUE(AtLeast(0.3, real));
    EXPECT_TRUE(AtLeast(real, real));
    EXPECT_FALSE(AtLeast(0.3 * (1 - 1e-8), real));
}

// Fair drawings of 6/49, each under one of the labels at random; favoured, the first
// label's drawings hold number 7 whenever the generator's first place allows.
LabelledDrawings Fair(std::uint64_t seed, std::size_t drawings, std::size_t labels, bool favoured) {
    LabelledDrawings d;
    TwinGenerator generator(seed);
    TwinGenerator chooser(seed ^ 0x5bd1e995ULL, static_cast<int>(labels));
    const std::vector<std::string> names{"Arthur", "Merlin", "Lancelot", "Galahad"};
    for (std::size_t i = 0; i < drawings; ++i) {
        const std::size_t label = static_cast<std::size_t>(*chooser.DrawMain(1) - 1);
        std::array<int, 6> main = generator.DrawRegular();
        if (favoured && label == 0 && std::find(main.begin(), main.end(), 7) == main.end() &&
            i % 3 == 0) {
            main[0] = 7;
        }
        d.Add(names[label], main);
    }
    return d;
}

// Under chance every p of (1 + k)/100 is as likely: p <= 0.05 in 5 % of the histories
// and p <= 0.5 in half of them, each within three standard errors.
TEST(LabelDependence, ThePermutationPIsUniformOnFairHistories) {
    constexpr int kHistories = 400;
    int small = 0, half = 0;
    for (int h = 0; h < kHistories; ++h) {
        const LabelTest test = TestLabels(Fair(1000 + static_cast<std::uint64_t>(h), 300, 3, false),
                                          99, static_cast<std::uint64_t>(h), 1, 2);
        ASSERT_TRUE(test.p.has_value());
        EXPECT_GE(*test.p, 0.01);
        small += *test.p <= 0.05 ? 1 : 0;
        half += *test.p <= 0.5 ? 1 : 0;
    }
    const double share = static_cast<double>(small) / kHistories;
    EXPECT_NEAR(share, 0.05, 3 * std::sqrt(0.05 * 0.95 / kHistories)) << small;
    const double halfShare = static_cast<double>(half) / kHistories;
    EXPECT_NEAR(halfShare, 0.5, 3 * std::sqrt(0.25 / kHistories)) << half;
}

TEST(LabelDependence, AMachineThatFavoursANumberGetsASmallP) {
    const LabelTest test = TestLabels(Fair(7, 600, 2, true), 199, 3, 1, 2);
    ASSERT_TRUE(test.p.has_value());
    EXPECT_DOUBLE_EQ(*test.p, 1.0 / 200) << "statistic " << test.statistic;
}

TEST(LabelDependence, ThePIsTheSameWhateverTheThreads) {
    const LabelledDrawings d = Fair(11, 500, 4, false);
    const LabelTest one = TestLabels(d, 301, 5, 2, 1);
    for (const unsigned threads : {2u, 3u, 8u}) {
        const LabelTest many = TestLabels(d, 301, 5, 2, threads);
        EXPECT_EQ(many.statistic, one.statistic);
        EXPECT_EQ(many.p, one.p) << threads << " threads";
    }
    // Another seed or stream permutes otherwise.
    EXPECT_NE(TestLabels(d, 301, 6, 2, 1).p, one.p);
    EXPECT_NE(TestLabels(d, 301, 5, 1, 1).p, one.p);
}

}  // namespace
}  // namespace drawmark
