// Menu choice 2: the load of the newest drawings, report A's rows and pages, and report B.
#include "reports/numbers_drawn_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawings/drawing_file.h"
#include "reports/report_preparation.h"
#include "support/golden.h"
#include "support/harness.h"

namespace drawmark::testing {
namespace {

// Nine drawings whose report B figures are worked out by hand in ReportBFigures below.
const std::vector<Drawing> kNine = {
    {{1, 4, 10, 11, 12, 13}, 14},  {{5, 6, 10, 11, 12, 13}, 14}, {{4, 6, 10, 11, 12, 13}, 14},
    {{6, 20, 21, 22, 23, 24}, 7},  {{5, 6, 20, 21, 22, 23}, 24}, {{6, 30, 31, 32, 33, 34}, 35},
    {{6, 30, 31, 32, 33, 34}, 35}, {{3, 6, 40, 41, 42, 43}, 44}, {{2, 6, 40, 41, 42, 43}, 4},
};

// The printed lines, split at the channel's CR LF. The header's own line feeds stay inside
// these lines, so report A's first row is line 5 and report B's line for number 1 is line 5
// of its part.
constexpr std::size_t kFirstRowLine = 5;
constexpr std::size_t kFirstNumberLine = 5;
std::vector<std::string> Lines(const std::string& bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(bytes.substr(start, end - start));
    }
    lines.push_back(bytes.substr(start));
    return lines;
}

// Report B's line for a number, as the columns of its layout give it.
std::string PerformanceLine(int number, int regular, int bonus, const std::string& overdue) {
    auto zone = [](int value) {
        std::string text = " " + std::to_string(value);
        return text + std::string(14 - text.size(), ' ');
    };
    return zone(number) + zone(regular) + zone(bonus) + zone(regular + bonus) + overdue;
}

// Report A starts with the first page header; report B with the last form feed.
std::string ReportAPart(const std::string& bytes) {
    return bytes.substr(0, bytes.rfind('\f'));
}
std::string ReportBPart(const std::string& bytes) {
    return bytes.substr(bytes.rfind('\f'));
}

class NumbersDrawnReport : public ::testing::Test {
  protected:
    // A program over a data file whose count is already chosen: skip lines passed over.
    Program& Start(const std::vector<Drawing>& drawings, float skip = 0) {
        machine.dir.WriteFile("D.DAT", DataFileBytes(drawings));
        Program& program = machine.NewProgram();
        program.state.session.DataFileName = "C:D.DAT";
        program.state.drawings.countChoice.CountChosen = true;
        program.state.drawings.countChoice.SkipCount = skip;
        return program;
    }
    std::string Printed(Program& program) {
        program.printer.Flush();
        return machine.printer.bytes;
    }

