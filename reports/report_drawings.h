#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "drawings/drawing_count_choice.h"
#include "drawings/lottery_shape.h"

namespace drawmark {

// The drawings the reports cover: how many were chosen and those in memory, oldest first
// and closed by the entry "E". Reports C and D reuse what the last load left.
struct ReportDrawings {
    DrawingCountChoice countChoice;
    std::array<std::string, kMostDrawings + 1> LoadedDrawings{};
    bool DrawingsLoaded = false;
};

// The drawings in memory end at the marker "E"; the table's end stops the walk as well, so a
// table without its marker is never read past.
inline std::size_t LoadedLineCount(const ReportDrawings& drawings) {
    std::size_t count = 0;
    while (count < drawings.LoadedDrawings.size() && drawings.LoadedDrawings[count] != "E") {
        ++count;
    }
    return count;
}

}  // namespace drawmark
