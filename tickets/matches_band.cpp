#include "tickets/matches_band.h"

#include "stats/game_ledger.h"

namespace drawmark {

namespace {

// Chance beyond the ends of the distribution that is let go as it is convolved; its sum
// stays far below what could move a 2.5 % point.
constexpr double kLetGo = 1e-20;

// The distribution of the sum of two independent counts, each from its lowest value up; the
// ends holding less than kLetGo let go. Returns the new lowest value.
std::size_t Convolve(std::vector<double>& sum, std::size_t lowest, const std::vector<double>& with,
                     std::size_t withLowest) {
    std::vector<double> next(sum.size() + with.size() - 1, 0.0);
    for (std::size_t i = 0; i < sum.size(); ++i) {
        for (std::size_t m = 0; m < with.size(); ++m) {
            next[i + m] += sum[i] * with[m];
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
    sum.assign(next.begin() + static_cast<long>(from), next.begin() + static_cast<long>(to));
    return lowest + withLowest + from;
}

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
    // The points are taken in steps of whole blocks of drawings: the sum of one block is
    // convolved once, and then each block costs one convolution, not one a drawing.
    std::size_t block = 0;
    for (std::size_t i = 0, before = 0; i < points.size(); before = points[i++]) {
        const std::size_t step = points[i] - before;
        block = block == 0 ? step : std::min(block, step);
    }
    std::vector<double> blockSum{1.0};
    std::size_t blockLowest = 0;
    for (std::size_t i = 0; i < block; ++i) {
        blockLowest = Convolve(blockSum, blockLowest, one, 0);
    }
    std::vector<BandPoint> band;
    std::vector<double> sum{1.0};  // the total after t drawings, from lowest up
    std::size_t lowest = 0;
    std::size_t t = 0;
    for (const std::size_t point : points) {
        for (; block > 0 && t + block <= point; t += block) {
            lowest = Convolve(sum, lowest, blockSum, blockLowest);
        }
        for (; t < point; ++t) {
            lowest = Convolve(sum, lowest, one, 0);
        }
        const double expected = mean * static_cast<double>(point);
        band.push_back({point, Quantile(sum, lowest, 0.025) - expected,
                        Quantile(sum, lowest, 0.975) - expected});
    }
    return band;
}

}  // namespace drawmark
