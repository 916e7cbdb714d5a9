// Reports C and D in a whole run: the load they make when nothing is loaded yet, the load of
// choice 2 they reuse, and the same report twice on new pages. One table for both reports.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "reports/combinations_report.h"
#include "reports/numbers_drawn_report.h"
#include "reports/paired_numbers_report.h"
#include "support/golden.h"
#include "support/harness.h"
#include "support/screen_checks.h"
#include "support/screen_fixture.h"

namespace drawmark::testing {
namespace {

struct ReportCase {
    const char* name;
    std::string choice;
    std::function<void(Program&)> print;
    // The notice the report writes on row 22 before it works.
    std::string notice;
    // Drawings whose report fills two pages, and the golden of that report alone.
    std::vector<Drawing> drawings;
    const char* golden;
};

// Fourteen drawings: ten alike and four alike, so 45 + 6 = 51 combinations, 50 a page.
std::vector<Drawing> FiftyOneCombinationDrawings() {
    std::vector<Drawing> drawings(10, {{1, 8, 15, 22, 29, 36}, 43});
    drawings.insert(drawings.end(), 4, {{7, 14, 21, 28, 35, 42}, 49});
    return drawings;
}

const ReportCase kReports[] = {
    {"PairedNumbers",
     "3",
     RunPairedNumbersReport,
     "This takes time  -Be patient",
     {{{3, 10, 22, 30, 41, 49}, 17}},
     "report_c_one_drawing"},
    {"Combinations", "4", RunCombinationsReport, "Report in progress",
     FiftyOneCombinationDrawings(), "report_d_page_two"},
};

void PrintTo(const ReportCase& c, std::ostream* out) {
    *out << c.name;
}

// The oldest line of a file, which a count of the newest drawings leaves out. It shares no
// three numbers with the drawings of either report.
const Drawing kLeftOut = {{2, 4, 5, 6, 9, 11}, 12};

KeyList Answer(std::size_t count) {
    return Typed(std::to_string(count)) + keys::kEnter;
}

// The run's printer bytes less the exit's form feed and reset, which must close them.
std::string WithoutTheExit(const std::string& bytes) {
    EXPECT_GT(bytes.size(), 3u);
    EXPECT_EQ(bytes.substr(bytes.size() - 3), "\f\x1b@") << "the exit's form feed and reset";
    return bytes.substr(0, bytes.size() < 3 ? 0 : bytes.size() - 3);
}

// Each page of a stream, with its page number taken out.
std::vector<std::string> PagesWithoutNumbers(const std::string& bytes, int firstNumber) {
    std::vector<std::string> pages = Split(bytes, "\f");
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const std::string number = "PAGE   " + std::to_string(firstNumber + i) + " ";
        const std::size_t at = pages[i].find(number);
        EXPECT_NE(at, std::string::npos) << "page " << i << " numbered " << firstNumber + i;
        if (at != std::string::npos) {
            pages[i].replace(at, number.size(), "PAGE #");
        }
    }
    return pages;
}

// The report alone, over its drawings put straight into memory.
std::string ReportOnItsOwn(const ReportCase& c) {
    TestMachine machine;
    Program& program = machine.NewProgram();
    std::vector<std::string> texts;
    for (const Drawing& drawing : c.drawings) {
        texts.push_back(DrawingText(drawing.regular, drawing.bonus));
    }
    PutLoadedDrawings(program, texts);
    c.print(program);
    return PrintedBytes(machine, program);
}

class ReportInARun : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ReportInARun, FileWithoutDrawingsReturnsWithNothingPrinted) {
    const ReportCase& c = GetParam();
    TestMachine machine(KeyList{" "});
    machine.dir.WriteFile("DRAW.DAT", DataFileBytes({}));
    Program& program = machine.NewProgram();
    program.state.session.DataFileName = "C:DRAW.DAT";
    c.print(program);
    EXPECT_EQ(PrintedBytes(machine, program), "");
    EXPECT_EQ(CellsAt(program.console.Buffer(), 22, 3, 77), std::string(77, ' '))
        << "no notice of the report";
    EXPECT_EQ(program.console.CurrentColour(), 7);
}

TEST_P(ReportInARun, FirstReportOfTheRunAsksTheCountAndPrintsNoReportA) {
    const ReportCase& c = GetParam();
    std::vector<Drawing> file = {kLeftOut};
    file.insert(file.end(), c.drawings.begin(), c.drawings.end());
    TestMachine machine(StartUpKeys() + c.choice + Answer(c.drawings.size()) + "9");
    machine.dir.WriteFile("DRAW.DAT", DataFileBytes(file));
    machine.Run();

    const std::string question = "We have  " + std::to_string(file.size()) + "  drawings";
    EXPECT_FALSE(WaitsShowing(machine.terminal, 22, 3, question).empty());
    // The report over the newest drawings alone, then the exit.
    EXPECT_TRUE(MatchesGolden(c.golden, WithoutTheExit(machine.printer.bytes)));
}

TEST_P(ReportInARun, AfterChoiceTwoUsesThatLoad) {
    const ReportCase& c = GetParam();
    TestMachine machine(Answer(c.drawings.size()));
    machine.dir.WriteFile("DRAW.DAT", DataFileBytes(c.drawings));
    Program& program = machine.NewProgram();
    program.state.session.DataFileName = "C:DRAW.DAT";
    RunNumbersDrawnReport(program);
    const std::string reportsAB = PrintedBytes(machine, program);
    const int opens = machine.files.Calls(FileCall::OpenForReading);

    // A reload would find only a drawing that pairs with nothing the report expects.
    machine.dir.WriteFile("DRAW.DAT", DataFileBytes({kLeftOut}));
    c.print(program);
    EXPECT_EQ(machine.files.Calls(FileCall::OpenForReading), opens) << "the file is not read again";
    // A form feed starts the report's first sheet; its pages number on after reports A and B.
    const std::string report = PrintedBytes(machine, program).substr(reportsAB.size());
    ASSERT_FALSE(report.empty());
    EXPECT_EQ(report[0], '\f');
    const int firstPage = static_cast<int>(Split(reportsAB, "\f").size()) + 1;
    EXPECT_EQ(PagesWithoutNumbers(report.substr(1), firstPage),
              PagesWithoutNumbers(ReportOnItsOwn(c), 1));
}

TEST_P(ReportInARun, TwiceInARowPrintsTheSameOnNewPages) {
    const ReportCase& c = GetParam();
    TestMachine machine(StartUpKeys() + c.choice + Answer(c.drawings.size()) + c.choice + "9");
    machine.dir.WriteFile("DRAW.DAT", DataFileBytes(c.drawings));
    machine.Run();

    const std::string bytes = WithoutTheExit(machine.printer.bytes);
    const std::vector<std::string> pages = Split(bytes, "\f");
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_TRUE(MatchesGolden(c.golden, pages[0] + "\f" + pages[1]));
    const std::vector<std::string> numbered = PagesWithoutNumbers(bytes, 1);
    EXPECT_EQ(numbered[2], numbered[0]);
    EXPECT_EQ(numbered[3], numbered[1]);
}

INSTANTIATE_TEST_SUITE_P(Reports, ReportInARun, ::testing::ValuesIn(kReports),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace drawmark::testing
