#pragma once

#include <array>
#include <cstdint>

#include "drawings/lottery_shape.h"
#include "stats/whole_drawing.h"

namespace drawmark {

// How often each number came, as a regular number and as the bonus, and when it last came as
// a regular number. Tables by number: index 0 unused.
class NumberCounts {
  public:
    void Add(const WholeDrawing& drawing);

    std::uint64_t Drawings() const { return drawings_; }
    std::uint64_t Regular(int number) const { return regular_[Index(number)]; }
    std::uint64_t Bonus(int number) const { return bonus_[Index(number)]; }
    std::uint64_t Total(int number) const { return Regular(number) + Bonus(number); }
    // The drawings after the newest one that holds the number as a regular number: 0 when
    // the newest holds it, all of them when none does.
    std::uint64_t Gap(int number) const { return drawings_ - lastSeen_[Index(number)]; }

  private:
    static std::size_t Index(int number) { return static_cast<std::size_t>(number); }

    std::uint64_t drawings_ = 0;
    std::array<std::uint64_t, kNumberTableSize> regular_{};
    std::array<std::uint64_t, kNumberTableSize> bonus_{};
    // The place (from 1) of the newest drawing holding the number; 0 for none.
    std::array<std::uint64_t, kNumberTableSize> lastSeen_{};
};

// A count beside what chance gives over n trials of chance p each.
struct Expectation {
    double expected = 0;
    double deviation = 0;  // the binomial standard deviation
    double z = 0;
};
Expectation BinomialExpectation(std::uint64_t count, std::uint64_t trials, double p);

// The chances of one drawing: a given number is regular, the bonus, either; a given pair of
// numbers is among the regular ones (15 of the 1,176 pairs).
inline constexpr double kRegularChance = 6.0 / 49.0;
inline constexpr double kBonusChance = 1.0 / 49.0;
inline constexpr double kTotalChance = 7.0 / 49.0;
inline constexpr double kPairChance = 15.0 / 1176.0;

// The chance that a number stays away from this many drawings in a row: (43/49)^gap.
double GapChance(std::uint64_t gap);

}  // namespace drawmark
