#pragma once

#include <array>

#include "drawings/lottery_shape.h"

namespace drawmark {

// Report C's counts, kept for the whole run: cell (b, p) holds in how many loaded drawings
// numbers b and p were both drawn, cell (b, b) how often b was drawn.
struct PairTables {
    std::array<std::array<float, kNumberTableSize>, kNumberTableSize> PairCount{};
    bool PairTablesUsed = false;
};

}  // namespace drawmark
