#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "drawings/drawing_file.h"
#include "history/history_columns.h"
#include "history/history_dates.h"
#include "history/line_faults.h"
#include "runtime/file_system.h"
#include "runtime/run_time_error.h"

namespace drawmark {

// A file error of import or export, with the name of the file it struck.
class NamedFileError : public RunTimeError {
  public:
    NamedFileError(std::string name, const RunTimeError& error)
        : RunTimeError(error), name_(std::move(name)) {}
    const std::string& FileName() const { return name_; }

  private:
    std::string name_;
};

struct HistoryOptions {
    std::optional<ColumnLayout> columns;  // none: the header names them
    DayMonthOrder dayMonth = DayMonthOrder::Undecided;
};

// One row of a history that passed every check.
struct HistoryDrawing {
    std::size_t line = 0;
    CalendarDate date;          // when the history orders by date
    std::uint64_t drawing = 0;  // when it orders by drawing number
    PatternCells cells{};

    // 2025-11-05, or drawing 17
    std::string OrderText(bool byDate) const;
};

struct History {
    bool byDate = true;
    std::vector<HistoryDrawing> drawings;  // oldest first; complete only without faults
    // Every fault as NAME:LINE: what is wrong (NAME: for faults of no one line), in line
    // order; at most kStoredFaults of them are kept, faultCount counts them all.
    std::vector<std::string> faults;
    std::size_t faultCount = 0;

    static constexpr std::size_t kStoredFaults = LineFaults::kStoredFaults;
};

// Reads and checks every row of a history (a CSV file with a header row), then puts the
// drawings in order of date (or drawing number). Faults are named after displayName.
History ReadHistory(FileSystem& files, std::string_view csvName, std::string_view displayName,
                    const HistoryOptions& options);

struct ImportOptions {
    HistoryOptions history;
    bool appendAll = false;  // the whole history, whatever the data file holds
    bool dryRun = false;     // check and tell, write nothing
};

enum class ImportOutcome {
    Faulty,          // the history has faults: nothing written
    NotFound,        // the data file's newest drawings are not a run in the history
    AlreadyCurrent,  // nothing to add
    Appended,        // added (or, on a dry run, would be)
    Changed,         // the data file grew while the history was matched: nothing written
    NotADataFile,    // its newest lines hold no drawing: nothing written, even for all
    Ambiguous,       // its newest drawings are found more than once in the history
    AlreadyHeld,     // the history is older: its newest drawings are in the data file
};

struct ImportResult {
    ImportOutcome outcome = ImportOutcome::Faulty;
    History history;
    std::uint64_t fileDrawings = 0;  // in the data file before
    std::size_t matchRun = 0;        // how many of its newest drawings were looked for
    std::size_t added = 0;
    std::string first;  // order texts of the first and last drawing added
    std::string last;
    // With appendAll: how many of the first drawings added the data file held already (its
    // newest drawings are found up to there in the history), and the last of them.
    std::size_t alreadyHeld = 0;
    std::string heldLast;
};

// How many of the data file's newest drawings must be found one after another in the
// history to know where it stands.
inline constexpr std::size_t kMatchRun = 8;

// Checks the whole history, then appends to the data file (created when missing) the
// drawings it does not hold yet, all in one append. File errors come as NamedFileError.
ImportResult ImportHistory(FileSystem& files, std::string_view csvName,
                           std::string_view dataFileName, const ImportOptions& options);

}  // namespace drawmark
