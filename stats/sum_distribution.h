#pragma once

#include <compare>
#include <cstdint>
#include <vector>

namespace drawmark {

// A count of drawings held exactly: C(99, 20) does not fit 64 bits, so two words.
class ExactCount {
  public:
    constexpr ExactCount() = default;
    constexpr explicit ExactCount(std::uint64_t low) : low_(low) {}

    ExactCount& operator+=(const ExactCount& other);
    ExactCount operator-(const ExactCount& other) const;  // other <= *this
    ExactCount Times(std::uint32_t factor) const;         // the product fits 128 bits
    double ToDouble() const;

    // The high word first, so the default order is the order of the numbers.
    auto operator<=>(const ExactCount&) const = default;

  private:
    std::uint64_t high_ = 0;
    std::uint64_t low_ = 0;
};

// How many of the C(N, K) drawings of a K-of-N game have each sum of their main numbers,
// counted by dynamic programming over the numbers 1..N (no drawing is listed).
struct SumDistribution {
    int lowest = 0;                  // 1 + 2 + ... + K
    std::vector<ExactCount> counts;  // index: sum - lowest, up to the highest sum
    ExactCount total;                // C(N, K)

    int Highest() const { return lowest + static_cast<int>(counts.size()) - 1; }
    double Chance(int sum) const;  // 0 outside lowest..Highest()
};
SumDistribution CountSums(int mainCount, int highest);

// The sums cut at their exact deciles: bin i holds the sums s with P(S <= s) in
// ((i - 1)/10, i/10], compared as integers; a bin that no sum falls in is left out.
struct SumBin {
    int from = 0;
    int to = 0;
    double chance = 0;
};
std::vector<SumBin> SumDecileBins(const SumDistribution& sums);

}  // namespace drawmark
