#pragma once

#include <string>
#include <string_view>

#include "runtime/screen_buffer.h"
#include "runtime/terminal_device.h"

namespace drawmark {

// The text console: the screen's cells, the cursor and the current colour, with the print
// rules of the old PC's BASIC. Each print operation is one item followed by ";" (nothing);
// Zone() is the "," separator and EndLine() the end of a statement without a separator.
class Console {
  public:
    explicit Console(TerminalDevice& device) : device_(device) {}

    void Clear();                      // clear screen, cursor to row 1, column 1
    void Locate(int row, int column);  // set cursor
    void Colour(int colour);           // 0 to 15, plus 16 for blinking
    int CurrentColour() const { return colour_; }
    int Column() const { return buffer_.cursorColumn; }

    void Text(std::string_view text);   // a string item, written unchanged
    void Number(float value);           // a number item: sign, digits, one trailing blank
    void Zone();                        // blanks up to the next 14-column print zone
    void EndLine();                     // cursor to column 1 of the next row (scrolls on row 24)
    void Blanks(int count);             // count blanks, count taken modulo the line width
    void Character(std::uint8_t code);  // one character by its code

    // Input of one line at the cursor, echoed in the current colour, ended by Enter; the
    // cursor then stands at column 1 of the next row. LineInput returns the line as typed.
    std::string LineInput();
    // The same, but the line must hold one number ("?Redo from start" until it does).
    float NumberInput();

    // Key waits; the screen is shown to the user first.
    std::string WaitKey();
    // Shows the screen now, for a notice that must be seen before long work.
    void Refresh();

    const ScreenBuffer& Buffer() const { return buffer_; }

  private:
    void Put(std::uint8_t code);
    void NewLineBeforeItem(std::size_t length);

    TerminalDevice& device_;
    ScreenBuffer buffer_;
    int colour_ = 7;
    bool pendingWrap_ = false;  // column 80 of row 24 was written: the next write scrolls
};

}  // namespace drawmark
