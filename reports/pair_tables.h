#pragma once

#include <array>

#include "drawings/lottery_shape.h"

namespace drawmark {

// Report C's counts: in how many loaded drawings each two numbers were both drawn.
struct PairTables {
    std::array<std::array<float, kNumberTableSize>, kNumberTableSize> PairCount{};
    std::array<float, kNumberTableSize> PartnerTally{};
    bool PairTablesUsed = false;
    float PairColumnLimit = 0;
};

}  // namespace drawmark
