#include "stats/sum_distribution.h"

#include <algorithm>
#include <cmath>

namespace drawmark {

ExactCount& ExactCount::operator+=(const ExactCount& other) {
    const std::uint64_t low = low_ + other.low_;
    high_ += other.high_ + (low < low_ ? 1 : 0);
    low_ = low;
    return *this;
}

ExactCount ExactCount::operator-(const ExactCount& other) const {
    ExactCount difference;
    difference.low_ = low_ - other.low_;
    difference.high_ = high_ - other.high_ - (low_ < other.low_ ? 1 : 0);
    return difference;
}

ExactCount ExactCount::Times(std::uint32_t factor) const {
    // The low word in two halves, so that no partial product overflows.
    const std::uint64_t lowHalf = (low_ & 0xFFFFFFFFu) * factor;
    const std::uint64_t highHalf = (low_ >> 32) * factor;
    ExactCount product;
    product.low_ = lowHalf + (highHalf << 32);
    product.high_ = high_ * factor + (highHalf >> 32) + (product.low_ < lowHalf ? 1 : 0);
    return product;
}

double ExactCount::ToDouble() const {
    return static_cast<double>(std::ldexp(static_cast<long double>(high_), 64) +
                               static_cast<long double>(low_));
}

double SumDistribution::Chance(int sum) const {
    if (sum < lowest || sum > Highest()) {
        return 0;
    }
    return counts[static_cast<std::size_t>(sum - lowest)].ToDouble() / total.ToDouble();
}

SumDistribution CountSums(int mainCount, int highest) {
    const auto k = static_cast<std::size_t>(mainCount);
    const int most = mainCount * highest - mainCount * (mainCount - 1) / 2;
    const auto width = static_cast<std::size_t>(most) + 1;
    // ways[j * width + s]: the sets of j numbers among those seen so far that sum to s.
    std::vector<ExactCount> ways((k + 1) * width);
    ways[0] = ExactCount(1);
    for (int number = 1; number <= highest; ++number) {
        const auto v = static_cast<std::size_t>(number);
        // Downwards in j, so that each number joins a set at most once.
        for (std::size_t j = std::min(k, v); j >= 1; --j) {
            for (std::size_t s = width - 1; s >= v; --s) {
                ways[j * width + s] += ways[(j - 1) * width + s - v];
            }
        }
    }
    SumDistribution sums;
    sums.lowest = mainCount * (mainCount + 1) / 2;
    for (std::size_t s = static_cast<std::size_t>(sums.lowest); s < width; ++s) {
        sums.counts.push_back(ways[k * width + s]);
        sums.total += ways[k * width + s];
    }
    return sums;
}

std::vector<SumBin> SumDecileBins(const SumDistribution& sums) {
    std::vector<SumBin> bins;
    ExactCount before;  // the drawings with a sum below the current bin's first
    ExactCount upTo;    // the drawings with a sum up to s
    int binOfLast = 0;
    for (int s = sums.lowest; s <= sums.Highest(); ++s) {
        const ExactCount& count = sums.counts[static_cast<std::size_t>(s - sums.lowest)];
        if (count == ExactCount()) {
            continue;
        }
        const ExactCount below = upTo;
        upTo += count;
        // The least i with P(S <= s) <= i/10, that is 10 · upTo <= i · total.
        int bin = 1;
        while (upTo.Times(10) > sums.total.Times(static_cast<std::uint32_t>(bin))) {
            ++bin;
        }
        if (bin != binOfLast) {
            bins.push_back({s, s, 0});
            before = below;
            binOfLast = bin;
        }
        bins.back().to = s;
        bins.back().chance = (upTo - before).ToDouble() / sums.total.ToDouble();
    }
    return bins;
}

}  // namespace drawmark
