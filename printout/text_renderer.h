#pragma once

#include <string>
#include <vector>

#include "printout/page_model.h"

namespace drawmark::printout {

// A page as plain UTF-8 text: one text line for each printed line, holding its characters
// in the order printed, each once (pitch and double width add no blanks); trailing blanks
// and the empty lines at the end of the page are dropped. Every line ends with "\n".
std::string PageText(const Page& page);

// The pages one after the other, separated by form feeds.
std::string PagesText(const std::vector<const Page*>& pages);

}  // namespace drawmark::printout
