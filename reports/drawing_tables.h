#pragma once

#include <array>
#include <string>

#include "drawings/lottery_shape.h"

namespace drawmark {

// The drawings in memory, oldest first and closed by the entry "E", and the per-number
// tables counted from them. Reports C and D reuse what the last load left.
struct DrawingTables {
    std::array<std::string, kMostDrawings + 1> LoadedDrawings{};
    float DrawingCount = 0;
    std::array<float, kNumberTableSize> RegularCount{};
    std::array<float, kNumberTableSize> BonusCount{};
    std::array<float, kNumberTableSize> LastSeen{};
    std::array<float, kNumberTableSize> IntervalEstimate{};
    // The numbers of the drawing loaded last.
    std::array<float, kMarks> DrawnNumbers{};
    bool ReportPrinting = true;
    bool DrawingsLoaded = false;
    bool TablesUsed = false;
};

}  // namespace drawmark
