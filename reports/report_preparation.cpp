#include "reports/report_preparation.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include "drawings/drawing_count.h"
#include "drawings/drawing_count_selection.h"
#include "drawings/drawing_file.h"
#include "reports/number_performance_report.h"
#include "reports/number_tables.h"
#include "reports/numbers_drawn_report.h"
#include "reports/page_header.h"
#include "reports/page_limits.h"
#include "runtime/number_text.h"
#include "screen/screen_helpers.h"

namespace drawmark {

namespace {

// LoadedDrawings holds this many drawings and the end marker.
constexpr std::uint64_t kTableDrawings = static_cast<std::uint64_t>(kMostDrawings);

// The lines to pass over: SkipCount, raised when drawings entered after the count was chosen
// would take the load past the table's 200 drawings, so that the newest 200 are covered.
std::uint64_t CappedSkip(std::uint64_t skip, std::uint64_t total) {
    return total > skip + kTableDrawings ? total - kTableDrawings : skip;
}

// The data file open for the load, with the lines to pass over and how many of them lie
// before where the file now stands.
struct LoadStart {
    std::unique_ptr<InputFile> file;
    std::uint64_t skip = 0;
    std::uint64_t passed = 0;
};

// While the last count still describes the file, the load starts at the first line it keeps
// and the file is read once for count and load together. A file changed since is counted
// again on the same open; one that cannot tell is read from its first byte as before.
LoadStart OpenForLoad(FileSystem& files, const std::string& fileName, DrawingCountChoice& choice,
                      bool countJustChosen) {
    const int chosen = RoundToWhole(choice.SkipCount);
    const std::uint64_t skip = chosen > 0 ? static_cast<std::uint64_t>(chosen) : 0;
    NewestItemStarts& starts = choice.NewestDrawingStarts;

    LoadStart load;
    load.file = files.OpenForReading(fileName);
    load.skip = skip;
    bool recounted = false;
    bool trusted = false;
    if (starts.Describes(*load.file)) {
        load.skip = CappedSkip(skip, starts.total);  // right after the count: SkipCount itself
        trusted = true;
    } else if (load.file->Stamp()) {
        starts = CountItems(*load.file, 64 * 1024, CountRules{.refuseForeignBytes = true});
        recounted = true;
        // A file that changed while it was counted just now has no starts to trust.
        trusted = starts.stamp.has_value();
        load.skip = CappedSkip(skip, starts.total);
    } else if (!countJustChosen) {
        load.skip = CappedSkip(
            skip, CountDrawings(files, fileName, CountRules{.refuseForeignBytes = true}));
    }

    const std::uint64_t first = std::min(load.skip, starts.total);
    if (trusted && starts.Holds(first) && load.file->SeekTo(starts.StartOf(first))) {
        load.passed = first;
    } else if (recounted && !load.file->SeekTo(0)) {
        load.file->Close();
        load.file = files.OpenForReading(fileName);
    }
    return load;
}

// Where report A goes while the drawings load; none when the load prints nothing.
struct PatternRows {
    PrinterChannel& printer;
    Clock& clock;
};

// Counts the marks of drawing d, the one just stored, and, when printing, prints its report A
// row.
void LoadDrawing(NumberTables& tables, PageState& page, const std::string& line,
                 PatternRows* rows) {
    const float d = tables.DrawingCount;
    // Only this line's own numbers; a line with more than seven marks keeps its first seven.
    std::array<float, kMarks> drawnNumbers{};
    std::size_t marks = 0;
    for (int k = 1; k <= kNumbers; ++k) {
        const char cell = MarkOf(line, k);
        if (rows != nullptr) {
            PrintPatternCell(rows->printer, cell);
        }
        const auto number = static_cast<std::size_t>(k);
        if (cell == kRegularCell) {
            tables.RegularCount[number] += 1;
        } else if (cell == kBonusCell) {
            tables.BonusCount[number] += 1;
        } else {
            continue;
        }
        tables.LastSeen[number] = d;
        // The mean interval between appearances, counted from the start of the load.
        const float appearances = tables.RegularCount[number] + tables.BonusCount[number];
        tables.IntervalEstimate[number] = tables.LastSeen[number] / appearances;
        if (marks < drawnNumbers.size()) {
            drawnNumbers[marks] = static_cast<float>(k);
        }
        ++marks;
    }
    if (rows != nullptr) {
        FinishPatternRow(rows->printer, rows->clock, drawnNumbers, page);
    }
}

// The load itself, counting into fresh tables; prints report A when given its rows.
bool LoadReportDrawings(Console& console, FileSystem& files, const Session& session,
                        ReportDrawings& drawings, PageState& page, PatternRows* rows,
                        NumberTables& tables) {
    DrawingCountChoice& choice = drawings.countChoice;
    const bool countJustChosen = !choice.CountChosen;
    if (!SelectDrawingCount(console, files, session, choice)) {
        return false;
    }
    drawings.DrawingsLoaded = true;

    console.Locate(6, 27);
    console.Colour(kBlinkingNoticeColour);
    console.Text("***  REPORT IN PROGRESS  ***");
    console.Colour(kNormalColour);
    console.Refresh();

    page.LineCount = kPageFull;
    LoadStart load = OpenForLoad(files, session.DataFileName, choice, countJustChosen);
    const std::uint64_t skip = load.skip;

    DrawingReader reader(std::move(load.file));
    std::uint64_t linesSkipped = load.passed;
    if (rows != nullptr) {
        PrintPageHeader(rows->printer, rows->clock, page, PageHeading::PatternA);
    }
    tables = NumberTables{};

    std::size_t index = 0;
    while (!reader.AtEnd()) {
        if (linesSkipped != skip) {
            reader.ReadItem();
            ++linesSkipped;
            continue;
        }
        if (index == kTableDrawings) {
            // Only when the file grew between the count and this pass: the table is full.
            break;
        }
        std::string& line = drawings.LoadedDrawings[index];
        line = reader.ReadItem();
        ++index;
        tables.DrawingCount = static_cast<float>(index);
        LoadDrawing(tables, page, line, rows);
    }

    reader.Close();
    drawings.LoadedDrawings[index].assign(1, 'E');  // the end marker
    return true;
}

}  // namespace

bool PrepareReport(Console& console, PrinterChannel& printer, FileSystem& files, Clock& clock,
                   const Session& session, ReportDrawings& drawings, PageState& page,
                   LoadMode mode) {
    NumberTables tables;
    if (mode == LoadMode::LoadOnly) {
        return LoadReportDrawings(console, files, session, drawings, page, nullptr, tables);
    }
    PatternRows rows{printer, clock};
    if (!LoadReportDrawings(console, files, session, drawings, page, &rows, tables)) {
        return false;
    }
    printer.EndLine();
    PrintNumberPerformanceReport(printer, clock, tables, page);
    return true;
}

bool EnsureDrawingsLoaded(Console& console, FileSystem& files, const Session& session,
                          ReportDrawings& drawings, PageState& page) {
    DrawTitleBanner(console);
    DrawSeparatorBar(console);
    NumberTables unused;
    if (drawings.DrawingsLoaded ||
        LoadReportDrawings(console, files, session, drawings, page, nullptr, unused)) {
        return true;
    }
    console.Colour(kNormalColour);
    return false;
}

}  // namespace drawmark
