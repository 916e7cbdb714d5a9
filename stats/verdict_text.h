#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "stats/history_figures.h"

namespace drawmark {

// The verdict in plain words, the first line of which says whether anything is beyond
// chance; lines of at most 80 columns.
std::vector<std::string> VerdictLines(const HistoryFigures& figures);

// The game and its era for a published history, and every era left out, a line each; none
// for a data file.
std::vector<std::string> GameLines(const HistoryFigures& figures);
std::vector<std::string> GameLines(const GameIdentity& game);

// The data fingerprint in plain words, the data file named as shownFile: ShownName's escapes
// for a terminal, the name's own bytes for a page that escapes its text.
std::vector<std::string> FingerprintLines(const HistoryFigures& figures,
                                          std::string_view shownFile);
std::vector<std::string> FingerprintLines(const DataFingerprint& data,
                                          const std::vector<std::string>& extraNames,
                                          std::string_view shownFile);

// A drawing as "6 8 12 23 24 45 bonus 3", each extra draw after the name it has; with its
// date first where known ("2023-01-21: 5 14 19 46 64 powerball 22").
std::string DrawingText(const NamedDrawing& drawing, const std::vector<std::string>& extraNames);

}  // namespace drawmark
