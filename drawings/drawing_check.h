#pragma once

#include <array>
#include <string>
#include <vector>

#include "drawings/drawing_file.h"
#include "drawings/lottery_shape.h"

namespace drawmark {

// The seven numbers of a drawing: the six regular numbers, then the bonus.
using DrawingNumbers = std::array<int, kMarks>;

// What seven numbers make: the 49 cells of their line, and what keeps them from being a
// drawing (nothing when they are one).
struct DrawingCheck {
    PatternCells cells;
    std::vector<std::string> faults;

    bool Valid() const { return faults.empty(); }
};

// The one rule for a drawing, kept by entry and import alike: seven numbers from 1 to 49,
// all different. The cells are set for every number in range, regular ones first and the
// bonus last, so a bonus equal to a regular number turns its X into B.
DrawingCheck CheckDrawing(const DrawingNumbers& numbers);

// The 97-character text the reader gives back for the line of these cells.
std::string DrawingTextOf(const PatternCells& cells);

}  // namespace drawmark
