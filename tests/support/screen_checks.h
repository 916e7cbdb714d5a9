#pragma once

#include <string>
#include <vector>

#include "runtime/screen_buffer.h"

namespace drawmark::testing {

// The characters of the cells from a column on, as many as length; blocks show as '#'.
std::string CellsAt(const ScreenBuffer& screen, int row, int column, std::size_t length);

// Expects text at the row and column, every cell of it in the colour.
void ExpectText(const ScreenBuffer& screen, int row, int column, const std::string& text,
                int colour);

// The parts of bytes between the separators.
std::vector<std::string> Split(const std::string& bytes, const std::string& separator);

}  // namespace drawmark::testing
