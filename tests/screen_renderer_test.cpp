#include "runtime/terminal/screen_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "runtime/code_page_437.h"
#include "support/harness.h"

namespace drawmark {
namespace {

// A screen with text written from a row and column in one colour.
struct Text {
    int row;
    int column;
    std::string text;
    int colour = 7;
};

ScreenBuffer Screen(const std::vector<Text>& texts, bool cursorVisible = false, int cursorRow = 1,
                    int cursorColumn = 1) {
    ScreenBuffer screen;
    for (const Text& t : texts) {
        for (std::size_t i = 0; i < t.text.size(); ++i) {
            Cell& cell = screen.At(t.row, t.column + static_cast<int>(i));
            cell.character = static_cast<std::uint8_t>(t.text[i]);
            cell.colour = static_cast<std::uint8_t>(t.colour);
        }
    }
    screen.cursorVisible = cursorVisible;
    screen.cursorRow = cursorRow;
    screen.cursorColumn = cursorColumn;
    return screen;
}

constexpr char kFullRedraw[] = "\x1b[?25l\x1b[0;40m\x1b[2J";
constexpr char kPlain[] = "\x1b[0;40m";
constexpr char kWhite[] = "\x1b[0;37;40m";   // colour 7
constexpr char kBright[] = "\x1b[0;97;40m";  // colour 15

struct RenderCase {
    const char* name;
    ScreenBuffer shown;
    ScreenBuffer wanted;
    bool fullRedraw;
    std::string expected;
};

std::vector<RenderCase> Cases() {
    const ScreenBuffer blank;
    const ScreenBuffer hello = Screen({{5, 10, "HELLO"}});
    return {
        {"nothing changed", hello, hello, false, ""},
        {"colours 7, 9, 15 and 31 (bright white, blinking)", blank,
         Screen({{3, 4, "a"}, {3, 5, "b", 9}, {3, 6, "c", 15}, {3, 7, "d", 31}}), false,
         std::string("\x1b[3;4H") + kWhite + "a\x1b[0;94;40mb" + kBright + "c\x1b[0;97;40;5md" +
             kPlain},
        {"the low colours, red and blue swapped for ANSI", blank,
         Screen({{1, 1, "k", 0}, {1, 2, "b", 1}, {1, 3, "r", 4}, {1, 4, "y", 6}, {1, 5, "R", 12}}),
         false,
         "\x1b[1;1H\x1b[0;30;40mk\x1b[0;34;40mb\x1b[0;31;40mr\x1b[0;33;40my\x1b[0;91;40mR" +
             std::string(kPlain)},
        {"only the changed cell", hello, Screen({{5, 10, "HEXLO"}}), false,
         std::string("\x1b[5;12H") + kWhite + "X" + kPlain},
        {"a run of changed cells after one move", blank, Screen({{7, 20, "RUN OF CELLS"}}), false,
         std::string("\x1b[7;20H") + kWhite + "RUN OF CELLS" + kPlain},
        {"a short gap in the colour set is sent again instead of a move", blank,
         Screen({{7, 20, "AB  CD"}}), false,
         std::string("\x1b[7;20H") + kWhite + "AB  CD" + kPlain},
        {"a long gap costs a move", blank, Screen({{7, 20, "AB"}, {7, 40, "CD"}}), false,
         std::string("\x1b[7;20H") + kWhite + "AB\x1b[7;40HCD" + kPlain},
        {"a gap in another colour costs a move", Screen({{7, 22, "xy", 9}}),
         Screen({{7, 20, "AB"}, {7, 22, "xy", 9}, {7, 24, "CD"}}), false,
         std::string("\x1b[7;20H") + kWhite + "AB\x1b[7;24HCD" + kPlain},
        {"the last column keeps the cursor: the next row needs a move", blank,
         Screen({{1, 79, "ab"}, {2, 1, "c"}}), false,
         std::string("\x1b[1;79H") + kWhite + "ab\x1b[2;1Hc" + kPlain},
        {"the last cell of the last written row", blank, Screen({{24, 80, "z"}}), false,
         std::string("\x1b[24;80H") + kWhite + "z" + kPlain},
        {"code page 437 as UTF-8, no move between the glyphs", blank,
         Screen({{2, 2, "\xb2\x82\x01\x7f\xe1"}, {2, 7, "\xff", 15}}), false,
         std::string("\x1b[2;2H") + kWhite +
             "\xe2\x96\x93\xc3\xa9\xe2\x98\xba\xe2\x8c\x82\xc3\x9f" + kBright + "\xc2\xa0" +
             kPlain},
        {"the cursor is shown and placed while a line is typed", Screen({{22, 3, "Go"}}),
         Screen({{22, 3, "Go"}}, true, 22, 6), false, "\x1b[22;6H\x1b[?25h"},
        {"a typed character: cursor hidden while drawing, then placed after it",
         Screen({}, true, 22, 6), Screen({{22, 6, "5", 15}}, true, 22, 7), false,
         std::string("\x1b[?25l\x1b[22;6H") + kBright + "5" + kPlain + "\x1b[22;7H\x1b[?25h"},
        {"a shown cursor that stays put costs nothing", Screen({}, true, 22, 6),
         Screen({}, true, 22, 6), false, ""},
        {"the cursor moves alone", Screen({}, true, 22, 6), Screen({}, true, 22, 5), false,
         "\x1b[22;5H"},
        {"the line ended: the cursor is hidden", Screen({}, true, 23, 1), Screen({}), false,
         "\x1b[?25l"},
        {"full redraw: cleared, every cell that differs from a cleared one sent",
         Screen({{5, 10, "HELLO"}}), Screen({{5, 10, "HELLO"}, {6, 1, " ", 15}}), true,
         std::string(kFullRedraw) + "\x1b[5;10H" + kWhite + "HELLO\x1b[6;1H" + kBright + " " +
             kPlain},
        {"full redraw with the cursor shown before and wanted after", Screen({}, true, 3, 3),
         Screen({{1, 1, "x"}}, true, 3, 3), true,
         std::string(kFullRedraw) + "\x1b[1;1H" + kWhite + "x" + kPlain + "\x1b[3;3H\x1b[?25h"},
        {"full redraw of a blank screen", Screen({{1, 1, "x"}}), blank, true, kFullRedraw},
    };
}

TEST(ScreenRendererTest, RendersTableOfScreens) {
    for (const RenderCase& c : Cases()) {
        EXPECT_EQ(RenderScreen(c.shown, c.wanted, c.fullRedraw), c.expected) << c.name;
    }
}

// What a terminal (automatic wrap off) makes of the renderer's bytes: just enough of one to
// check that it ends up showing the screen wanted.
class TerminalModel {
  public:
    explicit TerminalModel(const ScreenBuffer& start) : screen_(start) {}

