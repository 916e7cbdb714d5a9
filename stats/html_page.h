#pragma once

#include <string>
#include <string_view>

#include "stats/history_figures.h"

namespace drawmark {

// The type every page is set in: the font, the measure and the headings.
std::string_view PageTypeStyle();

// The style sheet of the pages: type, the verdict's box, the fingerprint, charts and print.
std::string_view PageStyle();

// One self-contained page: no script, nothing fetched, charts as inline SVG. It is also
// well-formed XML, so any XML reader can check it.
std::string HtmlPage(const HistoryFigures& figures);

}  // namespace drawmark
