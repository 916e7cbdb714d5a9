/*
 * Counts how many pairs of drawings have exactly 3, 4, 5 or 6 numbers in common, and how many
 * chance would give. Add looks up each large enough subset of a new drawing by its rank, adds the
 * number of earlier holders to a running sum for that size, and records the new holder. Those sums
 * count a pair once for each subset it shares, so Observed undoes the overlap; it leaves the
 * ledger unchanged and can be called between additions.
 */
#include "stats/shared_sets.h"

#include <cstddef>

namespace drawmark {

namespace {

constexpr int kMaxK = kRegularMarks;

// Pascal's triangle, filled at compile time row by row; entries with k above n come out as 0,
// which Rank relies on.
struct Binomials {
    std::array<std::array<std::uint64_t, kMaxK + 1>, kNumbers + 1> c{};
    constexpr Binomials() {
        for (int n = 0; n <= kNumbers; ++n) {
            c[static_cast<std::size_t>(n)][0] = 1;
            for (int k = 1; k <= kMaxK; ++k) {
                c[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)] =
                    n == 0 ? 0
                           : c[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(k - 1)] +
                                 c[static_cast<std::size_t>(n - 1)][static_cast<std::size_t>(k)];
            }
        }
    }
    std::uint64_t operator()(int n, int k) const {
        return c[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)];
    }
};
constexpr Binomials kChoose;

// The colex rank of the set of numbers given by the bit positions of mask (numbers 1 to
// 49 as bits 0 to 48): a dense index from 0 to C(49,k) - 1.
std::uint32_t Rank(const std::array<int, kRegularMarks>& regular, unsigned mask) {
    // The numbers must be in ascending order, or different sets could share a rank. For 1, 2, 3
    // the sum is 0 + 0 + 0, and for 47, 48, 49 it is 46 + 1,081 + 17,296 = 18,423, the last of the
    // 18,424 places.
    std::uint64_t rank = 0;
    int i = 0;
    for (std::size_t j = 0; j < regular.size(); ++j) {
        if ((mask >> j) & 1U) {
            ++i;
            rank += kChoose(regular[j] - 1, i);
        }
    }
    return static_cast<std::uint32_t>(rank);
}

}  // namespace

SharedSetLedger::SharedSetLedger()
    : threes_(kChoose(kNumbers, 3)),
      fours_(kChoose(kNumbers, 4)),
      fives_(kChoose(kNumbers, 5)),
      sixSeen_((kChoose(kNumbers, 6) + 63) / 64) {}

void SharedSetLedger::Add(const std::array<int, kRegularMarks>& regular) {
    // Each new drawing pairs with every earlier holder of each of its subsets.
    for (unsigned mask = 0; mask < (1U << kRegularMarks); ++mask) {
        const int size = __builtin_popcount(mask);
        if (size < kFewestShared) {
            continue;
        }
        const std::uint32_t rank = Rank(regular, mask);
        std::uint64_t before = 0;
        switch (size) {
            case 3:
                before = threes_[rank]++;
                break;
            case 4:
                before = fours_[rank]++;
                break;
            case 5: {
                std::uint8_t& count = fives_[rank];
                if (count < 255) {
                    before = count++;
                } else {
                    // The byte stays at 255 and the map counts on from there: the 256th holder
                    // finds 255 + 0 before it, the 257th 255 + 1.
                    before = 255 + manyFives_[rank]++;
                }
                break;
            }
            default: {
                std::uint64_t& word = sixSeen_[rank / 64];
                const std::uint64_t bit = std::uint64_t{1} << (rank % 64);
                if ((word & bit) == 0) {
                    word |= bit;
                } else {
                    // The bit stands for the first holder, so the second adds 1 + 0 and the third
                    // 1 + 1.
                    before = 1 + sixRepeats_[rank]++;
                }
                break;
            }
        }
        sharedPairs_[static_cast<std::size_t>(size - kFewestShared)] += before;
    }
}

std::array<std::uint64_t, kSharedKinds> SharedSetLedger::Observed() const {
    // sharedPairs_[k] = sum over m >= k of C(m,k)·exactly[m]; solved from the top down.
    std::array<std::uint64_t, kSharedKinds> exactly{};
    for (int k = kRegularMarks; k >= kFewestShared; --k) {
        std::uint64_t value = sharedPairs_[static_cast<std::size_t>(k - kFewestShared)];
        for (int m = k + 1; m <= kRegularMarks; ++m) {
            // A pair sharing m numbers was counted C(m,k) times at size k. Two equal drawings
            // alone give sums of 20, 15, 6 and 1 for sizes 3 to 6; taking out 6, 15 and 20 times
            // the 1 leaves 0, 0, 0 and 1.
            value -= kChoose(m, k) * exactly[static_cast<std::size_t>(m - kFewestShared)];
        }
        exactly[static_cast<std::size_t>(k - kFewestShared)] = value;
    }
    return exactly;
}

double ExpectedSharedPairs(std::uint64_t drawings, int shared) {
    const auto n = static_cast<double>(drawings);
    const double p =
        static_cast<double>(kChoose(kRegularMarks, shared)) *
        static_cast<double>(kChoose(kNumbers - kRegularMarks, kRegularMarks - shared)) /
        static_cast<double>(kChoose(kNumbers, kRegularMarks));
    return n * (n - 1) / 2 * p;
}

}  // namespace drawmark