    void Apply(const std::string& bytes) {
        std::size_t i = 0;
        while (i < bytes.size()) {
            if (bytes[i] == '\x1b') {
                const std::size_t end = bytes.find_first_of("HJhlm", i);
                ASSERT_NE(end, std::string::npos) << "unfinished sequence";
                Sequence(bytes.substr(i + 2, end - i - 2), bytes[end]);
                i = end + 1;
                continue;
            }
            const auto c = static_cast<unsigned char>(bytes[i]);
            const std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : 3;
            Glyph(bytes.substr(i, length));
            i += length;
        }
    }
    const ScreenBuffer& Shown() const { return screen_; }

  private:
    void Sequence(const std::string& parameters, char final) {
        if (final == 'h' || final == 'l') {
            ASSERT_EQ(parameters, "?25");
            screen_.cursorVisible = final == 'h';
        } else if (final == 'J') {
            ASSERT_EQ(parameters, "2");
            const bool visible = screen_.cursorVisible;
            const int row = screen_.cursorRow;
            const int column = screen_.cursorColumn;
            screen_ = ScreenBuffer();
            screen_.cursorVisible = visible;
            screen_.cursorRow = row;
            screen_.cursorColumn = column;
        } else if (final == 'H') {
            ASSERT_EQ(
                std::sscanf(parameters.c_str(), "%d;%d", &screen_.cursorRow, &screen_.cursorColumn),
                2);
            // The terminal may have no row below these.
            ASSERT_LE(screen_.cursorRow, kSmallestTerminalRows);
        } else if (parameters == "0;40") {
            colour_ = 7;
        } else {
            int ansi = 0;
            ASSERT_EQ(std::sscanf(parameters.c_str(), "0;%d;40", &ansi), 1) << parameters;
            static constexpr int kPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};
            colour_ = kPc[ansi % 10] + (ansi >= 90 ? 8 : 0) + (parameters.ends_with(";5") ? 16 : 0);
        }
    }

    void Glyph(const std::string& utf8) {
        Cell& cell = screen_.At(screen_.cursorRow, screen_.cursorColumn);
        cell.character = 0;
        for (int b = 1; b < 256; ++b) {
            if (Cp437ToUtf8(static_cast<std::uint8_t>(b)) == utf8) {
                cell.character = static_cast<std::uint8_t>(b);
                break;
            }
        }
        cell.colour = static_cast<std::uint8_t>(colour_);
        screen_.cursorColumn = std::min(screen_.cursorColumn + 1, ScreenBuffer::kColumns);
    }

