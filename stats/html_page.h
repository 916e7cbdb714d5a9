#pragma once

#include <string>

#include "stats/history_figures.h"

namespace drawmark {

// One self-contained page: no script, nothing fetched, charts as inline SVG. It is also
// well-formed XML, so any XML reader can check it.
std::string HtmlPage(const HistoryFigures& figures);

}  // namespace drawmark
