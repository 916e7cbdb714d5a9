#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace drawmark {

// The length of the well-formed UTF-8 sequence that starts at i, or 0 when none does.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i);

// A file name (or any text from outside) as a terminal may be given it: control bytes,
// DEL, the C1 controls and bytes that are no UTF-8 shown as escapes (\n, \t, \r, \x1b,
// \xff), a backslash doubled so an escape cannot be faked; letters beyond ASCII kept.
// Every name a command line prints goes through this, so no name can move the cursor,
// recolour or retitle the terminal.
std::string ShownName(std::string_view name);

}  // namespace drawmark
