/*
 * Checks the heading that RunPageHeader prints at the top of a report page, byte for byte, and the
 * page state it leaves behind. The expected text is the common heading followed by the report's
 * own part, compared in an escaped form that makes control bytes readable. LineCount decides
 * whether a page is started: the tests set it above 55 to force a heading and to 55 to show that
 * none comes. The last test measures the raw date line by column.
 */
#include "reports/page_header.h"

#include <gtest/gtest.h>

#include <string>

#include "support/golden.h"
#include "support/harness.h"

namespace drawmark {
namespace {

using testing::EscapePrinterBytes;
using testing::RunPageHeader;
using testing::TestMachine;

// The common heading of every page, as escaped printer bytes, for the fixed date 12-22-2026;
// page is the page number as printed, with its sign blank.
std::string CommonHeading(const std::string& page) {
    return "<ESC>@<SO><ESC>E   ZORVEX DATA PROCESSING SYSTEMS INC.<ESC>F<DC4><LF>\n"
           "<CR><LF>\n"
           "<SI>          DATE  12-22-2026             "
           "8150 KESTREL MILL ROAD, SUITE 300, ASHBOURNE FALLS, WI 53999"
           "                      PAGE  " +
           page +
           " <LF>\n"
           "<LF>\n"
           "<DC2><CR><LF>\n"
           "<SO><ESC>E          * LOTTERY ANALYSIS *<ESC>F<LF>\n"
           "<LF>\n"
           "<LF>\n"
           "<CR><LF>\n";
}

// Each number has two columns and shows only its last digit; the line above puts the tens digit
// over each 0.
const std::string kHeadingA =
    "<ESC>EA: VISUAL REPORT OF WINNING NUMBERS<ESC>F<SI><LF>\n"
    "                  1                   2                   3                   4<CR><LF>\n"
    "1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 "
    "6 7 8 9<CR><LF>\n";
const std::string kHeadingB =
    "<ESC>EB: PERFORMANCE OF EACH NUMBER<ESC>F<SI><LF>\n"
    "NO.         REG.         BONUS         TOTAL          OVERDUE<CR><LF>\n"
    "<CR><LF>\n";
// The pairs table is split by partner number, 1 to 25 here and 26 to 49 in the second half; the
// two headings differ only in that line.
const std::string kHeadingCFirstHalf =
    "<ESC>EC: PERFORMANCE OF PAIRED NUMBERS<ESC>F<CR><LF>\n"
    "<SI>       PAIRED WITH<CR><LF>\n"
    "        1  2  3  4  5  6  7  8  9 10 11 12 13 14 15 16 17 18 19 20 21 22 23 24 25<CR><LF>\n"
    "  BASE<CR><LF>\n";
const std::string kHeadingCSecondHalf =
    "<ESC>EC: PERFORMANCE OF PAIRED NUMBERS<ESC>F<CR><LF>\n"
    "<SI>       PAIRED WITH<CR><LF>\n"
    "       26 27 28 29 30 31 32 33 34 35 36 37 38 39 40 41 42 43 44 45 46 47 48 49<CR><LF>\n"
    "  BASE<CR><LF>\n";
// Ends right after the SI with no line end, so whatever is printed next starts on this line.
const std::string kHeadingD =
    "<ESC>ED: COMBINATIONS OF 3 OR MORE NUMBERS DRAWN MORE THAN ONCE<ESC>F<CR><LF>\n"
    "<SI>";

class PageHeader : public ::testing::Test {
  protected:
    PageHeader() : program(machine.NewProgram()) {}

    // Forces a new page for the report and returns the escaped bytes it printed.
    std::string Header(PageHeading heading) {
        // Only the bytes are cleared; the page state lives on in the program, so a second call
        // prints the next page number and a form feed.
        machine.printer.bytes.clear();
        program.state.page.LineCount = 56;
        RunPageHeader(program, heading);
        // Output may still be held by the program's printer, so it is flushed before the machine's
        // bytes are read.
        program.printer.Flush();
        return EscapePrinterBytes(machine.printer.bytes);
    }

