#include "history/history_import.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <utility>

#include "drawings/drawing_check.h"
#include "drawings/lottery_shape.h"
#include "history/csv_reader.h"
#include "history/history_text.h"
#include "history/line_faults.h"

namespace drawmark {

namespace {

// A row as read; its order key is read with the whole column.
struct Row {
    std::size_t line = 0;
    std::string order;
    bool numbersValid = false;
    PatternCells cells{};
    std::optional<CalendarDate> date;      // when the history orders by date
    std::optional<std::uint64_t> drawing;  // when it orders by drawing number
};

// A whole number of at most nine digits; blanks around it do not count.
std::optional<std::uint64_t> WholeNumber(std::string_view text) {
    return DigitsValue(Trimmed(text), 9);
}

// Whether any of the number or bonus columns the row has holds a whole number.
bool HoldsANumber(const CsvRecord& record, const ColumnLayout& layout) {
    auto number = [&](std::size_t column) {
        return column < record.fields.size() && WholeNumber(record.fields[column]);
    };
    return std::any_of(layout.numbers.begin(), layout.numbers.end(), number) ||
           number(layout.bonus);
}

// The faults of the rows, put into the history once all are found.
class HistoryBuilder {
  public:
    HistoryBuilder(std::string_view displayName, History& history)
        : name_(displayName), history_(history) {}

    void Add(std::size_t line, std::string text) { faults_.Add(line, std::move(text)); }

    void Finish() {
        history_.faultCount = faults_.Count();
        history_.faults = faults_.Lines(name_);
        if (!faults_.Empty()) {
            history_.drawings.clear();
        }
    }

  private:
    std::string name_;
    History& history_;
    LineFaults faults_;
};

// The numbers of one row, checked by the one rule for a drawing.
void ReadNumbers(const CsvRecord& record, const ColumnLayout& layout, Row& row,
                 HistoryBuilder& faults) {
    DrawingNumbers numbers{};
    bool whole = true;
    for (std::size_t i = 0; i < kMarks; ++i) {
        const std::string& field =
            record.fields[i < kRegularMarks ? layout.numbers[i] : layout.bonus];
        const std::optional<std::uint64_t> value = WholeNumber(field);
        if (!value) {
            const std::string what =
                i < kRegularMarks ? "number " + std::to_string(i + 1) : "the bonus";
            faults.Add(record.line, Trimmed(field).empty()
                                        ? what + " is missing"
                                        : QuotedField(Trimmed(field)) + " is not a whole number");
            whole = false;
            continue;
        }
        numbers[i] = static_cast<int>(std::min<std::uint64_t>(*value, 999999999));
    }
    if (!whole) {
        return;
    }
    DrawingCheck check = CheckDrawing(numbers);
    for (std::string& fault : check.faults) {
        faults.Add(record.line, std::move(fault));
    }
    row.numbersValid = check.Valid();
    row.cells = check.cells;
}

}  // namespace

std::string HistoryDrawing::OrderText(bool byDate) const {
    return byDate ? date.IsoText() : "drawing " + std::to_string(drawing);
}

namespace {

// One record as a row of the layout, or none when it cannot be one (its fault is added).
std::optional<Row> RowOf(const CsvRecord& record, const ColumnLayout& layout,
                         HistoryBuilder& faults) {
    if (record.fields.size() < layout.Width()) {
        faults.Add(record.line, "the row has " + std::to_string(record.fields.size()) +
                                    (record.fields.size() == 1 ? " field" : " fields") +
                                    ", the columns need " + std::to_string(layout.Width()));
        return std::nullopt;
    }
    if (!record.closed) {
        // What an interrupted download looks like: its last number may be cut.
        faults.Add(record.line,
                   "the last row has no line end, as in a file cut short (if the file is whole, "
                   "end it with a line end)");
        return std::nullopt;
    }
    Row row;
    row.line = record.line;
    row.order = std::string(Trimmed(record.fields[layout.order]));
    ReadNumbers(record, layout, row, faults);
    return row;
}

// Every row of the file after its header, with its numbers checked. The layout is the one
// given or, without one, the header's. A fault of the CSV text itself ends the reading and
// leaves no rows.
std::vector<Row> ReadRows(FileSystem& files, std::string_view csvName, std::string_view displayName,
                          std::optional<ColumnLayout>& layout, HistoryBuilder& faults) {
    std::vector<Row> rows;
    try {
        CsvReader reader(files, csvName);
        CsvRecord record;
        bool header = true;
        while (reader.Next(record)) {
            if (IsBlank(record)) {
                continue;
            }
            if (header) {
                header = false;
                if (!layout) {
                    std::string fault;
                    layout = RecogniseColumns(record.fields, fault);
                    if (!layout) {
                        faults.Add(record.line, fault);
                        break;
                    }
                    continue;
                }
                // Columns given by hand: the first row is a header only when no number
                // column holds a number; a faulty row must not pass for one.
                if (!HoldsANumber(record, *layout)) {
                    continue;
                }
            }
            if (std::optional<Row> row = RowOf(record, *layout, faults)) {
                rows.push_back(std::move(*row));
            }
        }
        reader.Close();
        if (header) {
            faults.Add(0, "the file is empty");
        }
    } catch (const CsvError& error) {
        faults.Add(error.Line(), error.what());
        rows.clear();
    } catch (const RunTimeError& error) {
        throw NamedFileError(std::string(displayName), error);
    }
    return rows;
}

// The order of every row: a date, read with its whole column, or a drawing number.
void ReadOrderKeys(std::vector<Row>& rows, bool byDate, DayMonthOrder dayMonth,
                   HistoryBuilder& faults) {
    if (!byDate) {
        for (Row& row : rows) {
            row.drawing = WholeNumber(row.order);
            if (!row.drawing) {
                faults.Add(row.line, row.order.empty()
                                         ? std::string("the drawing number is missing")
                                         : QuotedField(row.order) + " is not a drawing number");
            }
        }
        return;
    }
    std::vector<std::string_view> texts;
    texts.reserve(rows.size());
    for (const Row& row : rows) {
        texts.push_back(row.order);
    }
    DateColumn column = ReadDateColumn(texts, dayMonth);
    if (!column.columnFault.empty()) {
        faults.Add(0, column.columnFault);
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].date = column.days[i];
        if (!column.faults[i].empty()) {
            faults.Add(rows[i].line, column.faults[i]);
        }
    }
}

// The rows with an order key, oldest first, into the history; rows of the same order stay
// as the file has them, so the second one is named as the fault.
void PutInOrder(const std::vector<Row>& rows, History& history, HistoryBuilder& faults) {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].date || rows[i].drawing) {
            order.push_back(i);
        }
    }
    auto before = [&](std::size_t a, std::size_t b) {
        return history.byDate ? *rows[a].date < *rows[b].date : *rows[a].drawing < *rows[b].drawing;
    };
    std::stable_sort(order.begin(), order.end(), before);
    for (std::size_t k = 0; k < order.size(); ++k) {
        const Row& row = rows[order[k]];
        if (k > 0 && !before(order[k - 1], order[k])) {
            const std::size_t first = std::min(order[k - 1], order[k]);
            const std::size_t later = std::max(order[k - 1], order[k]);
            const std::string what = history.byDate ? "the date " + row.date->IsoText()
                                                    : "drawing " + std::to_string(*row.drawing);
            faults.Add(rows[later].line,
                       what + " is also on line " + std::to_string(rows[first].line));
            continue;
        }
        if (row.numbersValid) {
            HistoryDrawing drawing;
            drawing.line = row.line;
            drawing.date = row.date.value_or(CalendarDate{});
            drawing.drawing = row.drawing.value_or(0);
            drawing.cells = row.cells;
            history.drawings.push_back(drawing);
        }
    }
}

}  // namespace

