#pragma once

#include <string>

#include "stats/history_figures.h"

namespace drawmark {

// The summary for an 80-column terminal: the verdict, the fingerprint, then the tables.
std::string TextSummary(const HistoryFigures& figures);

}  // namespace drawmark
