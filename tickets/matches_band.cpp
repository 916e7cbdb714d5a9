#include "tickets/matches_band.h"

#include "stats/game_ledger.h"

namespace drawmark {

namespace {

// Chance beyond the ends of the distribution that is let go as it is convolved; its sum
// stays far below what could move a 2.5 % point.
constexpr double kLetGo = 1e-20;

double Quantile(const std::vector<double>& chances, std::size_t lowest, double share) {
    double below = 0;
    for (std::size_t i = 0; i < chances.size(); ++i) {
        below += chances[i];
        if (below >= share) {
            return static_cast<double>(lowest + i);
        }
    }
    return static_cast<double>(lowest + chances.size() - 1);
}

}  // namespace

std::vector<BandPoint> MatchesBand(const GameFormat& format,
                                   const std::vector<std::size_t>& points) {
    const int k = format.mainCount;
    const int n = format.mainHigh;
    std::vector<double> one;
    for (int m = 0; m <= k; ++m) {
        one.push_back(Choose(k, m) * Choose(n - k, k - m) / Choose(n, k));
    }
    const double mean = static_cast<double>(k) * k / n;
    std::vector<BandPoint> band;
    std::vector<double> sum{1.0};  // the total after t drawings, from lowest up
    std::size_t lowest = 0;
    std::size_t t = 0;
    for (const std::size_t point : points) {
        for (; t < point; ++t) {
            std::vector<double> next(sum.size() + one.size() - 1, 0.0);
            for (std::size_t i = 0; i < sum.size(); ++i) {
                for (std::size_t m = 0; m < one.size(); ++m) {
                    next[i + m] += sum[i] * one[m];
                }
            }
            std::size_t from = 0;
            while (from + 1 < next.size() && next[from] < kLetGo) {
                ++from;
            }
            std::size_t to = next.size();
            while (to > from + 1 && next[to - 1] < kLetGo) {
                --to;
            }
            sum.assign(next.begin() + static_cast<long>(from),
                       next.begin() + static_cast<long>(to));
            lowest += from;
        }
        const double expected = mean * static_cast<double>(point);
        band.push_back({point, Quantile(sum, lowest, 0.025) - expected,
                        Quantile(sum, lowest, 0.975) - expected});
    }
    return band;
}

}  // namespace drawmark
