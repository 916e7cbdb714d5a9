#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "stats/drawing_shape_chances.h"
#include "stats/drawing_shape_tests.h"
#include "stats/game_ledger.h"
#include "stats/sum_distribution.h"

namespace drawmark {
namespace {

GameFormat Game(int k, int n) {
    GameFormat game;
    game.mainCount = k;
    game.mainHigh = n;
    return game;
}

// Thirty drawings of a 3-of-6 game, ten drawings three times over, worked by hand below.
// Of the 20 sets, 4 have no two numbers next to each other (135 136 146 246), so
// P(d = 1) = 16/20, P(d = 2) = 4/20; odd, low (1..3) and repeat counts 0..3 all have the
// chances 1/20, 9/20, 9/20, 1/20; the sums 6..15 are made by 1 1 2 3 3 3 3 2 1 1 of the sets.
//
//   drawing  d  odd  low  sum   shares with the next
//   1 2 3    1   2    3    6    2
//   1 3 5    2   3    2    9    0
//   2 4 6    2   0    1   12    2
//   1 2 4    1   1    2    7    1
//   3 4 5    1   2    1   12    1
//   1 5 6    1   2    1   12    1
//   2 3 6    1   1    2   11    1
//   1 4 6    2   1    1   11    2
//   1 2 6    1   1    2    9    1
//   4 5 6    1   1    0   15    0 (with 1 2 3, twice: the third block ends the history)
std::vector<std::vector<int>> TinyHistory() {
    const std::vector<std::vector<int>> block = {{1, 2, 3}, {1, 3, 5}, {2, 4, 6}, {1, 2, 4},
                                                 {3, 4, 5}, {1, 5, 6}, {2, 3, 6}, {1, 4, 6},
                                                 {1, 2, 6}, {4, 5, 6}};
    std::vector<std::vector<int>> history;
    for (int copy = 0; copy < 3; ++copy) {
        history.insert(history.end(), block.begin(), block.end());
    }
    return history;
}

// The chance of a chi-square of 1 df at least x, and of 3 df.
double OneDf(double x) {
    return std::erfc(std::sqrt(x / 2));
}
double ThreeDf(double x) {
    return std::erfc(std::sqrt(x / 2)) + std::sqrt(2 * x / std::numbers::pi) * std::exp(-x / 2);
}

void ExpectTest(const std::optional<CategoryTest>& test, const std::vector<TestCategory>& wanted,
                double statistic, int df, double p) {
    ASSERT_TRUE(test);
    ASSERT_EQ(test->categories.size(), wanted.size());
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        EXPECT_EQ(test->categories[i].from, wanted[i].from) << i;
        EXPECT_EQ(test->categories[i].to, wanted[i].to) << i;
        EXPECT_EQ(test->categories[i].observed, wanted[i].observed) << i;
        EXPECT_NEAR(test->categories[i].expected, wanted[i].expected, 1e-9) << i;
    }
    EXPECT_NEAR(test->statistic, statistic, 1e-9);
    EXPECT_EQ(test->df, df);
    EXPECT_NEAR(test->p, p, 1e-9);
}

TEST(DrawingShape, TestsATinyHistoryAsWorkedByHand) {
    const GameFormat game = Game(3, 6);
    const std::vector<std::vector<int>> history = TinyHistory();

    // d = 1 in 21 drawings, 2 in 9; expected 24 and 6: 9/24 + 9/6 = 1.875.
    ExpectTest(MinimumDistanceTest(game, history), {{1, 1, 21, 24}, {2, 2, 9, 6}}, 1.875, 1,
               OneDf(1.875));
    // Odd counts 3 15 9 3 against 1.5 13.5 13.5 1.5: the ends merge into 0-1 (18 against
    // 15) and 2-3 (12 against 15), 9/15 + 9/15 = 1.2.
    ExpectTest(OddNumbersTest(game, history), {{0, 1, 18, 15}, {2, 3, 12, 15}}, 1.2, 1, OneDf(1.2));
    // Low counts 3 12 12 3: 15 and 15, exactly as expected.
    ExpectTest(LowNumbersTest(game, history), {{0, 1, 15, 15}, {2, 3, 15, 15}}, 0, 1, 1);
    // The deciles of the sum: P(S <= s) is 0.05 0.1 | 0.2 | 0.35 | 0.5 | 0.65 | 0.8 | 0.9 |
    // 0.95 1 for s = 6 7 | 8 | 9 | 10 | 11 | 12 | 13 | 14 15, so bins 3 and 6 are empty and
    // eight are left, expecting 3 3 4.5 4.5 4.5 4.5 3 3 of 30. The ends merge to 6-8 and
    // 13-15 (6 each); 9 joins 10, then 11 joins 12 (9 each). Seen: 6 (6, 7 twice), 6 (9 six
    // times), 15 (11, 12) and 3 (15): 0 + 9/9 + 36/9 + 9/6 = 6.5 on 3 df.
    ExpectTest(SumTest(game, history),
               {{6, 8, 6, 6}, {9, 10, 6, 9}, {11, 12, 15, 9}, {13, 15, 3, 6}}, 6.5, 3,
               ThreeDf(6.5));
    // 29 neighbours: 3 times 1 0 5 3 (the ten shares but the last) and twice 4 5 6 to 1 2 3,
    // so 5 15 9 0 against 1.45 13.05 13.05 1.45: 20 and 9 against 14.5 and 14.5.
    ExpectTest(RepeatsTest(game, history), {{0, 1, 20, 14.5}, {2, 3, 9, 14.5}},
               2 * 5.5 * 5.5 / 14.5, 1, OneDf(2 * 5.5 * 5.5 / 14.5));
}

TEST(DrawingShape, LeavesOutATestTooFewDrawingsCannotMake) {
    const GameFormat game = Game(3, 6);
    const std::vector<std::vector<int>> history = TinyHistory();
    // Five drawings expect 4 and 1 of the distances, 2.5 at most of any other figure.
    const MainNumbers five(history.data(), 5);
    EXPECT_FALSE(MinimumDistanceTest(game, five));
    EXPECT_FALSE(OddNumbersTest(game, five));
    EXPECT_FALSE(LowNumbersTest(game, five));
    EXPECT_FALSE(SumTest(game, five));
    EXPECT_FALSE(RepeatsTest(game, five));
    // One drawing follows none; no drawing at all.
    EXPECT_FALSE(RepeatsTest(Game(6, 49), MainNumbers(history.data(), 1)));
    EXPECT_FALSE(SumTest(Game(6, 49), MainNumbers()));
    // A game of one number has no distance.
    EXPECT_FALSE(MinimumDistanceTest(Game(1, 10), history));
}

TEST(DrawingShape, ReadsEachFigureOfADrawing) {
    const struct {
        int k, n;
        std::vector<int> main;
        std::vector<int> before;
        int distance, odd, low, shared;
    } kCases[] = {
        // Of 49, 1..24 are low; of 6, 1..3.
        {6, 49, {49, 1, 24, 25, 30, 40}, {24, 2, 3, 4, 5, 49}, 1, 3, 2, 2},
        {6, 49, {1, 10, 19, 28, 37, 46}, {1, 10, 19, 28, 37, 46}, 9, 3, 3, 6},
        {5, 69, {34, 35, 69, 2, 8}, {1, 3, 5, 7, 9}, 1, 2, 3, 0},
        {3, 6, {6, 3, 4}, {1, 5, 2}, 1, 1, 1, 0},
        // The even numbers to 38, then 41, the first high number of 80.
        // clang-format off
        {20, 80, {2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 41},
         {41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56, 57, 58, 59, 60},
         2, 1, 19, 1},
        // clang-format on
    };
    for (const auto& c : kCases) {
        const GameFormat game = Game(c.k, c.n);
        EXPECT_EQ(MinimumDistance(c.main), c.distance) << c.n << " " << c.main[0];
        EXPECT_EQ(OddCount(c.main), c.odd) << c.n << " " << c.main[0];
        EXPECT_EQ(LowCount(game, c.main), c.low) << c.n << " " << c.main[0];
        EXPECT_EQ(SharedCount(c.main, c.before), c.shared) << c.n << " " << c.main[0];
    }
    EXPECT_EQ(HighestLowNumber(Game(6, 49)), 24);
    EXPECT_EQ(HighestLowNumber(Game(6, 90)), 45);
    // 25 of the 49 are odd: the chance of six odd numbers is C(25, 6)/C(49, 6), of six low
    // ones C(24, 6)/C(49, 6).
    EXPECT_NEAR(OddCountChances(Game(6, 49)).chances[6] * 13983816, 177100, 1e-6);
    EXPECT_NEAR(LowCountChances(Game(6, 49)).chances[6] * 13983816, 134596, 1e-6);
}

TEST(DrawingShape, MinimumDistanceOf649IsTheClosedForm) {
    // C(49 - 5(k - 1), 6) for k = 1..10, and C(49, 6).
    const double kAtLeast[] = {13983816, 7059052, 3262623, 1344904, 475020,
                               134596,   27132,   3003,    84,      0};
    const FigureChances chances = MinimumDistanceChances(Game(6, 49));
    ASSERT_EQ(chances.first, 1);
    ASSERT_EQ(chances.Last(), 9);  // 1 10 19 28 37 46 is the widest
    for (std::size_t d = 1; d <= 9; ++d) {
        EXPECT_NEAR(chances.chances[d - 1] * 13983816, kAtLeast[d - 1] - kAtLeast[d], 1e-6) << d;
    }
}

TEST(DrawingShape, SumsOfASmallGameAreCountedAndCutAtTheirExactDeciles) {
    const SumDistribution sums = CountSums(3, 6);
    ASSERT_EQ(sums.lowest, 6);
    ASSERT_EQ(sums.Highest(), 15);
    const std::uint64_t kWays[] = {1, 1, 2, 3, 3, 3, 3, 2, 1, 1};
    for (int s = 6; s <= 15; ++s) {
        EXPECT_EQ(sums.counts[static_cast<std::size_t>(s - 6)], ExactCount(kWays[s - 6])) << s;
    }
    EXPECT_EQ(sums.total, ExactCount(20));
    EXPECT_EQ(sums.Chance(5), 0);
    EXPECT_EQ(sums.Chance(9), 0.15);

    // P(S <= 7) = 0.1, P(S <= 10) = 0.5, P(S <= 12) = 0.8 and P(S <= 13) = 0.9 fall on the
    // bins' upper ends, which belong to them.
    const struct {
        int from, to;
        double chance;
    } kBins[] = {{6, 7, 0.1},    {8, 8, 0.1},    {9, 9, 0.15},  {10, 10, 0.15},
                 {11, 11, 0.15}, {12, 12, 0.15}, {13, 13, 0.1}, {14, 15, 0.1}};
    const std::vector<SumBin> bins = SumDecileBins(sums);
    ASSERT_EQ(bins.size(), std::size(kBins));
    for (std::size_t i = 0; i < bins.size(); ++i) {
        EXPECT_EQ(bins[i].from, kBins[i].from) << i;
        EXPECT_EQ(bins[i].to, kBins[i].to) << i;
        EXPECT_NEAR(bins[i].chance, kBins[i].chance, 1e-15) << i;
    }
}

// A count written in decimal, read with the count's own arithmetic.
ExactCount Decimal(const std::string& digits) {
    ExactCount value;
    for (char digit : digits) {
        value = value.Times(10);
        value += ExactCount(static_cast<std::uint64_t>(digit - '0'));
    }
    return value;
}

TEST(DrawingShape, CountsBeyond64BitsStayExact) {
    const ExactCount top(UINT64_MAX);
    ExactCount carried = top;
    carried += ExactCount(1);
    EXPECT_GT(carried, top);
    EXPECT_EQ(carried.ToDouble(), std::ldexp(1.0, 64));
    EXPECT_EQ(carried - ExactCount(1), top);
    EXPECT_EQ(top.Times(10).ToDouble(), 10 * std::ldexp(1.0, 64));
    EXPECT_EQ(Decimal("18446744073709551616"), carried);
    // A product against as many sums; the second carries between the halves of the low
    // word (429496729 · 10 = 2^32 - 6, and the low half's product adds 9 to it).
    for (const std::uint64_t value :
         {UINT64_MAX, (std::uint64_t{429496729} << 32) | 0xFFFFFFFFu, std::uint64_t{13983816}}) {
        ExactCount repeated;
        for (std::uint32_t times = 1; times <= 10; ++times) {
            repeated += ExactCount(value);
            EXPECT_EQ(ExactCount(value).Times(times), repeated) << value << " " << times;
        }
        EXPECT_EQ(repeated - ExactCount(value), ExactCount(value).Times(9)) << value;
    }
    // C(99, 20) and C(80, 20), the largest games.
    EXPECT_EQ(CountSums(20, 99).total, Decimal("428786696323047746376"));
    EXPECT_EQ(CountSums(20, 80).total, Decimal("3535316142212174320"));
}

// K different numbers of 1..N, by a partial shuffle.
class RandomDraws {
  public:
    RandomDraws(int k, int n, unsigned seed) : k_(k), random_(seed) {
        urn_.resize(static_cast<std::size_t>(n));
        std::iota(urn_.begin(), urn_.end(), 1);
    }
    std::vector<int> Next() {
        for (std::size_t i = 0; i < static_cast<std::size_t>(k_); ++i) {
            std::uniform_int_distribution<std::size_t> pick(i, urn_.size() - 1);
            std::swap(urn_[i], urn_[pick(random_)]);
        }
        return {urn_.begin(), urn_.begin() + k_};
    }

