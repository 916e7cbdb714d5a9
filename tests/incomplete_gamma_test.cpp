#include "stats/incomplete_gamma.h"

#include <gtest/gtest.h>

#include <cmath>

#include "stats/chi_square.h"

namespace drawmark {
namespace {

// Critical values of the chi-square distribution as printed in the usual tables (three
// decimals), with the upper-tail chance each belongs to.
TEST(IncompleteGamma, MatchesTheTablesOfTheChiSquare) {
    const struct {
        int df;
        double x;
        double p;
    } kTable[] = {
        {1, 3.841, 0.05},   {1, 6.635, 0.01},   {1, 10.828, 0.001},   {2, 5.991, 0.05},
        {3, 7.815, 0.05},   {3, 11.345, 0.01},  {5, 11.070, 0.05},    {7, 14.067, 0.05},
        {9, 21.666, 0.01},  {11, 19.675, 0.05}, {25, 37.652, 0.05},   {29, 49.588, 0.01},
        {30, 43.773, 0.05}, {50, 67.505, 0.05}, {100, 124.342, 0.05}, {1, 0.455, 0.5},
        {5, 4.351, 0.5},    {25, 24.337, 0.5},  {9, 2.088, 0.99},
    };
    for (const auto& row : kTable) {
        // Three decimals of x move p by at most a few in the fifth place at these values.
        EXPECT_NEAR(ChiSquareSurvivalAnyDf(row.x, row.df), row.p, 2e-4 * std::max(1.0, row.p * 10))
            << "df " << row.df << " x " << row.x;
    }
}

TEST(IncompleteGamma, AgreesWithClosedFormsAndLimits) {
    // Q(1, x) = e^-x; Q(1/2, x) = erfc(sqrt x).
    for (double x : {0.01, 0.5, 1.0, 3.0, 10.0, 40.0, 200.0}) {
        EXPECT_NEAR(UpperRegularisedGamma(1, x) / std::exp(-x), 1, 1e-12) << x;
        EXPECT_NEAR(UpperRegularisedGamma(0.5, x) / std::erfc(std::sqrt(x)), 1, 1e-10) << x;
    }
    // Even df: the series of the closed form and the special function agree.
    for (int df : {2, 4, 24, 48, 98}) {
        for (double x : {0.5, 10.0, 48.0, 100.0, 300.0}) {
            const double closed = ChiSquareSurvival(x, df);
            EXPECT_NEAR(UpperRegularisedGamma(df / 2.0, x / 2), closed, 1e-12 + closed * 1e-10)
                << df << " " << x;
        }
    }
    EXPECT_EQ(ChiSquareSurvivalAnyDf(0, 5), 1);
    // Far in the tail, not lost to 0 early.
    EXPECT_GT(ChiSquareSurvivalAnyDf(1200, 5), 0);
    EXPECT_LT(ChiSquareSurvivalAnyDf(1200, 5), 1e-250);
}

}  // namespace
}  // namespace drawmark
