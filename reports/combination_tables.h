#pragma once

#include <array>

#include "drawings/lottery_shape.h"

namespace drawmark {

// Report D's state.
struct CombinationTables {
    float ReferenceIndex = 0;
    std::array<float, kMarks> ReferenceNumbers{};
    std::array<float, kMarks> MatchFlags{};
    float CommonCount = 0;
    bool CombinationTablesUsed = false;
};

}  // namespace drawmark
