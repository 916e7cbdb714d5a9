#include "runtime/terminal/screen_renderer.h"

#include <algorithm>
#include <array>
#include <utility>

#include "runtime/code_page_437.h"

namespace drawmark {

namespace {

constexpr char kHideCursor[] = "\x1b[?25l";
constexpr char kShowCursor[] = "\x1b[?25h";
constexpr char kPlainColours[] = "\x1b[0;40m";
constexpr char kClear[] = "\x1b[2J";

// PC colour numbers 0 to 7 (black, blue, green, cyan, red, magenta, brown, white) as ANSI
// colour numbers, which order red and blue the other way round.
constexpr std::array<int, 8> kAnsiColour = {0, 4, 2, 6, 1, 5, 3, 7};

std::string MoveTo(int row, int column) {
    return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

std::string ColourSequence(int colour) {
    const int foreground = colour & 15;
    const int ansi = kAnsiColour[foreground & 7] + (foreground >= 8 ? 90 : 30);
    return "\x1b[0;" + std::to_string(ansi) + ";40" + ((colour & 16) ? ";5" : "") + "m";
}

// Where the cursor of a screen stands, kept on the screen.
std::pair<int, int> CursorOf(const ScreenBuffer& screen) {
    return {std::clamp(screen.cursorRow, 1, kSmallestTerminalRows),
            std::clamp(screen.cursorColumn, 1, ScreenBuffer::kColumns)};
}

// The cells from column first up to before column last of a row, when all are in the
// colour set now, so that sending them again moves the cursor on; empty otherwise.
std::string Gap(const ScreenBuffer& screen, int row, int first, int last, int colour) {
    std::string text;
    for (int c = first; c < last; ++c) {
        const Cell& cell = screen.At(row, c);
        if (cell.colour != colour) {
            return {};
        }
        text += Cp437ToUtf8(cell.character);
    }
    return text;
}

// Shows the cursor where wanted or hides it; after cells were sent it is placed again.
std::string CursorBytes(const ScreenBuffer& shown, const ScreenBuffer& wanted, bool cellsSent,
                        bool cursorShown) {
    if (!wanted.cursorVisible) {
        return cursorShown ? kHideCursor : "";
    }
    const auto [row, column] = CursorOf(wanted);
    std::string out;
    if (cellsSent || !cursorShown || CursorOf(shown) != std::pair{row, column}) {
        out += MoveTo(row, column);
    }
    if (!cursorShown) {
        out += kShowCursor;
    }
    return out;
}

}  // namespace

std::string RenderScreen(const ScreenBuffer& shown, const ScreenBuffer& wanted, bool fullRedraw) {
    std::string out;
    bool cursorShown = shown.cursorVisible;
    // A cleared screen shows as blanks in colour 7.
    static const ScreenBuffer kCleared;
    const ScreenBuffer& before = fullRedraw ? kCleared : shown;
    if (fullRedraw) {
        out += kHideCursor;
        out += kPlainColours;
        out += kClear;
        cursorShown = false;
    }

    int row = 0;  // where the terminal's cursor stands after the last cell sent; 0: unknown
    int column = 0;
    int colour = -1;
    bool changed = false;
    for (int r = 1; r <= kSmallestTerminalRows; ++r) {
        for (int c = 1; c <= ScreenBuffer::kColumns; ++c) {
            const Cell& cell = wanted.At(r, c);
            if (cell == before.At(r, c)) {
                continue;
            }
            if (!changed && cursorShown) {
                out += kHideCursor;
                cursorShown = false;
            }
            changed = true;
            if (r != row || c != column) {
                const std::string move = MoveTo(r, c);
                const std::string gap = row == r ? Gap(wanted, r, column, c, colour) : "";
                out += !gap.empty() && gap.size() < move.size() ? gap : move;
            }
            if (cell.colour != colour) {
                colour = cell.colour;
                out += ColourSequence(colour);
            }
            out += Cp437ToUtf8(cell.character);
            row = r;
            // Without automatic wrap the cursor stays on the last column.
            column = c < ScreenBuffer::kColumns ? c + 1 : 0;
        }
    }
    if (changed) {
        out += kPlainColours;
    }

    return out + CursorBytes(shown, wanted, changed, cursorShown);
}

std::string TooSmallNotice(int columns, int rows) {
    std::string notice = "\x1b[0m\x1b[2J\x1b[H\x1b[?25lDRAWMARK needs a terminal of at least " +
                         std::to_string(kSmallestTerminalColumns) + " columns and " +
                         std::to_string(kSmallestTerminalRows) + " rows\x1b[2;1Hthis one has " +
                         std::to_string(columns) + " columns and " + std::to_string(rows) +
                         " rows; please make it larger.";
    // A cursor move past the last row stops on it: on fewer rows the line would overwrite
    // the sizes.
    if (rows >= 3) {
        notice += "\x1b[3;1HKeys are ignored until it is larger.";
    }
    return notice;
}

}  // namespace drawmark
