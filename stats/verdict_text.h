#pragma once

#include <string>
#include <vector>

#include "stats/history_figures.h"

namespace drawmark {

// The verdict in plain words, the first line of which says whether anything is beyond
// chance; lines of at most 80 columns.
std::vector<std::string> VerdictLines(const HistoryFigures& figures);

// The data fingerprint in plain words.
std::vector<std::string> FingerprintLines(const HistoryFigures& figures);

// A drawing as "6 8 12 23 24 45 bonus 3".
std::string DrawingText(const WholeDrawing& drawing);

}  // namespace drawmark
