#pragma once

#include <array>
#include <string>

#include "drawings/drawing_count_choice.h"
#include "drawings/lottery_shape.h"

namespace drawmark {

// The drawings the reports cover: how many were chosen, those in memory (oldest first and
// closed by the entry "E") and the per-number tables counted from them. Reports C and D
// reuse what the last load left.
struct ReportDrawings {
    DrawingCountChoice countChoice;
    std::array<std::string, kMostDrawings + 1> LoadedDrawings{};
    float DrawingCount = 0;
    std::array<float, kNumberTableSize> RegularCount{};
    std::array<float, kNumberTableSize> BonusCount{};
    std::array<float, kNumberTableSize> LastSeen{};
    std::array<float, kNumberTableSize> IntervalEstimate{};
    // The numbers of the drawing loaded last.
    std::array<float, kMarks> DrawnNumbers{};
    bool DrawingsLoaded = false;
    bool TablesUsed = false;
};

}  // namespace drawmark
