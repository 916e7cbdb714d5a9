/*
 * Counts how often each two numbers were drawn together and prints the result as two pages of
 * partners, 1 to 25 and 26 to 49. The counting is finished for the whole table before printing
 * starts, with the screen showing progress after each base number. It works on the drawings
 * already in memory and loads none, so the caller must have them loaded first.
 */
#include "reports/paired_numbers_report.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "drawings/drawing_file.h"
#include "reports/page_header.h"
#include "reports/page_limits.h"
#include "screen/screen_helpers.h"

namespace drawmark {

namespace {

// Cell (b, p) holds in how many loaded drawings numbers b and p were both drawn, cell (b, b)
// how often b was drawn.
using PairTable = std::array<std::array<float, kNumberTableSize>, kNumberTableSize>;

void ShowProgress(Console& console, int base) {
    console.Locate(6, 24);
    // Blanking the old message first keeps its tail from showing behind a shorter one.
    console.Blanks(45);
    console.Locate(6, 24);
    console.Colour(kBrightColour);
    console.Text("Base ");
    console.Number(static_cast<float>(base));
    console.Text(" complete  -");
    console.Number(static_cast<float>(kNumbers - base));
    console.Text(" More to go");
    console.EndLine();
    console.Colour(kNormalColour);
    console.Refresh();
}

// Goes through the drawings once per base and fills both halves of the table: a drawing holding 3
// and 8 adds one to (3, 3) and (3, 8) under base 3, then to (8, 3) and (8, 8) under base 8.
// PrintBlock can then read any row directly, without swapping base and partner.
void CountPairs(Console& console, const ReportDrawings& drawings, PairTable& pairs) {
    const std::size_t lines = LoadedLineCount(drawings);
    for (int base = 1; base <= kNumbers; ++base) {
        // How often each partner was drawn together with this base.
        std::array<float, kNumberTableSize> partnerTally{};
        for (std::size_t d = 0; d < lines; ++d) {
            const std::string_view line = drawings.LoadedDrawings[d];
            if (!IsDrawn(line, base)) {
                continue;
            }
            for (int partner = 1; partner <= kNumbers; ++partner) {
                if (IsDrawn(line, partner)) {
                    partnerTally[partner] += 1;
                }
            }
        }
        for (int partner = 1; partner <= kNumbers; ++partner) {
            pairs[base][partner] = partnerTally[partner];
        }
        ShowProgress(console, base);
    }
}

// One block of the partners up to pairColumnLimit (25 or 49): the page header with its
// ruler, then a row for every base number.
void PrintBlock(PrinterChannel& printer, Clock& clock, PageState& page, const PairTable& pairs,
                int pairColumnLimit) {
    PrintPageHeader(
        printer, clock, page,
        pairColumnLimit == 25 ? PageHeading::PairsFirstHalf : PageHeading::PairsSecondHalf);
    const int last = pairColumnLimit;
    const int first = last == 25 ? 1 : 26;
    // The rows neither add to LineCount nor ask for a header, so a block stays under its single
    // ruler.
    for (int base = 1; base <= kNumbers; ++base) {
        printer.Text("  ");
        printer.Formatted("##", static_cast<float>(base));
        printer.Text("   ");
        for (int partner = first; partner <= last; ++partner) {
            const float count = pairs[base][partner];
            if (count <= 0) {
                // Two characters wide like the "##" field, which keeps later partners in their
                // columns.
                printer.Text(" -");
            } else {
                printer.Formatted("##", count);
            }
            printer.Text(" ");
        }
        printer.EndLine();
    }
}

}  // namespace

void PrintPairedNumbersReport(Console& console, PrinterChannel& printer, Clock& clock,
                              const ReportDrawings& drawings, PageState& page) {
    console.Locate(kMessageRow, kMessageColumn);
    console.Colour(kBrightColour);
    console.Text("This takes time  -Be patient");
    console.EndLine();
    console.Colour(kNormalColour);
    console.Refresh();

    // Zeroed afresh on each call, so running the report again does not add to earlier counts.
    PairTable pairs{};
    CountPairs(console, drawings, pairs);

    page.LineCount = kNewPageLines;
    for (const int pairColumnLimit : {25, 49}) {
        PrintBlock(printer, clock, page, pairs, pairColumnLimit);
        // The header for C leaves the count at 0, so without this the second block would get no
        // page of its own; after the last block it leaves the page marked as full.
        page.LineCount = kNewPageLines;
    }
    console.Colour(kNormalColour);
}

}  // namespace drawmark
