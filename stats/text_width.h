#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace drawmark {

// The summary is read in a terminal of 80 columns.
inline constexpr std::size_t kTextColumns = 80;

// The columns a text takes on a terminal: one for each UTF-8 sequence (the names shown are
// ShownName's, with no control bytes left).
std::size_t Columns(std::string_view text);

// The text in at most width columns: as it is when it fits, else its start and end with "…"
// between them.
std::string ShortenedInTheMiddle(std::string_view text, std::size_t width);

// The text as lines of at most width columns, broken at blanks (a word longer than a line
// stands alone); every line after the first begins with indent.
std::vector<std::string> WrappedLines(std::string_view text, std::size_t width,
                                      std::string_view indent);

}  // namespace drawmark
