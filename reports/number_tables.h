#pragma once

#include <array>

#include "drawings/lottery_shape.h"

namespace drawmark {

// What one load counts for report B: how many drawings it took and, by number, the regular
// and bonus appearances, the drawing of the latest one and the mean interval between them.
struct NumberTables {
    float DrawingCount = 0;
    std::array<float, kNumberTableSize> RegularCount{};
    std::array<float, kNumberTableSize> BonusCount{};
    std::array<float, kNumberTableSize> LastSeen{};
    std::array<float, kNumberTableSize> IntervalEstimate{};
};

}  // namespace drawmark
