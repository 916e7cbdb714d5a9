/*
 * Clears, scrolls and dumps the cell grid; none of these operations touches the cursor fields.
 */
#include "runtime/screen_buffer.h"

#include "runtime/code_page_437.h"

namespace drawmark {

void ScreenBuffer::Clear() {
    cells_.fill(Cell{});
}

void ScreenBuffer::ScrollUp(int first, int last) {
    // Runs downwards so that each row is read before it is overwritten: with first 3 and last 5,
    // row 4 goes to 3, then 5 to 4. If first equals last, nothing moves.
    for (int row = first; row < last; ++row) {
        for (int column = 1; column <= kColumns; ++column) {
            At(row, column) = At(row + 1, column);
        }
    }
    for (int column = 1; column <= kColumns; ++column) {
        At(last, column) = Cell{};
    }
}

std::string ScreenBuffer::RowText(int row) const {
    std::string text;
    for (int column = 1; column <= kColumns; ++column) {
        text += Cp437ToUtf8(At(row, column).character);
    }
    return text;
}

std::string ScreenBuffer::Text() const {
    std::string text;
    for (int row = 1; row <= kRows; ++row) {
        if (row > 1) {
            text += '\n';
        }
        text += RowText(row);
    }
    return text;
}

}  // namespace drawmark
