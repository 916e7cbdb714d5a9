// The check's figures that the command's tests do not reach: the band of summed matches
// worked by hand, a ticket's path, and the verdict weighing every ticket.
#include "tickets/ticket_check.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tickets/matches_band.h"

namespace drawmark {
namespace {

TEST(MatchesBand, TheCentralNinetyFivePercentAsWorkedByHand) {
    // 2 of 4: a drawing matches 0, 1 or 2 of a ticket's numbers with chances 1/6, 4/6, 1/6,
    // 1 on average. One drawing: 0 holds 1/6 ≥ 2.5 %, and 97.5 % is reached only at 2.
    // Two: the sum is 0 to 4 with 1, 8, 18, 8, 1 in 36; P(S ≤ 3) = 35/36 < 97.5 %.
    const std::vector<BandPoint> band = MatchesBand(ParseGameFormat("2/4"), {1, 2});
    ASSERT_EQ(band.size(), 2u);
    EXPECT_EQ(band[0].drawings, 1u);
    EXPECT_DOUBLE_EQ(band[0].low, -1);
    EXPECT_DOUBLE_EQ(band[0].high, 1);
    EXPECT_DOUBLE_EQ(band[1].low, -2);
    EXPECT_DOUBLE_EQ(band[1].high, 2);
}

TEST(MatchesBand, OverManyDrawingsItIsTheNormalCurvesWithinAMatch) {
    // 6 of 49 over 1,000 drawings: the sum has mean 1000·36/49 and variance 1000 times
    // K·p·(1 − p)·(N − K)/(N − 1), p = K/N; its 95 % lies within 1.96 standard deviations.
    const std::vector<BandPoint> band = MatchesBand(ParseGameFormat("6/49+1"), {1000});
    const double p = 6.0 / 49;
    const double sd = std::sqrt(1000 * 6 * p * (1 - p) * 43 / 48);
    EXPECT_NEAR(band[0].low, -1.96 * sd, 1.5);
    EXPECT_NEAR(band[0].high, 1.96 * sd, 1.5);
}

TEST(MatchesBand, BlocksOfDrawingsGiveTheBandOfDrawingByDrawing) {
    // Points in steps of 37 and 38 drawings are reached a block at a time; each point alone
    // (and the first few drawing by drawing) must give the same band.
    const GameFormat format = ParseGameFormat("5/69+1/26");
    std::vector<std::size_t> points;
    for (std::size_t i = 1; i <= 30; ++i) {
        points.push_back((1115 * i + 29) / 30);
    }
    const std::vector<BandPoint> band = MatchesBand(format, points);
    ASSERT_EQ(band.size(), points.size());
    for (const std::size_t at : {0u, 1u, 17u, 29u}) {
        const BandPoint alone = MatchesBand(format, {points[at]}).front();
        EXPECT_EQ(band[at].drawings, alone.drawings);
        EXPECT_DOUBLE_EQ(band[at].low, alone.low) << points[at];
        EXPECT_DOUBLE_EQ(band[at].high, alone.high) << points[at];
    }
    std::vector<std::size_t> each(38);
    for (std::size_t i = 0; i < each.size(); ++i) {
        each[i] = i + 1;
    }
    EXPECT_DOUBLE_EQ(MatchesBand(format, each).back().low, band[0].low);
    EXPECT_DOUBLE_EQ(MatchesBand(format, each).back().high, band[0].high);
}

DrawingTable Drawings(const std::vector<std::vector<int>>& mains) {
    DrawingTable table(ParseGameFormat("6/49+1"));
    for (std::size_t i = 0; i < mains.size(); ++i) {
        // A bonus no ticket below holds.
        table.Add(mains[i], std::vector<std::vector<int>>{{49}}, std::nullopt, i + 1);
    }
    return table;
}

TEST(TicketCheck, ThePathIsTheMatchesSummedLessTheirExpectation) {
    const DrawingTable table = Drawings({{1, 2, 3, 4, 5, 6},
                                         {1, 2, 3, 10, 11, 12},
                                         {20, 21, 22, 23, 24, 25},
                                         {1, 2, 3, 4, 5, 9},
                                         {30, 31, 32, 33, 34, 35}});
    const CheckResult r = CheckTickets({{2, {1, 2, 3, 4, 5, 6}, {{}}}}, table, 5);
    ASSERT_EQ(r.pathPoints, (std::vector<std::size_t>{1, 2, 3, 4, 5}));
    const double mean = 36.0 / 49;
    const std::vector<double> expected{6 - mean, 9 - 2 * mean, 9 - 3 * mean, 14 - 4 * mean,
                                       14 - 5 * mean};
    ASSERT_EQ(r.tickets[0].path.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(r.tickets[0].path[i], expected[i], 1e-12) << i;
    }
    // Fewer points than drawings: evenly spread, the last drawing always the last point.
    EXPECT_EQ(CheckTickets({{2, {1, 2, 3, 4, 5, 6}, {{}}}}, table, 2).pathPoints,
              (std::vector<std::size_t>{3, 5}));
}

TEST(TicketCheck, TheVerdictWeighsEveryTicketsFiguresCorrectedForTheirNumber) {
    // Ticket A meets three numbers of every one of 40 drawings: beyond chance. Ticket B
    // never meets one.
    std::vector<std::vector<int>> mains;
    for (int i = 0; i < 40; ++i) {
        mains.push_back({1, 2, 3, 10 + i % 30, 41 + i % 4, 45 + i % 4});
    }
    const DrawingTable table = Drawings(mains);
    const CheckResult r =
        CheckTickets({{1, {1, 2, 3, 4, 5, 6}, {{}}}, {2, {4, 5, 6, 7, 8, 9}, {{}}}}, table, 0);
    const CheckVerdict& v = r.verdict;
    EXPECT_EQ(v.figures, 4u);
    EXPECT_EQ(v.ticket, 0u);
    EXPECT_TRUE(v.beyondChance);
    EXPECT_NEAR(v.corrected, 1 - std::pow(1 - v.p, 4), 1e-12);
    // The least of its figures: the chi-square or the best class, whichever is smaller.
    const TicketCheck& a = r.tickets[0];
    ASSERT_TRUE(a.test.has_value());
    EXPECT_DOUBLE_EQ(v.p, std::min(a.test->p, a.best.chance));
    EXPECT_EQ(r.classes[a.best.index].match, (MatchClass{3, {0}}));
    EXPECT_EQ(a.best.drawings.size(), 40u);
    EXPECT_EQ(r.tickets[1].observed.front(), 40u) << "B's every drawing: 0 and no bonus";
}

}  // namespace
}  // namespace drawmark
