#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace drawmark {

// The 80x25 text screen as plain memory: one code-page-437 byte and one colour per cell.
// Colours are the PC's: 0 to 15 foreground, plus 16 for blinking; the background is black.
// Rows and columns count from 1.
struct Cell {
    std::uint8_t character = ' ';
    std::uint8_t colour = 7;
    bool operator==(const Cell&) const = default;
};

class ScreenBuffer {
  public:
    static constexpr int kRows = 25;
    static constexpr int kColumns = 80;
    // Printing scrolls on row 24 and no screen places text lower: row 25 stays blank.
    static constexpr int kWrittenRows = 24;

    ScreenBuffer() { Clear(); }

    void Clear();
    Cell& At(int row, int column) { return cells_[Index(row, column)]; }
    const Cell& At(int row, int column) const { return cells_[Index(row, column)]; }

    // Moves rows first+1..last up by one and blanks row last.
    void ScrollUp(int first, int last);

    // The cursor as the user sees it, and whether it is shown (only while a line is typed).
    int cursorRow = 1;
    int cursorColumn = 1;
    bool cursorVisible = false;

    // A row's characters as UTF-8 (code page 437 decoded), 80 characters; for tests and dumps.
    std::string RowText(int row) const;
    // All 25 rows joined by "\n".
    std::string Text() const;

    bool operator==(const ScreenBuffer&) const = default;

  private:
    static int Index(int row, int column) { return (row - 1) * kColumns + (column - 1); }
    std::array<Cell, kRows * kColumns> cells_{};
};

}  // namespace drawmark
