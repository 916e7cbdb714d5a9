#pragma once

#include "drawings/drawing_count.h"

namespace drawmark {

// How many of the oldest drawings the reports pass over, chosen once per run.
struct DrawingCountChoice {
    bool CountChosen = false;
    float SkipCount = 0;
    float DrawingsWanted = 0;
    // Where the newest drawings of the data file began at its last count.
    NewestItemStarts NewestDrawingStarts{};
};

}  // namespace drawmark
