/*
 * Turns screen cells back into plain text that tests can compare with literals, and cuts byte
 * strings into parts. ExpectText takes the characters from CellsAt first and then compares colours
 * cell by cell, so a wrong colour is reported with its own row and column.
 */
#include "support/screen_checks.h"

#include <gtest/gtest.h>

namespace drawmark::testing {

std::string CellsAt(const ScreenBuffer& screen, int row, int column, std::size_t length) {
    std::string text;
    // Stops at column 80: from column 78 a length of 5 gives three characters.
    for (std::size_t i = 0; i < length && column + static_cast<int>(i) <= 80; ++i) {
        const Cell& cell = screen.At(row, column + static_cast<int>(i));
        text += cell.character == 178 ? '#' : static_cast<char>(cell.character);
    }
    return text;
}

void ExpectText(const ScreenBuffer& screen, int row, int column, const std::string& text,
                int colour) {
    EXPECT_EQ(CellsAt(screen, row, column, text.size()), text) << "row " << row;
    for (std::size_t i = 0; i < text.size(); ++i) {
        EXPECT_EQ(screen.At(row, column + static_cast<int>(i)).colour, colour)
            << "colour at row " << row << " column " << column + static_cast<int>(i);
    }
}

std::vector<std::string> Split(const std::string& bytes, const std::string& separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at; (at = bytes.find(separator, start)) != std::string::npos;) {
        parts.push_back(bytes.substr(start, at - start));
        start = at + separator.size();
    }
    // What follows the last separator is a part too, even when empty: "a,b," cut at "," gives "a",
    // "b" and "". The separator must not be empty, or the search would not move on.
    parts.push_back(bytes.substr(start));
    return parts;
}

}  // namespace drawmark::testing
