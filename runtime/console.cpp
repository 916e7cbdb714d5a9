/*
 * Turns print items and typed keys into cells of a screen buffer, which reaches the device only
 * when a key is awaited or a refresh is asked for. Text items are first checked against the room
 * left on the row, then written byte by byte through Put, which also echoes typed input. The
 * pending-wrap flag stands for a line break still owed after column 80, so code that moves the
 * cursor has to settle or clear it.
 */
#include "runtime/console.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "runtime/number_text.h"

namespace drawmark {

namespace {
constexpr int kLastScrollRow = ScreenBuffer::kWrittenRows;  // row 25 never scrolls
constexpr int kZoneWidth = 14;
}  // namespace

void Console::Clear() {
    buffer_.Clear();
    buffer_.cursorRow = 1;
    buffer_.cursorColumn = 1;
    pendingWrap_ = false;
}

void Console::Locate(int row, int column) {
    buffer_.cursorRow = std::clamp(row, 1, ScreenBuffer::kRows);
    buffer_.cursorColumn = std::clamp(column, 1, ScreenBuffer::kColumns);
    pendingWrap_ = false;
}

void Console::Colour(int colour) {
    // Keeps the low five bits, so 33 becomes 1.
    colour_ = colour & 31;
}

// The cursor stays on column 80 after it is written; only the next write (or a line end)
// moves on. That is how column 80 of row 24 is written without scrolling.
void Console::Put(std::uint8_t code) {
    if (pendingWrap_) {
        pendingWrap_ = false;
        EndLine();
    }
    Cell& cell = buffer_.At(buffer_.cursorRow, buffer_.cursorColumn);
    cell.character = code;
    cell.colour = static_cast<std::uint8_t>(colour_);
    if (buffer_.cursorColumn < ScreenBuffer::kColumns) {
        ++buffer_.cursorColumn;
    } else {
        pendingWrap_ = true;
    }
}

void Console::EndLine() {
    pendingWrap_ = false;
    buffer_.cursorColumn = 1;
    // A cursor below the scrolling rows matches neither branch: it only returns to column 1.
    if (buffer_.cursorRow < kLastScrollRow) {
        ++buffer_.cursorRow;
    } else if (buffer_.cursorRow == kLastScrollRow) {
        buffer_.ScrollUp(1, kLastScrollRow);
    }
}

void Console::NewLineBeforeItem(std::size_t length) {
    // With a wrap pending the cursor still reads 80 though no cell is left. At column 75 the room
    // is 80 - 75 + 1 = 6.
    const int room = pendingWrap_ ? 0 : ScreenBuffer::kColumns - buffer_.cursorColumn + 1;
    const bool atLineStart = buffer_.cursorColumn == 1 && !pendingWrap_;
    // An item starting at column 1 stays there even when too long, since a fresh row offers no
    // more room; Put then wraps it.
    if (static_cast<int>(length) > room && !atLineStart) {
        EndLine();
    }
}

void Console::Text(std::string_view text) {
    NewLineBeforeItem(text.size());
    for (char c : text) {
        Put(static_cast<std::uint8_t>(c));
    }
}

void Console::Character(std::uint8_t code) {
    Text(std::string_view(reinterpret_cast<const char*>(&code), 1));
}

void Console::Number(float value) {
    // The trailing blank is part of the item, so it counts when Text checks the fit.
    Text(NumberToText(value) + " ");
}

void Console::Zone() {
    if (pendingWrap_) {
        EndLine();
        return;
    }
    // From column 20 this gives (19 / 14 + 1) * 14 + 1 = 29; from column 71 it gives 85, past the
    // row, so the line ends instead.
    const int next = ((buffer_.cursorColumn - 1) / kZoneWidth + 1) * kZoneWidth + 1;
    if (next > ScreenBuffer::kColumns) {
        EndLine();
        return;
    }
    while (buffer_.cursorColumn < next) {
        Put(' ');
    }
}

void Console::Blanks(int count) {
    count %= ScreenBuffer::kColumns;
    for (int i = 0; i < count; ++i) {
        Put(' ');
    }
}

std::string Console::WaitKey() {
    device_.Show(buffer_);
    return device_.WaitKey();
}

void Console::Refresh() {
    device_.Show(buffer_);
}

std::string Console::LineInput() {
    // A long answer runs on over the next rows, as far as row 24 column 80 (never scrolling
    // while it is typed), up to 255 characters.
    constexpr std::size_t kMostCharacters = 255;
    const int startRow = pendingWrap_ ? buffer_.cursorRow + 1 : buffer_.cursorRow;
    const int startColumn = pendingWrap_ ? 1 : buffer_.cursorColumn;
    // From row 23, column 71, one full row plus 10 cells gives 90.
    const int room = startRow > kLastScrollRow
                         ? 1
                         : (kLastScrollRow - startRow) * ScreenBuffer::kColumns +
                               (ScreenBuffer::kColumns - startColumn + 1);
    const std::size_t limit = std::min(kMostCharacters, static_cast<std::size_t>(room));

    std::string line;
    std::vector<std::pair<int, int>> cells;  // where each typed character stands
    // Goes back to the recorded cell, so erasing can cross from one row to the row above. Needs a
    // non-empty line.
    auto eraseLast = [&] {
        const auto [row, column] = cells.back();
        cells.pop_back();
        line.pop_back();
        Cell& cell = buffer_.At(row, column);
        cell.character = ' ';
        cell.colour = static_cast<std::uint8_t>(colour_);
        buffer_.cursorRow = row;
        buffer_.cursorColumn = column;
        pendingWrap_ = false;
    };
    buffer_.cursorVisible = true;
    for (;;) {
        std::string key;
        try {
            key = WaitKey();
        } catch (...) {
            buffer_.cursorVisible = false;
            throw;
        }
        if (key == keys::kEnter) {
            break;
        }
        if (key == keys::kBackspace) {
            if (!line.empty()) {
                eraseLast();
            }
        } else if (key == keys::kEscape) {
            while (!line.empty()) {
                eraseLast();
            }
        } else if (key.size() == 1 && static_cast<std::uint8_t>(key[0]) >= 32 && key[0] != 127 &&
                   line.size() < limit) {
            // The owed wrap is settled before the cell is recorded; left to Put, it would leave
            // the old column 80 in the list and erasing would blank the wrong cell.
            if (pendingWrap_) {
                pendingWrap_ = false;
                EndLine();
            }
            cells.emplace_back(buffer_.cursorRow, buffer_.cursorColumn);
            Put(static_cast<std::uint8_t>(key[0]));
            line += key;
        }
    }
    buffer_.cursorVisible = false;
    EndLine();
    return line;
}

// A blank line counts as 0; text around the number or a value beyond the float range asks again.
float Console::NumberInput() {
    for (;;) {
        const std::string line = LineInput();
        if (const auto value = ParseNumberLine(line)) {
            return *value;
        }
        Text("?Redo from start");
        EndLine();
    }
}

}  // namespace drawmark