History ReadHistory(FileSystem& files, std::string_view csvName, std::string_view displayName,
                    const HistoryOptions& options) {
    History history;
    HistoryBuilder faults(displayName, history);
    std::optional<ColumnLayout> layout = options.columns;
    std::vector<Row> rows = ReadRows(files, csvName, displayName, layout, faults);
    history.byDate = !layout || layout->orderIsDate;
    ReadOrderKeys(rows, history.byDate, options.dayMonth, faults);
    PutInOrder(rows, history, faults);
    faults.Finish();
    if (history.faultCount == 0 && history.drawings.empty()) {
        history.faultCount = 1;
        history.faults.push_back(std::string(displayName) + ": no drawings after the header");
    }
    return history;
}

namespace {

struct DataFileTail {
    std::uint64_t count = 0;
    std::deque<std::string> newest;  // the texts of the newest drawings, oldest first
    bool holdsHistoryEnd = false;    // the history's newest drawings are in it, in a row
    // How long the file was when it was read (0 when missing), where the file can tell.
    std::optional<std::uint64_t> size = 0;
};

// Reads the whole data file for its newest drawings (keep of them), and tells whether the
// texts of historyEnd (at most keep) stand in it one after another.
DataFileTail ReadNewestDrawings(FileSystem& files, std::string_view name, std::size_t keep,
                                const std::vector<std::string>& historyEnd) {
    DataFileTail tail;
    std::unique_ptr<DrawingReader> reader;
    try {
        std::unique_ptr<InputFile> file = files.OpenForReading(name);
        const std::optional<FileStamp> stamp = file->Stamp();
        tail.size = stamp ? std::optional<std::uint64_t>(stamp->size) : std::nullopt;
        reader = std::make_unique<DrawingReader>(std::move(file));
    } catch (const RunTimeError& error) {
        if (error.Number() == static_cast<int>(ErrorNumber::FileNotFound)) {
            return tail;  // created by the append
        }
        throw;
    }
    // Blanks after the last drawing are no drawing; the append writes after them.
    while (!reader->AtDataEnd()) {
        tail.newest.push_back(reader->ReadItem());
        if (tail.newest.size() > keep) {
            tail.newest.pop_front();
        }
        ++tail.count;
        if (!tail.holdsHistoryEnd && !historyEnd.empty() &&
            tail.newest.size() >= historyEnd.size()) {
            tail.holdsHistoryEnd = std::equal(historyEnd.begin(), historyEnd.end(),
                                              tail.newest.end() - historyEnd.size());
        }
    }
    reader->Close();
    return tail;
}

// Where the runs of the history that equal the data file's newest drawings end, the newest
// first, at most two: only one tells where the data file stands.
std::vector<std::size_t> RunEnds(const std::vector<HistoryDrawing>& drawings,
                                 const std::deque<std::string>& newest) {
    std::vector<std::size_t> ends;
    const std::size_t run = newest.size();
    if (run == 0) {
        return ends;
    }
    for (std::size_t start = drawings.size() >= run ? drawings.size() - run + 1 : 0;
         start-- > 0 && ends.size() < 2;) {
        bool same = true;
        for (std::size_t k = 0; k < run && same; ++k) {
            same = DrawingTextOf(drawings[start + k].cells) == newest[k];
        }
        if (same) {
            ends.push_back(start + run);
        }
    }
    return ends;
}

// Whether a data file's item is a drawing line: a mark on each of the 49 numbers.
bool IsDrawingText(std::string_view text) {
    for (int number = 1; number <= kNumbers; ++number) {
        const char mark = MarkOf(text, number);
        if (mark != kRegularCell && mark != kBonusCell && mark != kEmptyCell) {
            return false;
        }
    }
    return true;
}

}  // namespace

