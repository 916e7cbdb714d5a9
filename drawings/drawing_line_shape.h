#pragma once

#include <cstddef>
#include <string_view>

namespace drawmark {

// The length of a DrawingLine as the program writes it: a blank and a mark for each of the
// 49 numbers, then LF CR CR LF.
inline constexpr std::size_t kDrawingLineSize = 102;

// Whether the bytes begin with a whole DrawingLine as the program writes it: blanks at the
// even offsets, 'X', 'B' or '-' at the odd ones, LF CR CR LF at the end. Told by the first
// line alone, so that a command handed a data file in place of another kind of file (a CSV
// history, a printer stream) can say so before it reads further.
bool BeginsWithDrawingLine(std::string_view bytes);

}  // namespace drawmark