  private:
    int k_;
    std::mt19937_64 random_;
    std::vector<int> urn_;
};

// The seen share of each value within 5 standard errors of its chance.
void ExpectMatches(const FigureChances& figure, const std::vector<std::uint64_t>& seen,
                   double trials, const std::string& what) {
    double total = 0;
    for (std::size_t i = 0; i < figure.chances.size(); ++i) {
        const double p = figure.chances[i];
        total += p;
        EXPECT_GE(p, 0) << what << " " << figure.first + static_cast<int>(i);
        EXPECT_NEAR(static_cast<double>(seen[i]) / trials, p, 5 * std::sqrt(p * (1 - p) / trials))
            << what << " " << figure.first + static_cast<int>(i);
    }
    EXPECT_NEAR(total, 1, 1e-12) << what;
}

TEST(DrawingShape, ExactChancesSumToOneAndMatchSimulatedDrawings) {
    constexpr int kDrawings = 40000;
    const struct { int k, n; } kGames[] = {{6, 49}, {5, 69}, {7, 47}, {20, 80}, {6, 90}};
    for (const auto& g : kGames) {
        const GameFormat game = Game(g.k, g.n);
        const std::string name = std::to_string(g.k) + "/" + std::to_string(g.n);
        const FigureChances distance = MinimumDistanceChances(game);
        const FigureChances odd = OddCountChances(game);
        const FigureChances low = LowCountChances(game);
        const FigureChances repeats = RepeatChances(game);
        const SumDistribution sums = CountSums(g.k, g.n);
        const std::vector<SumBin> bins = SumDecileBins(sums);

        // The sum's mean and variance are those of K draws without replacement from 1..N.
        double mean = 0;
        double square = 0;
        for (int s = sums.lowest; s <= sums.Highest(); ++s) {
            mean += s * sums.Chance(s);
            square += double(s) * s * sums.Chance(s);
        }
        EXPECT_NEAR(mean, g.k * (g.n + 1) / 2.0, 1e-9) << name;
        EXPECT_NEAR(square - mean * mean, g.k * (g.n - g.k) * (g.n + 1) / 12.0, 1e-7) << name;
        EXPECT_NEAR(sums.total.ToDouble() / Choose(g.n, g.k), 1, 1e-15) << name;
        EXPECT_EQ(bins.front().from, sums.lowest) << name;
        EXPECT_EQ(bins.back().to, sums.Highest()) << name;

        std::vector<std::uint64_t> seenDistance(distance.chances.size());
        std::vector<std::uint64_t> seenOdd(odd.chances.size());
        std::vector<std::uint64_t> seenLow(low.chances.size());
        std::vector<std::uint64_t> seenRepeats(repeats.chances.size());
        std::vector<std::uint64_t> seenBins(bins.size());
        RandomDraws draws(g.k, g.n, 23u + static_cast<unsigned>(g.n));
        std::vector<int> before = draws.Next();
        for (int i = 0; i < kDrawings; ++i) {
            const std::vector<int> main = draws.Next();
            ++seenDistance[static_cast<std::size_t>(MinimumDistance(main) - distance.first)];
            ++seenOdd[static_cast<std::size_t>(OddCount(main))];
            ++seenLow[static_cast<std::size_t>(LowCount(game, main))];
            ++seenRepeats[static_cast<std::size_t>(SharedCount(main, before))];
            const int sum = std::accumulate(main.begin(), main.end(), 0);
            const auto bin = std::find_if(bins.begin(), bins.end(),
                                          [&](const SumBin& b) { return sum <= b.to; });
            ++seenBins[static_cast<std::size_t>(bin - bins.begin())];
            before = main;
        }
        ExpectMatches(distance, seenDistance, kDrawings, name + " distance");
        ExpectMatches(odd, seenOdd, kDrawings, name + " odd");
        ExpectMatches(low, seenLow, kDrawings, name + " low");
        ExpectMatches(repeats, seenRepeats, kDrawings, name + " repeats");
        FigureChances binned;
        for (const SumBin& b : bins) {
            binned.chances.push_back(b.chance);
            // A bin no sum falls in is left out.
            EXPECT_GT(b.chance, 0) << name << " sums from " << b.from;
        }
        ExpectMatches(binned, seenBins, kDrawings, name + " sums");
    }
}

}  // namespace
}  // namespace drawmark