ImportResult ImportHistory(FileSystem& files, std::string_view csvName,
                           std::string_view dataFileName, const ImportOptions& options) {
    ImportResult result;
    result.history = ReadHistory(files, csvName, csvName, options.history);
    const History& history = result.history;
    if (history.faultCount > 0) {
        return result;
    }
    const std::vector<HistoryDrawing>& drawings = history.drawings;

    std::size_t from = 0;  // the first drawing of the history to append
    DataFileTail tail;
    try {
        std::vector<std::string> historyEnd;
        for (std::size_t i = drawings.size() - std::min(kMatchRun, drawings.size());
             i < drawings.size(); ++i) {
            historyEnd.push_back(DrawingTextOf(drawings[i].cells));
        }
        tail = ReadNewestDrawings(files, dataFileName, kMatchRun, historyEnd);
        result.fileDrawings = tail.count;
        result.matchRun = tail.newest.size();
        if (!tail.newest.empty() &&
            std::none_of(tail.newest.begin(), tail.newest.end(), IsDrawingText)) {
            // Some other file, a CSV perhaps: drawings must not be written into it.
            result.outcome = ImportOutcome::NotADataFile;
            return result;
        }
        const std::vector<std::size_t> ends = RunEnds(drawings, tail.newest);
        if (options.appendAll) {
            // Appended whatever it holds, but what it held is told.
            result.alreadyHeld = ends.size() == 1       ? ends.front()
                                 : tail.holdsHistoryEnd ? drawings.size()
                                                        : 0;
        } else if (!tail.newest.empty()) {
            if (ends.empty()) {
                result.outcome =
                    tail.holdsHistoryEnd ? ImportOutcome::AlreadyHeld : ImportOutcome::NotFound;
                return result;
            }
            if (ends.size() > 1) {
                result.outcome = ImportOutcome::Ambiguous;
                return result;
            }
            from = ends.front();
        }
    } catch (const RunTimeError& error) {
        throw NamedFileError(std::string(dataFileName), error);
    }

    result.added = drawings.size() - from;
    if (result.added == 0) {
        result.outcome = ImportOutcome::AlreadyCurrent;
        return result;
    }
    result.first = drawings[from].OrderText(history.byDate);
    result.last = drawings.back().OrderText(history.byDate);
    if (result.alreadyHeld > 0) {
        result.heldLast = drawings[result.alreadyHeld - 1].OrderText(history.byDate);
    }
    result.outcome = ImportOutcome::Appended;
    if (options.dryRun) {
        return result;
    }
    std::vector<PatternCells> lines;
    lines.reserve(result.added);
    for (std::size_t i = from; i < drawings.size(); ++i) {
        lines.push_back(drawings[i].cells);
    }
    try {
        // Appended only if nothing was added since the match was made.
        if (!AppendDrawingLines(files, dataFileName, lines, tail.size)) {
            result.outcome = ImportOutcome::Changed;
        }
    } catch (const RunTimeError& error) {
        throw NamedFileError(std::string(dataFileName), error);
    }
    return result;
}

}  // namespace drawmark