    ScreenBuffer screen_;
    int colour_ = 7;
};

// Every cell the same in character and colour, the cursor aside.
::testing::AssertionResult SameCells(const ScreenBuffer& actual, const ScreenBuffer& wanted) {
    for (int r = 1; r <= ScreenBuffer::kRows; ++r) {
        for (int c = 1; c <= ScreenBuffer::kColumns; ++c) {
            if (!(actual.At(r, c) == wanted.At(r, c))) {
                return ::testing::AssertionFailure()
                       << "row " << r << " column " << c << " shows "
                       << int{actual.At(r, c).character} << " in colour "
                       << int{actual.At(r, c).colour} << ", wanted "
                       << int{wanted.At(r, c).character} << " in colour "
                       << int{wanted.At(r, c).colour};
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// Random frames of few and many changes, glyphs of one and three bytes, colours and cursor:
// after each the terminal shows exactly the screen wanted.
TEST(ScreenRendererTest, TerminalEndsUpShowingEveryFrame) {
    std::mt19937 random(20261222);
    const std::vector<std::uint8_t> glyphs = {' ', 'A', 'z', '5', 0xB2, 0x82, 0x01, 0xDB};
    const std::vector<std::uint8_t> colours = {7, 9, 15, 31};
    ScreenBuffer shown;
    TerminalModel terminal(shown);
    for (int frame = 0; frame < 300; ++frame) {
        ScreenBuffer wanted = shown;
        const int changes = frame % 3 == 0 ? 400 : frame % 3 == 1 ? 30 : 3;
        for (int i = 0; i < changes; ++i) {
            Cell& cell = wanted.At(static_cast<int>(random() % kSmallestTerminalRows) + 1,
                                   static_cast<int>(random() % 80) + 1);
            cell.character = glyphs[random() % glyphs.size()];
            cell.colour = colours[random() % colours.size()];
        }
        wanted.cursorVisible = random() % 2 == 0;
        wanted.cursorRow = static_cast<int>(random() % kSmallestTerminalRows) + 1;
        wanted.cursorColumn = static_cast<int>(random() % 80) + 1;
        const bool fullRedraw = frame % 50 == 49;
        terminal.Apply(RenderScreen(shown, wanted, fullRedraw));
        ASSERT_TRUE(SameCells(terminal.Shown(), wanted)) << "frame " << frame;
        ASSERT_EQ(terminal.Shown().cursorVisible, wanted.cursorVisible) << "frame " << frame;
        if (wanted.cursorVisible) {
            ASSERT_EQ(terminal.Shown(), wanted) << "cursor, frame " << frame;
        }
        shown = wanted;
    }
}

// The introduction, the first screen of every run, drawn on the screen just cleared: each
// row's text goes as runs, not with a cursor move before every cell (that cost 4,056 bytes).
TEST(ScreenRendererTest, IntroductionScreenIsSentInRuns) {
    using testing::operator+;
    testing::TestMachine machine(testing::StartUpKeys("C:NEW.DAT") + "n" + "a");
    machine.Run();
    const ScreenBuffer& intro = machine.terminal.AtWait(0);
    ASSERT_NE(intro.RowText(22).find("Press any key to continue."), std::string::npos);
    const std::string bytes = RenderScreen(ScreenBuffer(), intro, false);
    std::size_t moves = 0;
    for (std::size_t at = 0; (at = bytes.find('H', at)) != std::string::npos; ++at) {
        moves += bytes[at - 1] >= '0' && bytes[at - 1] <= '9';
    }
    EXPECT_LE(moves, 50u);
    EXPECT_LT(bytes.size(), 2000u) << "the introduction costs " << bytes.size() << " bytes";
    TerminalModel terminal{ScreenBuffer()};
    terminal.Apply(bytes);
    EXPECT_TRUE(SameCells(terminal.Shown(), intro));
}

TEST(ScreenRendererTest, TooSmallNoticeTellsBothSizes) {
    EXPECT_EQ(TooSmallNotice(70, 20),
              "\x1b[0m\x1b[2J\x1b[H\x1b[?25lDRAWMARK needs a terminal of at least 80 columns and "
              "24 rows\x1b[2;1Hthis one has 70 columns and 20 rows; please make it larger."
              "\x1b[3;1HKeys are ignored until it is larger.");
    // Too few rows for the third line: it would overwrite the sizes.
    EXPECT_EQ(TooSmallNotice(80, 2),
              "\x1b[0m\x1b[2J\x1b[H\x1b[?25lDRAWMARK needs a terminal of at least 80 columns and "
              "24 rows\x1b[2;1Hthis one has 80 columns and 2 rows; please make it larger.");
}

}  // namespace
}  // namespace drawmark
