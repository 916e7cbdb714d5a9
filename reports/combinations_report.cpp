#include "reports/combinations_report.h"

#include <array>
#include <cstddef>
#include <string_view>

#include "drawings/drawing_file.h"
#include "reports/page_header.h"
#include "reports/page_limits.h"
#include "screen/screen_helpers.h"

namespace drawmark {

namespace {

// The numbers drawn in the earlier drawing of a pair, ascending; 0 in the entries past them.
using ReferenceNumbers = std::array<float, kMarks>;

// Fills the reference numbers from the reference drawing and returns how many entries were
// filled. A damaged line with more than seven marks keeps its seven lowest numbers.
std::size_t CollectReferenceNumbers(ReferenceNumbers& referenceNumbers, std::string_view line) {
    std::size_t filled = 0;
    for (int number = 1; number <= kNumbers && filled < referenceNumbers.size(); ++number) {
        if (IsDrawn(line, number)) {
            referenceNumbers[filled] = static_cast<float>(number);
            ++filled;
        }
    }
    return filled;
}

// In the later drawing every cell but "-" counts as marked; a cell beyond the end of a
// short line is no cell at all and counts as not drawn.
bool IsMarkedInLater(std::string_view line, int number) {
    const char mark = MarkOf(line, number);
    return mark != '\0' && mark != kEmptyCell;
}

void PrintCombination(Console& console, PrinterChannel& printer, Clock& clock, PageState& page,
                      const ReferenceNumbers& referenceNumbers,
                      const std::array<float, kMarks>& matchFlags, std::size_t filled) {
    PrintPageHeader(printer, clock, page, PageHeading::CombinationsD);
    // The line end closes the line left open by the previous combination or the heading.
    printer.EndLine();
    page.LineCount += 1;
    console.Locate(6, 11);
    console.Blanks(68);
    console.Locate(6, 11);
    console.Colour(kBrightColour);
    for (std::size_t k = 0; k < filled; ++k) {
        if (matchFlags[k] != 0) {
            console.Number(referenceNumbers[k]);
            console.Blanks(5);
            printer.NumberInZone(referenceNumbers[k]);
        }
    }
    // Row 6 is the report's progress display while the printer works.
    console.Refresh();
}

void SearchCombinations(Console& console, PrinterChannel& printer, Clock& clock,
                        const ReportDrawings& drawings, PageState& page) {
    const std::size_t lines = LoadedLineCount(drawings);
    for (std::size_t reference = 0; reference + 1 < lines; ++reference) {
        ReferenceNumbers referenceNumbers{};
        const std::size_t filled =
            CollectReferenceNumbers(referenceNumbers, drawings.LoadedDrawings[reference]);
        for (std::size_t later = reference + 1; later < lines; ++later) {
            const std::string_view line = drawings.LoadedDrawings[later];
            // Which of the reference numbers the later drawing holds too.
            std::array<float, kMarks> matchFlags{};
            for (std::size_t k = 0; k < filled; ++k) {
                if (IsMarkedInLater(line, static_cast<int>(referenceNumbers[k]))) {
                    matchFlags[k] += 1;
                }
            }
            float commonCount = 0;
            for (float flag : matchFlags) {
                if (flag != 0) {
                    commonCount += 1;
                }
            }
            if (commonCount >= 3) {
                PrintCombination(console, printer, clock, page, referenceNumbers, matchFlags,
                                 filled);
            }
        }
    }
}

}  // namespace

void PrintCombinationsReport(Console& console, PrinterChannel& printer, Clock& clock,
                             const ReportDrawings& drawings, PageState& page) {
    console.Locate(kMessageRow, kMessageColumn);
    console.Colour(kBlinkingNoticeColour);
    console.Text("Report in progress");
    console.Colour(kNormalColour);
    console.Refresh();

    page.LineCount = kNewPageLines;

    SearchCombinations(console, printer, clock, drawings, page);
    console.Colour(kNormalColour);
}

}  // namespace drawmark
