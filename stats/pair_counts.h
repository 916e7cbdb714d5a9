#pragma once

#include <array>
#include <cstdint>

#include "drawings/lottery_shape.h"
#include "stats/whole_drawing.h"

namespace drawmark {

inline constexpr int kPairs = kNumbers * (kNumbers - 1) / 2;

// How often every two numbers were regular numbers of the same drawing.
class PairCounts {
  public:
    void Add(const std::array<int, kRegularMarks>& regular) {
        for (std::size_t i = 0; i + 1 < regular.size(); ++i) {
            for (std::size_t j = i + 1; j < regular.size(); ++j) {
                ++counts_[Cell(regular[i], regular[j])];
            }
        }
    }
    // For a < b.
    std::uint64_t Count(int a, int b) const { return counts_[Cell(a, b)]; }

  private:
    static std::size_t Cell(int a, int b) { return static_cast<std::size_t>(a * kNumbers + b); }
    std::array<std::uint32_t, kNumbers * kNumbers + kNumbers + 1> counts_{};
};

}  // namespace drawmark
