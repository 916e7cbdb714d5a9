#pragma once

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "drawings/lottery_shape.h"

namespace drawmark {

// The smallest and largest number of regular numbers two drawings share that the ledger
// counts.
inline constexpr int kFewestShared = 3;
inline constexpr int kSharedKinds = kRegularMarks - kFewestShared + 1;

// How many pairs of drawings share exactly 3, 4, 5 and 6 regular numbers, counted in time
// linear in the drawings: every 3-, 4-, 5- and 6-set a drawing holds is counted, the pairs of
// drawings that hold each set summed, and the pairs sharing more than m numbers taken out.
class SharedSetLedger {
  public:
    SharedSetLedger();
    void Add(const std::array<int, kRegularMarks>& regular);
    // Entry m - 3 for exactly m shared numbers.
    std::array<std::uint64_t, kSharedKinds> Observed() const;

  private:
    // Per size k, the pairs of (drawing, drawing) holding a common k-set, summed over k-sets.
    std::array<std::uint64_t, kSharedKinds> sharedPairs_{};
    std::vector<std::uint32_t> threes_;
    std::vector<std::uint32_t> fours_;
    // Most 5-sets come a few times at most: a byte each, with the rare larger counts aside.
    std::vector<std::uint8_t> fives_;
    std::unordered_map<std::uint32_t, std::uint64_t> manyFives_;
    // One bit for each of the C(49,6) drawings, and the count of those seen more than once.
    std::vector<std::uint64_t> sixSeen_;
    std::unordered_map<std::uint32_t, std::uint64_t> sixRepeats_;
};

// C(n,2)·P(m) with P(m) = C(6,m)·C(43,6-m)/C(49,6): the pairs among n drawings expected to
// share exactly m regular numbers.
double ExpectedSharedPairs(std::uint64_t drawings, int shared);

}  // namespace drawmark