    TestMachine machine;
};

TEST_F(NumbersDrawnReport, OneDrawing) {
    Program& program = Start({{{3, 10, 22, 30, 41, 49}, 17}});
    RunNumbersDrawnReport(program);
    EXPECT_TRUE(MatchesGolden("report_ab_1_drawing", Printed(program)));
    EXPECT_EQ(program.state.page.PageNumber, 2);
}

// A page of report A holds 47 rows: 47 drawings leave page two to report B, the 48th row
// starts it.
TEST_F(NumbersDrawnReport, FortySevenRowsFillAPage) {
    const struct {
        int drawings;
        const char* golden;
    } cases[] = {{47, "report_a_47_drawings"}, {48, "report_a_48_drawings"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        machine.printer.bytes.clear();
        Program& program = Start(SteppedDrawings(c.drawings));
        RunNumbersDrawnReport(program);
        EXPECT_TRUE(MatchesGolden(c.golden, ReportAPart(Printed(program))));
        EXPECT_EQ(program.state.page.PageNumber, 3);
    }
}

TEST_F(NumbersDrawnReport, ReportBFigures) {
    Program& program = Start(kNine);
    RunNumbersDrawnReport(program);
    const std::string bytes = Printed(program);
    EXPECT_TRUE(MatchesGolden("report_ab_9_drawings", bytes));

    // D = 9. OVERDUE = (D - LastSeen) - IntervalEstimate, the estimate being LastSeen divided
    // by the appearances.
    struct Case {
        int number, regular, bonus;
        const char* overdue;
    };
    const Case cases[] = {
        {49, 0, 0, " 9.00 "},  // never drawn: D
        {1, 1, 0, " 7.00 "},   // once, in drawing 1: 9 - 2
        {3, 1, 0, " 7.00-"},   // once, in drawing 8: 9 - 16
        {2, 1, 0, " 9.00-"},   // once, in the newest drawing: -D
        {7, 0, 1, " 1.00 "},   // bonus once, in drawing 4: 9 - 8
        {4, 2, 1, " 3.00-"},   // 1, 3 and bonus in 9: 0 - 9/3
        {5, 2, 0, " 1.50 "},   // 2 and 5: 4 - 5/2
        {6, 8, 0, " 1.13-"},   // 2 to 9: 0 - 9/8 = -1.125, the half away from zero
        {24, 1, 1, " 1.50 "},  // 4 and bonus in 5: 4 - 5/2
        {40, 2, 0, " 4.50-"},  // 8 and 9: 0 - 9/2
        {44, 0, 1, " 7.00-"},  // bonus once, in drawing 8
    };
    const std::vector<std::string> lines = Lines(ReportBPart(bytes));
    ASSERT_EQ(lines.size(), kFirstNumberLine + 49 + 3);
    for (const Case& c : cases) {
        EXPECT_EQ(lines[kFirstNumberLine - 1 + static_cast<std::size_t>(c.number)],
                  PerformanceLine(c.number, c.regular, c.bonus, c.overdue))
            << c.number;
    }
    EXPECT_EQ(lines[kFirstNumberLine + 49], "");
    EXPECT_EQ(lines[kFirstNumberLine + 50], "TOTAL DRAWINGS =  9 ");
}

TEST_F(NumbersDrawnReport, NoDrawingAfterTheSkippedLines) {
    Program& program = Start(SteppedDrawings(3), 3);
    RunNumbersDrawnReport(program);
    EXPECT_EQ(program.state.drawings.LoadedDrawings[0], "E");
    const std::string bytes = Printed(program);
    // Report A is its header alone, then the empty line.
    const std::vector<std::string> reportA = Lines(ReportAPart(bytes));
    ASSERT_EQ(reportA.size(), kFirstRowLine + 2);
    EXPECT_EQ(reportA[kFirstRowLine], "");
    const std::vector<std::string> lines = Lines(ReportBPart(bytes));
    ASSERT_EQ(lines.size(), kFirstNumberLine + 49 + 3);
    for (int number = 1; number <= 49; ++number) {
        EXPECT_EQ(lines[kFirstNumberLine - 1 + static_cast<std::size_t>(number)],
                  PerformanceLine(number, 0, 0, " 0.00 "));
    }
    EXPECT_EQ(lines[kFirstNumberLine + 50], "TOTAL DRAWINGS =  0 ");
}

TEST_F(NumbersDrawnReport, TwoReportsInARunNumberOnAndPrintTheSame) {
    Program& program = Start(kNine);
    RunNumbersDrawnReport(program);
    const std::string first = Printed(program);
    const ProgramState afterFirst = program.state;
    machine.printer.bytes.clear();

    RunNumbersDrawnReport(program);
    const std::string second = Printed(program);
    EXPECT_EQ(program.state.drawings.LoadedDrawings, afterFirst.drawings.LoadedDrawings);
    EXPECT_EQ(program.state.page.PageNumber, 4);

    // The same pages, now on sheets 3 and 4, the first after a form feed: report B's counts
    // start from nothing again.
    std::string expected = "\f" + first;
    for (const char* page : {"PAGE   1 ", "PAGE   2 "}) {
        const std::size_t at = expected.find(page);
        ASSERT_NE(at, std::string::npos);
        expected[at + 7] = page[7] == '1' ? '3' : '4';
    }
    EXPECT_EQ(second, expected);
}

TEST_F(NumbersDrawnReport, ADrawingEnteredAfterTheCountIsIncluded) {
    machine.dir.WriteFile("D.DAT", DataFileBytes(SteppedDrawings(10)));
    machine.terminal.AddKeys(Typed("4\r"));
    Program& program = machine.NewProgram();
    program.state.session.DataFileName = "C:D.DAT";
    ASSERT_TRUE(RunPrepareReport(program));
    EXPECT_EQ(LoadedLineCount(program.state.drawings), 4u);
    // The count selection has just counted the file: one more pass to load it, no other.
    EXPECT_EQ(machine.files.Calls(FileCall::OpenForReading), 2);

    PatternCells cells;
    cells.fill(kEmptyCell);
    for (int number : {11, 12, 13, 14, 15, 16}) {
        cells[static_cast<std::size_t>(number - 1)] = kRegularCell;
    }
    cells[16] = kBonusCell;
    AppendDrawingLine(machine.files, "C:D.DAT", cells);

    ASSERT_TRUE(RunPrepareReport(program));
    EXPECT_EQ(program.state.drawings.LoadedDrawings[4].substr(20, 15), "X X X X X X B -");
    EXPECT_EQ(program.state.drawings.LoadedDrawings[5], "E");
    // 17 was drawn in the fourth loaded drawing and is the new fifth's bonus: 0 - 5/2.
    const std::vector<std::string> lines = Lines(ReportBPart(Printed(program)));
    ASSERT_EQ(lines.size(), kFirstNumberLine + 49 + 3);
    EXPECT_EQ(lines[kFirstNumberLine + 16], PerformanceLine(17, 1, 1, " 2.50-"));
    EXPECT_EQ(lines[kFirstNumberLine + 50], "TOTAL DRAWINGS =  5 ");
    EXPECT_EQ(machine.terminal.KeysLeft(), 0u);
}

TEST_F(NumbersDrawnReport, NeverMoreThanTheNewest200) {
    // 203 lines after the 5 skipped, as if drawings had been entered after the choice.
    Program& program = Start(SteppedDrawings(208), 5);
    RunNumbersDrawnReport(program);
    const std::vector<Drawing> all = SteppedDrawings(208);
    EXPECT_EQ(program.state.drawings.LoadedDrawings[0],
              DrawingLineBytes(all[8].regular, all[8].bonus).substr(1, 97));
    EXPECT_EQ(program.state.drawings.LoadedDrawings[199],
              DrawingLineBytes(all[207].regular, all[207].bonus).substr(1, 97));
    EXPECT_EQ(program.state.drawings.LoadedDrawings[200], "E");

    // Report A prints a row for each loaded drawing and no more; report B counts them.
    const std::string bytes = Printed(program);
    std::size_t rows = 0;
    for (const std::string& line : Lines(ReportAPart(bytes))) {
        rows += line.size() == 121 && line.substr(98, 3) == "   ";
    }
    EXPECT_EQ(rows, 200u);
    EXPECT_EQ(Lines(ReportBPart(bytes))[kFirstNumberLine + 50], "TOTAL DRAWINGS =  200 ");
}

TEST_F(NumbersDrawnReport, DamagedLinesKeepTheirColumnsAndOwnNumbers) {
    // Ten marks in the first twenty cells, and a line of four cells.
    const std::string tenMarks = "- - - - - - - - - X X X X X X X X X B -";
    machine.dir.WriteFile("D.DAT", DrawingLineBytes({1, 2, 3, 4, 5, 6}, 7) + " " + tenMarks +
                                       "\r\n" + " X - x B\r\n" + "\x1a");
    Program& program = machine.NewProgram();
    program.state.session.DataFileName = "C:D.DAT";
    program.state.drawings.countChoice.CountChosen = true;
    RunNumbersDrawnReport(program);

    std::string notDrawn42;
    for (int k = 8; k <= 49; ++k) {
        notDrawn42 += "- ";
    }
    const std::string bytes = Printed(program);
    const std::vector<std::string> lines = Lines(ReportAPart(bytes));
    ASSERT_EQ(lines.size(), kFirstRowLine + 5);
    EXPECT_EQ(lines[kFirstRowLine], "X X X X X X B " + notDrawn42 + "    1- 2- 3- 4- 5- 6- 7");
    // The missing cells stay blank in their columns; of ten marks the first seven are listed.
    EXPECT_EQ(lines[kFirstRowLine + 1],
              tenMarks + " " + std::string(58, ' ') + "   10-11-12-13-14-15-16");
    // Only the line's own numbers are listed; the lower-case x is printed but not counted.
    EXPECT_EQ(lines[kFirstRowLine + 2], "X - x B " + std::string(90, ' ') + "    1- 4");
    // Report B counts the same marks over D = 3.
    struct Case {
        int number, regular, bonus;
        const char* overdue;
    };
    const Case cases[] = {
        {1, 2, 0, " 1.50-"},   // drawings 1 and 3: 0 - 3/2
        {3, 1, 0, " 1.00 "},   // drawing 1; the x of drawing 3 is not counted: 2 - 1
        {4, 1, 1, " 1.50-"},   // drawing 1, and the bonus of drawing 3
        {18, 1, 0, " 1.00-"},  // the last of the ten marks: 1 - 2
        {19, 0, 1, " 1.00-"},
    };
    const std::vector<std::string> reportB = Lines(ReportBPart(bytes));
    ASSERT_EQ(reportB.size(), kFirstNumberLine + 49 + 3);
    for (const Case& c : cases) {
        EXPECT_EQ(reportB[kFirstNumberLine - 1 + static_cast<std::size_t>(c.number)],
                  PerformanceLine(c.number, c.regular, c.bonus, c.overdue))
            << c.number;
    }
}

TEST_F(NumbersDrawnReport, WithPrintingOffTheLoadPrintsNothing) {
    Program& program = Start(kNine);
    ASSERT_TRUE(RunPrepareReport(program, LoadMode::LoadOnly));
    EXPECT_EQ(Printed(program), "");
    EXPECT_EQ(LoadedLineCount(program.state.drawings), 9u);
    EXPECT_TRUE(program.state.drawings.DrawingsLoaded);
    EXPECT_TRUE(program.state.page.NothingPrinted);
}

TEST_F(NumbersDrawnReport, AnEmptyFileLoadsAndPrintsNothing) {
    machine.dir.WriteFile("D.DAT", "\x1a");
    machine.terminal.AddKeys(Typed(" "));
    Program& program = machine.NewProgram();
    program.state.session.DataFileName = "C:D.DAT";
    EXPECT_FALSE(RunPrepareReport(program));
    EXPECT_FALSE(program.state.drawings.DrawingsLoaded);
    EXPECT_EQ(Printed(program), "");
    EXPECT_EQ(program.state.page.PageNumber, 0);
    EXPECT_EQ(machine.files.Calls(FileCall::OpenForReading), 1);
}

}  // namespace
}  // namespace drawmark::testing
