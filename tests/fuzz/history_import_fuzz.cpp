// The import of a downloaded history on any bytes, in a temporary folder. The first input
// byte sets the scene: bits 0-1 what the data file is before (missing, empty, three
// drawings, or bytes that hold no drawing), bit 2 --append-all, bit 3 --dry-run, bits 4-5
// the day and month order, bit 6 columns given by number (date=1,numbers=2-7,bonus=8, or
// with bit 7 drawing=1) instead of named by the header. The rest is the CSV file.
//
// An import that appends nothing leaves the data file's bytes as they were (a missing one
// stays missing). One that appends keeps the old drawings in front and adds whole lines
// only, and what it made comes back byte for byte when exported and imported again into a
// fresh data file.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "drawings/drawing_check.h"
#include "history/history_export.h"
#include "history/history_import.h"
#include "runtime/posix_file_system.h"
#include "runtime/run_time_error.h"

namespace {

using namespace drawmark;

constexpr std::size_t kLineBytes = 102;

void Check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// One folder for the whole run, emptied before every input.
const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "drawmark-import-fuzz-XXXXXX").string();
        Check(mkdtemp(pattern.data()) != nullptr);
        return std::filesystem::path(pattern);
    }();
    return folder;
}

std::optional<std::string> Bytes(const std::string& name) {
    std::ifstream in(Folder() / name, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Write(const std::string& name, std::string_view bytes) {
    std::ofstream out(Folder() / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    Check(out.good());
}

// The drawings of the seed corpus's histories, so that seeds find them.
void WriteThreeDrawings(FileSystem& files) {
    const std::array<DrawingNumbers, 3> numbers = {
        DrawingNumbers{3, 10, 22, 30, 41, 49, 17},
        DrawingNumbers{1, 2, 3, 4, 5, 6, 49},
        DrawingNumbers{7, 14, 21, 28, 35, 42, 1},
    };
    std::vector<PatternCells> lines;
    for (const DrawingNumbers& drawing : numbers) {
        lines.push_back(CheckDrawing(drawing).cells);
    }
    Check(AppendDrawingLines(files, "DRAWDATA", lines));
}

ImportOptions OptionsOf(std::uint8_t scene) {
    ImportOptions options;
    options.appendAll = (scene & 4) != 0;
    options.dryRun = (scene & 8) != 0;
    constexpr std::array<DayMonthOrder, 4> kOrders = {
        DayMonthOrder::Undecided, DayMonthOrder::DayFirst, DayMonthOrder::MonthFirst,
        DayMonthOrder::Undecided};
    options.history.dayMonth = kOrders[(scene >> 4) & 3];
    if (scene & 64) {
        ColumnLayout layout;
        layout.order = 0;  // counted from 0 here
        layout.orderIsDate = (scene & 128) == 0;
        layout.numbers = {1, 2, 3, 4, 5, 6};
        layout.bonus = 7;
        options.history.columns = layout;
    }
    return options;
}

// Export, then import into a fresh file: the same bytes as the data file holds.
void CheckRoundTrip(FileSystem& files, const std::string& data) {
    const ExportResult exported = ExportDrawingsToFile(files, "DRAWDATA", "export.csv");
    Check(exported.leftOut == 0);
    Check(exported.drawings == (data.size() - 1) / kLineBytes);
    const ImportResult again = ImportHistory(files, "export.csv", "FRESH", {});
    Check(again.outcome == ImportOutcome::Appended);
    Check(Bytes("FRESH") == data);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::uint8_t scene = bytes[0];
    std::error_code ignored;
    for (const char* name : {"history.csv", "DRAWDATA", "export.csv", "FRESH"}) {
        std::filesystem::remove(Folder() / name, ignored);
    }
    PosixFileSystem files(Folder().string(), 0);
    switch (scene & 3) {
        case 0:
            break;
        case 1:
            Write("DRAWDATA", "");
            break;
        case 2:
            WriteThreeDrawings(files);
            break;
        default:
            Write("DRAWDATA", "not a drawing\r\n\x1a");
            break;
    }
    Write("history.csv", std::string_view(reinterpret_cast<const char*>(bytes + 1), size - 1));
    const std::optional<std::string> before = Bytes("DRAWDATA");

    const ImportOptions options = OptionsOf(scene);
    std::optional<ImportResult> result;
    try {
        result = ImportHistory(files, "history.csv", "DRAWDATA", options);
    } catch (const RunTimeError&) {
        // a file error: nothing written, as for any refusal
    }
    const std::optional<std::string> after = Bytes("DRAWDATA");
    if (!result || result->outcome != ImportOutcome::Appended || options.dryRun) {
        Check(after == before);
        Check(!result || result->outcome != ImportOutcome::Faulty ||
              result->history.faultCount > 0);
        return 0;
    }

    // Appended: the old drawings in front, whole lines added, one end byte.
    Check(result->history.faultCount == 0 && result->added > 0);
    Check(after.has_value());
    const std::string kept =
        before && !before->empty() ? before->substr(0, before->size() - 1) : "";
    Check(after->size() == kept.size() + result->added * kLineBytes + 1);
    Check(after->compare(0, kept.size(), kept) == 0);
    Check(after->back() == '\x1a');
    if ((scene & 3) != 3) {
        CheckRoundTrip(files, *after);
    }
    return 0;
}
