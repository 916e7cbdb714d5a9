// Report D: the search for numbers that two drawings share, its printed lines and pages and
// its screen (its place in a run: reports_in_a_run_test.cpp).
#include "reports/combinations_report.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "support/golden.h"
#include "support/harness.h"
#include "support/screen_checks.h"

namespace drawmark::testing {
namespace {

// A text with the given marks and "-" in every other cell, for damaged lines.
std::string Marks(std::initializer_list<std::pair<int, char>> marks) {
    std::string text(97, ' ');
    for (std::size_t at = 0; at < text.size(); at += 2) {
        text[at] = '-';
    }
    for (const auto& [number, mark] : marks) {
        text[static_cast<std::size_t>(2 * number - 2)] = mark;
    }
    return text;
}

std::vector<std::string> Copies(std::size_t count, const std::string& text) {
    return std::vector<std::string>(count, text);
}

std::vector<std::string> Join(std::vector<std::vector<std::string>> groups) {
    std::vector<std::string> all;
    for (const std::vector<std::string>& group : groups) {
        all.insert(all.end(), group.begin(), group.end());
    }
    return all;
}

// The pages of a printer stream, split at the form feeds (the first page has none).
std::vector<std::string> Pages(const std::string& bytes) {
    return Split(bytes, "\f");
}

const std::string kHeading =
    "\x1b"
    "ED: COMBINATIONS OF 3 OR MORE NUMBERS DRAWN MORE THAN ONCE\x1b"
    "F\r\n\x0f";

// The combination lines of one page. The heading leaves condensed print on in an open
// line, which the line end before the first combination closes.
std::vector<std::string> CombinationLines(const std::string& page) {
    const std::size_t at = page.find(kHeading);
    if (at == std::string::npos) {
        ADD_FAILURE() << "no report D heading on the page";
        return {};
    }
    std::vector<std::string> lines = Split(page.substr(at + kHeading.size()), "\r\n");
    EXPECT_EQ(lines.front(), "") << "the heading's line stays empty";
    lines.erase(lines.begin());
    return lines;
}

// A printed combination: the m-th number begins at column 14m as a blank and its digits,
// padded to the start of the next print zone.
std::string Zoned(const std::vector<int>& numbers) {
    std::string line;
    for (int number : numbers) {
        std::string item(1, ' ');
        item += std::to_string(number);
        item.resize(14, ' ');
        line += item;
    }
    return line;
}

const std::string kCompanyLine =
    "\x1b@\x0e\x1b"
    "E   ZORVEX DATA PROCESSING SYSTEMS INC.\x1b"
    "F\x14";

struct SearchCase {
    const char* name;
    std::vector<std::string> drawings;
    std::vector<std::vector<int>> lines;
    std::vector<std::string> behindMarker = {};
};

const std::string kA = DrawingText({1, 2, 3, 10, 11, 12}, 13);

const SearchCase kSearchCases[] = {
    {"ExactlyTwoShared", {kA, DrawingText({1, 2, 20, 21, 22, 23}, 24)}, {}},
    {"ThreeShared", {kA, DrawingText({1, 2, 3, 20, 21, 22}, 23)}, {{1, 2, 3}}},
    {"FiveSharedOnOneLine", {kA, DrawingText({1, 2, 3, 10, 11, 40}, 41)}, {{1, 2, 3, 10, 11}}},
    {"IdenticalDrawingsShareSeven", Copies(2, kA), {{1, 2, 3, 10, 11, 12, 13}}},
    {"BonusOfTheEarlierIsRegularInTheLater",
     {DrawingText({1, 2, 10, 11, 12, 13}, 3), DrawingText({1, 2, 3, 20, 21, 22}, 23)},
     {{1, 2, 3}}},
    {"RegularOfTheEarlierIsBonusInTheLater",
     {kA, DrawingText({1, 2, 20, 21, 22, 23}, 3)},
     {{1, 2, 3}}},
    {"EqualBonusNumbers",
     {DrawingText({1, 2, 10, 11, 12, 13}, 3), DrawingText({1, 2, 20, 21, 22, 23}, 3)},
     {{1, 2, 3}}},
    {"ThreeDrawingsSharingThreeGiveThreeLines",
     {kA, DrawingText({1, 2, 3, 20, 21, 22}, 23), DrawingText({1, 2, 3, 30, 31, 32}, 33)},
     {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}}},
    // By earlier drawing, then by later drawing: pairs 1-3, 1-4, 2-3.
    {"LinesInOrderOfThePairs",
     {kA, DrawingText({4, 5, 6, 20, 21, 22}, 23), DrawingText({1, 2, 3, 4, 5, 6}, 30),
      DrawingText({10, 11, 12, 40, 41, 42}, 43)},
     {{1, 2, 3}, {10, 11, 12}, {4, 5, 6}}},
    {"SingleDrawing", {kA}, {}},
    {"MarkerFirstEndsTheSearch", {}, {}, Copies(2, kA)},
    {"DrawingsBehindTheMarkerAreNotCompared",
     {kA, DrawingText({1, 2, 20, 21, 22, 23}, 24)},
     {},
     Copies(2, kA)},
    // Any cell but "-" in the later drawing counts; the reference takes "X" and "B" only.
    {"OtherMarkInTheLaterDrawingCounts", {kA, Marks({{1, 'X'}, {2, 'X'}, {3, 'x'}})}, {{1, 2, 3}}},
    {"OtherMarkInTheReferenceIsNotCollected", {Marks({{1, 'X'}, {2, 'X'}, {3, 'x'}}), kA}, {}},
    // Damaged lines: only the filled entries of the reference are looked up, and no more
    // than seven are filled.
    {"ReferenceWithTwoMarks", Copies(2, Marks({{5, 'X'}, {9, 'B'}})), {}},
    {"ReferenceWithFourMarks",
     Copies(2, Marks({{5, 'X'}, {6, 'X'}, {7, 'X'}, {9, 'B'}})),
     {{5, 6, 7, 9}}},
    {"EmptyLines", {"", "", kA}, {}},
    {"EightMarksKeepTheSevenLowest",
     Copies(
         2,
         Marks(
             {{2, 'X'}, {4, 'X'}, {6, 'X'}, {8, 'X'}, {10, 'X'}, {12, 'X'}, {14, 'B'}, {16, 'X'}})),
     {{2, 4, 6, 8, 10, 12, 14}}},
    // A cell beyond the end of a short line is not drawn.
    {"ShortLaterLine", {kA, kA.substr(0, 17)}, {{1, 2, 3}}},
};

void PrintTo(const SearchCase& c, std::ostream* out) {
    *out << c.name;
}

class CombinationsReportSearch : public ::testing::TestWithParam<SearchCase> {};

TEST_P(CombinationsReportSearch, PrintsOneLinePerPairSharingThreeOrMore) {
    const SearchCase& c = GetParam();
    TestMachine machine;
    Program& program = machine.NewProgram();
    PutLoadedDrawings(program, c.drawings, c.behindMarker);
    RunCombinationsReport(program);
    const std::string bytes = PrintedBytes(machine, program);
    if (c.lines.empty()) {
        EXPECT_EQ(bytes, "") << "nothing at all is printed, not even a heading";
        return;
    }
    const std::vector<std::string> pages = Pages(bytes);
    ASSERT_EQ(pages.size(), 1u);
    std::vector<std::string> expected;
    for (const std::vector<int>& numbers : c.lines) {
        expected.push_back(Zoned(numbers));
    }
    EXPECT_EQ(CombinationLines(pages[0]), expected);
}

INSTANTIATE_TEST_SUITE_P(CombinationsReport, CombinationsReportSearch,
                         ::testing::ValuesIn(kSearchCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Fourteen drawings: ten alike and four alike, so 45 + 6 = 51 lines of seven numbers.
std::vector<Drawing> FiftyOneCombinationDrawings() {
    std::vector<Drawing> drawings(10, {{1, 8, 15, 22, 29, 36}, 43});
    drawings.insert(drawings.end(), 4, {{7, 14, 21, 28, 35, 42}, 49});
    return drawings;
}

std::vector<std::string> Texts(const std::vector<Drawing>& drawings) {
    std::vector<std::string> texts;
    for (const Drawing& drawing : drawings) {
        texts.push_back(DrawingText(drawing.regular, drawing.bonus));
    }
    return texts;
}

TEST(CombinationsReportGolden, ThreeDrawingsSharingThreeNumbers) {
    TestMachine machine;
    Program& program = machine.NewProgram();
    PutLoadedDrawings(program, {kA, DrawingText({1, 2, 3, 20, 21, 22}, 23),
                                DrawingText({1, 2, 3, 30, 31, 32}, 33)});
    RunCombinationsReport(program);
    EXPECT_TRUE(MatchesGolden("report_d_three_lines", PrintedBytes(machine, program)));
}

TEST(CombinationsReportGolden, FiftyFirstLineStartsPageTwo) {
    TestMachine machine;
    Program& program = machine.NewProgram();
    PutLoadedDrawings(program, Texts(FiftyOneCombinationDrawings()));
    RunCombinationsReport(program);
    EXPECT_TRUE(MatchesGolden("report_d_page_two", PrintedBytes(machine, program)));
}

TEST(CombinationsReportPages, FiftyLinesFillOnePage) {
    TestMachine machine;
    Program& program = machine.NewProgram();
    // 10, 3, 2 and 2 alike: 45 + 3 + 1 + 1 lines.
    PutLoadedDrawings(program, Join({Copies(10, DrawingText({1, 8, 15, 22, 29, 36}, 43)),
                                     Copies(3, DrawingText({7, 14, 21, 28, 35, 42}, 49)),
                                     Copies(2, DrawingText({2, 9, 16, 23, 30, 37}, 44)),
                                     Copies(2, DrawingText({3, 10, 17, 24, 31, 38}, 45))}));
    RunCombinationsReport(program);
    const std::vector<std::string> pages = Pages(PrintedBytes(machine, program));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(CombinationLines(pages[0]).size(), 50u);
    EXPECT_EQ(program.state.page.LineCount, 56);
}

TEST(CombinationsReportScreen, RowSixShowsTheLatestCombination) {
    TestMachine machine(Typed("3\r"));
    machine.dir.WriteFile("DRAW.DAT", DataFileBytes({{{1, 2, 3, 10, 11, 12}, 13},
                                                     {{1, 2, 3, 20, 21, 22}, 23},
                                                     {{1, 2, 20, 21, 22, 40}, 41}}));
    Program& program = machine.NewProgram();
    program.state.session.DataFileName = "C:DRAW.DAT";
    RunCombinationsReport(program);
    // What the terminal was last shown: the screen after the last combination.
    const ScreenBuffer& screen = machine.terminal.LastShown();

    // Each number as a console number item, then five blanks.
    const std::string shown = " 1       2       20       21       22      ";
    EXPECT_EQ(CellsAt(screen, 6, 11, 68), shown + std::string(68 - shown.size(), ' '))
        << "the blanks wipe the load's notice";
    EXPECT_EQ(screen.At(6, 12).colour, 15);
    EXPECT_EQ(screen.At(6, 37).colour, 15);
    EXPECT_EQ(CellsAt(screen, 22, 3, 18), "Report in progress");
    EXPECT_EQ(screen.At(22, 3).colour, 31);
    EXPECT_EQ(program.console.CurrentColour(), 7);
}

TEST(CombinationsReportScreen, NoCombinationPrintsNothingAndLeavesRowSix) {
    TestMachine machine(Typed("2\r"));
    machine.dir.WriteFile(
        "DRAW.DAT", DataFileBytes({{{1, 2, 3, 10, 11, 12}, 13}, {{1, 2, 20, 21, 22, 23}, 24}}));
    Program& program = machine.NewProgram();
    program.state.session.DataFileName = "C:DRAW.DAT";
    RunCombinationsReport(program);
    EXPECT_EQ(PrintedBytes(machine, program), "");
    const ScreenBuffer& screen = program.console.Buffer();
    EXPECT_EQ(CellsAt(screen, 6, 11, 68),
              std::string(16, ' ') + "***  REPORT IN PROGRESS  ***" + std::string(24, ' '));
    EXPECT_EQ(screen.At(6, 27).colour, 31);
    EXPECT_EQ(program.console.CurrentColour(), 7);
}

// A line of seven numbers ends in column 98, and no line end follows the last one: the next
// page header must still begin at the left margin with the whole company name.
TEST(CombinationsReportInARun, EveryPageAfterAnOpenLineStartsWithTheWholeCompanyName) {
    TestMachine machine(StartUpKeys() + "4" + Typed("14\r") + "4" + "3" + "9");
    machine.dir.WriteFile("DRAW.DAT", DataFileBytes(FiftyOneCombinationDrawings()));
    machine.Run();

    const std::vector<std::string> pages = Pages(machine.printer.bytes);
    // Report D twice (two pages each), report C (two pages), the exit's reset.
    ASSERT_EQ(pages.size(), 7u);
    for (std::size_t i = 0; i + 1 < pages.size(); ++i) {
        EXPECT_EQ(pages[i].substr(0, pages[i].find('\n')), kCompanyLine) << "page " << i + 1;
    }
    EXPECT_EQ(pages.back(), "\x1b@");
}

}  // namespace
}  // namespace drawmark::testing
