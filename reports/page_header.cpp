/*
 * Starts a report page when the current one is full and does nothing otherwise, so a report can
 * ask for a header after each row. The line count, page number and first-page flag live in the
 * PageState that the caller passes in. A new page gets its printer codes first, then the company
 * lines shared by the reports, then the heading picked by the caller. The headings for A, B and D
 * store the lines they used, and those reports count on from there.
 */
#include "reports/page_header.h"

#include <string>

#include "reports/page_limits.h"
#include "runtime/printer_codes.h"

namespace drawmark {

namespace {
constexpr std::string_view kAddress =
    "8150 KESTREL MILL ROAD, SUITE 300, ASHBOURNE FALLS, WI 53999";
static_assert(kAddress.size() == 60, "the date line's columns rely on 60 characters");
}  // namespace

// The extern declaration in the header gives this const external linkage; kAddress stays private
// to the file and lets the length be checked at compile time.
const std::string_view kCompanyAddressLine = kAddress;

namespace {

using namespace printer_codes;

std::string Blanks(std::size_t count) {
    return std::string(count, ' ');
}

void PrintCommonHeading(PrinterChannel& printer, Clock& clock, float pageNumber) {
    printer.Text(std::string(kDoubleWidthOn) + std::string(kBoldOn) + Blanks(3) +
                 "ZORVEX DATA PROCESSING SYSTEMS INC." + std::string(kBoldOff) +
                 std::string(kDoubleWidthOff) + std::string(kLineFeed));
    printer.EndLine();

    // Condensed print has to be on before this line: its fixed parts alone take 10 + 6 + 13 + 60 +
    // 22 + 6 = 117 columns, with the date and page number still to add.
    printer.Text(std::string(kCondensedOn) + Blanks(10) + "DATE  ");
    printer.Text(FormatDate(clock.Today()));
    printer.Text(Blanks(13));
    printer.Text(kCompanyAddressLine);
    printer.Text(Blanks(22) + "PAGE  ");
    printer.Number(pageNumber);
    printer.Text("\n\n");

    printer.Text(kCondensedOff);
    printer.EndLine();
    printer.Text(std::string(kDoubleWidthOn) + std::string(kBoldOn) + Blanks(10) +
                 "* LOTTERY ANALYSIS *" + std::string(kBoldOff) + std::string(kLineFeed));
    printer.Text("\n\n");
    printer.EndLine();
}

// Leaves bold on, so each heading must send kBoldOff itself before its ruler or rows.
void PrintTitle(PrinterChannel& printer, std::string_view title) {
    printer.Text(std::string(kBoldOn) + std::string(title));
}

void PrintHeadingA(PrinterChannel& printer, PageState& page) {
    PrintTitle(printer, "A: VISUAL REPORT OF WINNING NUMBERS");
    printer.Text(std::string(kBoldOff) + std::string(kCondensedOn) + std::string(kLineFeed));
    printer.Text("                  1                   2                   3");
    printer.Text("                   4");
    printer.EndLine();
    // Number n stands in column 2n - 1, because PrintPatternCell prints a cell and a blank for
    // each number: 10 falls in column 19 and 49 in column 97.
    printer.Text("1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9 0");
    printer.Text(" 1 2 3 4 5 6 7 8 9 0 1 2 3 4 5 6 7 8 9");
    printer.EndLine();
    page.LineCount = kHeadingLinesA;
}

void PrintHeadingB(PrinterChannel& printer, PageState& page) {
    PrintTitle(printer, "B: PERFORMANCE OF EACH NUMBER");
    printer.Text(std::string(kBoldOff) + std::string(kCondensedOn) + std::string(kLineFeed));
    printer.Text("NO.         REG.         BONUS         TOTAL          OVERDUE");
    printer.EndLine();
    printer.EndLine();
    page.LineCount = kHeadingLinesB;
}

// Takes no PageState: LineCount stays at the 0 set by PrintPageHeader, and report C raises it
// itself when it wants another page.
void PrintHeadingC(PrinterChannel& printer, bool firstHalf) {
    PrintTitle(printer, "C: PERFORMANCE OF PAIRED NUMBERS");
    printer.Text(kBoldOff);
    printer.EndLine();
    printer.Text(kLineFeed);
    printer.Text(std::string(kCondensedOn) + Blanks(7) + "PAIRED WITH");
    printer.EndLine();
    if (firstHalf) {
        // A row spends 7 columns on its base and 3 on each partner, so the one-digit 1 needs 8
        // blanks before it where 26 needs 7.
        printer.Text(Blanks(8) + "1  2  3  4  5  6  7  8  9 10 11 12 13 14");
        printer.Text(" 15 16 17 18 19 20 21 22 23 24 25");
    } else {
        printer.Text(Blanks(7) + "26 27 28 29 30 31 32 33 34 35 36 37 38");
        printer.Text(" 39 40 41 42 43 44 45 46 47 48 49");
    }
    printer.EndLine();
    printer.Text("  BASE");
    printer.EndLine();
}

void PrintHeadingD(PrinterChannel& printer, PageState& page) {
    PrintTitle(printer, "D: COMBINATIONS OF 3 OR MORE NUMBERS DRAWN MORE THAN ONCE");
    printer.Text(kBoldOff);
    printer.EndLine();
    printer.Text(kLineFeed);
    // The line stays open because PrintCombination begins by ending it; a line end here would add
    // an empty line above the first combination.
    printer.Text(kCondensedOn);
    page.LineCount = kHeadingLinesD;
}

}  // namespace

void PrintPageHeader(PrinterChannel& printer, Clock& clock, PageState& page, PageHeading heading) {
    if (page.LineCount < kPageFull) {
        return;
    }
    // The flag outlasts a single report, so only the first header of the run skips the form feed,
    // which would eject an empty sheet there.
    if (!page.NothingPrinted) {
        printer.Text(kFormFeed);
    } else {
        page.NothingPrinted = false;
    }
    // Must come before the switch, since headings A, B and D overwrite it with their own counts.
    page.LineCount = 0;
    // The headings leave condensed print on for the rows, so the printer is reset before the next
    // company lines are printed.
    printer.Text(kInitialise);
    page.PageNumber += 1;
    PrintCommonHeading(printer, clock, page.PageNumber);
    switch (heading) {
        case PageHeading::PatternA:
            PrintHeadingA(printer, page);
            break;
        case PageHeading::PerformanceB:
            PrintHeadingB(printer, page);
            break;
        case PageHeading::PairsFirstHalf:
        case PageHeading::PairsSecondHalf:
            PrintHeadingC(printer, heading == PageHeading::PairsFirstHalf);
            break;
        case PageHeading::CombinationsD:
            PrintHeadingD(printer, page);
            break;
    }
}

}  // namespace drawmark