    TestMachine machine;
    // Must stay declared after machine: members are initialised in order of declaration, and this
    // one is bound to a program that machine makes.
    Program& program;
};

TEST_F(PageHeader, PrintsEachReportsHeadingOnTheFirstPageOfTheRun) {
    struct Case {
        const char* name;
        PageHeading heading;
        std::string bytes;
        float lineCount;
    };
    // The last value is the LineCount after the heading, from which the rows count on. Report A
    // starts at 9, so 47 more reach 56, where the next page begins.
    const Case cases[] = {{"A", PageHeading::PatternA, kHeadingA, 9},
                          {"B", PageHeading::PerformanceB, kHeadingB, 8},
                          {"C first half", PageHeading::PairsFirstHalf, kHeadingCFirstHalf, 0},
                          {"C second half", PageHeading::PairsSecondHalf, kHeadingCSecondHalf, 0},
                          {"D", PageHeading::CombinationsD, kHeadingD, 6}};
    for (const Case& c : cases) {
        // The first page of a run has number 1 and no form feed, so each case needs a machine and
        // program that have printed nothing yet.
        TestMachine fresh;
        Program& first = fresh.NewProgram();
        first.state.page.LineCount = 60;
        RunPageHeader(first, c.heading);
        first.printer.Flush();
        EXPECT_EQ(EscapePrinterBytes(fresh.printer.bytes), CommonHeading(" 1") + c.bytes) << c.name;
        EXPECT_EQ(first.state.page.LineCount, c.lineCount) << c.name;
        EXPECT_EQ(first.state.page.PageNumber, 1) << c.name;
        EXPECT_FALSE(first.state.page.NothingPrinted) << c.name;
    }
}

TEST_F(PageHeader, LineCount55PrintsNothingAndChangesNothing) {
    program.state.page.LineCount = 55;
    RunPageHeader(program, PageHeading::PatternA);
    // Without the flush, a heading wrongly printed could stay buffered and the empty output would
    // prove nothing.
    program.printer.Flush();
    EXPECT_EQ(machine.printer.bytes, "");
    EXPECT_EQ(program.state.page.LineCount, 55);
    EXPECT_EQ(program.state.page.PageNumber, 0);
    EXPECT_TRUE(program.state.page.NothingPrinted);
}

TEST_F(PageHeader, LaterPagesBeginWithAFormFeedAndNumberOn) {
    EXPECT_EQ(Header(PageHeading::PatternA), CommonHeading(" 1") + kHeadingA);
    EXPECT_EQ(Header(PageHeading::PatternA), "<FF>" + CommonHeading(" 2") + kHeadingA);
    // The next report goes on with the page numbers of the one before.
    EXPECT_EQ(Header(PageHeading::PerformanceB), "<FF>" + CommonHeading(" 3") + kHeadingB);
    EXPECT_EQ(program.state.page.PageNumber, 3);
}

// The date line in condensed columns, from column 1, without its SI and line feeds.
std::string DateLine(const std::string& bytes) {
    // Takes raw bytes, not escaped ones. The first SI belongs to the date line, since the common
    // heading comes before the report's own part, which has an SI too.
    const std::size_t start = bytes.find('\x0f') + 1;
    return bytes.substr(start, bytes.find('\n', start) - start);
}

TEST_F(PageHeader, DateLineKeepsItsColumnsUpToPage999) {
    struct Case {
        float page;
        std::string number;
    };
    const Case cases[] = {{1, " 1 "}, {10, " 10 "}, {999, " 999 "}};
    for (const Case& c : cases) {
        machine.printer.bytes.clear();
        // The heading adds 1 before it prints, so the state is set to one page less than the
        // number wanted.
        program.state.page.PageNumber = c.page - 1;
        program.state.page.LineCount = 56;
        RunPageHeader(program, PageHeading::PerformanceB);
        program.printer.Flush();
        const std::string line = DateLine(machine.printer.bytes);
        EXPECT_EQ(line.substr(10, 6), "DATE  ");
        EXPECT_EQ(line.substr(16, 10), "12-22-2026");
        EXPECT_EQ(line.substr(39, 60), kCompanyAddressLine);
        EXPECT_EQ(line.substr(121, 6), "PAGE  ");
        // The number runs from column 128; even page 999 ends within the 132 columns, so no
        // automatic line end splits the line.
        EXPECT_EQ(line.substr(127), c.number);
        // Page 999 just fits: 127 columns before the number, then a blank for the sign, three
        // digits and a closing blank make 132.
        EXPECT_LE(line.size(), 132u);
    }
}

}  // namespace
}  // namespace drawmark
