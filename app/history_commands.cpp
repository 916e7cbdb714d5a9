#include "app/history_commands.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/command_usage.h"
#include "app/exit_status.h"
#include "app/file_error_text.h"
#include "drawings/drawing_line_shape.h"
#include "history/history_export.h"
#include "history/history_import.h"
#include "runtime/shown_name.h"

namespace drawmark {

namespace {

constexpr OptionSpec kImportOptions[] = {
    {"--dry-run", "", ""},
    {"--append-all", "", ""},
    {"--columns", "", "a LAYOUT such as date=1,numbers=3-8,bonus=9"},
    {"--day-first", "", ""},
    {"--month-first", "", ""},
    {"--help", "-h", ""},
};

constexpr OptionSpec kExportOptions[] = {
    {"--help", "-h", ""},
};

// How many faults of a history are shown; the rest are counted.
constexpr std::size_t kShownFaults = 25;

void Say(const std::function<void(std::string_view)>& to, const std::string& line) {
    to(line + "\n");
}

// A failure reads as every other command's does, after the program's name.
void Fail(const CommandOutput& output, const std::string& line) {
    Say(output.messages, "drawmark: " + line);
}

// With --append-all, the part of the history the data file already held, which it then
// holds (or would hold) twice.
std::string HeldTwiceNote(const ImportResult& result, const std::string& dataName, bool dryRun) {
    if (result.alreadyHeld == 0) {
        return "";
    }
    const bool one = result.alreadyHeld == 1;
    const std::string are = dryRun ? (one ? " is" : " are") : (one ? " was" : " were");
    const std::string twice = " already in " + dataName + ", which" +
                              (dryRun ? " would then hold " : " now holds ") +
                              (one ? "it" : "them") + " twice";
    if (result.alreadyHeld == result.added) {
        return std::string("; ") + (one ? "it" : "all of them") + are + twice;
    }
    return "; the first " + std::to_string(result.alreadyHeld) + " of them (" + result.first +
           " to " + result.heldLast + ")" + are + twice;
}

std::string Drawings(std::uint64_t count) {
    return std::to_string(count) + (count == 1 ? " drawing" : " drawings");
}

// The items export left out, the first by number: "left out 2 items that are ... (items 3,
// 7)".
std::string LeftOutNote(const ExportResult& result) {
    const bool one = result.leftOut == 1;
    std::string note = "left out " + std::to_string(result.leftOut) + (one ? " item" : " items") +
                       (one ? " that is" : " that are") +
                       " no whole drawing of six regular numbers and a bonus (" +
                       (one ? "item " : "items ");
    for (std::size_t i = 0; i < result.firstLeftOut.size(); ++i) {
        note += (i > 0 ? ", " : "") + std::to_string(result.firstLeftOut[i]);
    }
    if (result.leftOut > result.firstLeftOut.size()) {
        note += " and " + std::to_string(result.leftOut - result.firstLeftOut.size()) + " more";
    }
    return note + ")";
}

// A word as a shell takes it back: in single quotes when it holds anything but the
// characters of plain names.
std::string ShellWord(const std::string& word) {
    if (!word.empty() &&
        word.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                               "0123456789_./:=,@%+-") == std::string::npos) {
        return word;
    }
    std::string quoted = "'";
    for (const char c : word) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// Whether the file begins with a drawing line of a data file; false when it cannot be read
// (the import then says why).
bool BeginsAsDataFile(FileSystem& files, const std::string& name) {
    try {
        const std::unique_ptr<InputFile> file = files.OpenForReading(name);
        std::string bytes(kDrawingLineSize, '\0');
        std::size_t got = 0;
        while (got < bytes.size()) {
            const std::size_t n = file->Read(bytes.data() + got, bytes.size() - got);
            if (n == 0) {
                break;
            }
            got += n;
        }
        bytes.resize(got);
        return BeginsWithDrawingLine(bytes);
    } catch (const RunTimeError&) {
        return false;
    }
}

// A data file named where the history goes, as when the two names are swapped: the line
// that says so, with the command as it was probably meant; empty when the history is none.
std::string SwappedNamesFault(FileSystem& files, const Arguments& arguments) {
    const std::string& history = arguments.positionals[0];
    const std::string& data = arguments.positionals[1];
    if (!BeginsAsDataFile(files, history)) {
        return "";
    }
    std::string fault = "drawmark: " + ShownName(history) +
                        ": is a data file, not a CSV history; nothing was written";
    if (BeginsAsDataFile(files, data)) {
        return fault;  // two data files: no order of them is an import
    }
    std::vector<std::string> words = arguments.typed;
    std::swap(words[arguments.positionalAt[0]], words[arguments.positionalAt[1]]);
    std::string meant = "drawmark import";
    for (const std::string& word : words) {
        meant += ' ';
        meant += ShellWord(word);
    }
    return fault + " (the names the other way round? " + ShownName(meant) + ")";
}

struct ImportCommand {
    ImportOptions options;
    std::string csvName;
    std::string dataName;
};

// The import's arguments; none, with the fault, when they are no import.
std::optional<ImportCommand> ReadImportArguments(const Arguments& arguments, std::string& fault) {
    ImportCommand command;
    ImportOptions& options = command.options;
    for (const GivenOption& given : arguments.options) {
        if (given.name == "--dry-run") {
            options.dryRun = true;
        } else if (given.name == "--append-all") {
            options.appendAll = true;
        } else if (given.name == "--day-first") {
            options.history.dayMonth = DayMonthOrder::DayFirst;
        } else if (given.name == "--month-first") {
            options.history.dayMonth = DayMonthOrder::MonthFirst;
        } else if (given.name == "--columns") {
            options.history.columns = ParseColumnsOption(given.value, fault);
            if (!options.history.columns) {
                return std::nullopt;
            }
        }
    }
    if (arguments.positionals.size() != 2) {
        fault = "needs HISTORY.csv and DATAFILE";
        return std::nullopt;
    }
    command.csvName = arguments.positionals[0];
    command.dataName = arguments.positionals[1];
    return command;
}

// The faults of a history, up to the number shown, and their sum.
}  // namespace

void TellFaultList(const std::vector<std::string>& faults, std::size_t faultCount,
                   const std::string& csvName, const CommandOutput& output,
                   const std::string& outcome) {
    const std::size_t shown = std::min(kShownFaults, faults.size());
    for (std::size_t i = 0; i < shown; ++i) {
        // A fault quotes the file's name and its bytes as they are.
        Say(output.messages, ShownName(faults[i]));
    }
    if (faultCount > shown) {
        Say(output.messages,
            csvName + ": " + std::to_string(faultCount - shown) + " more faults not shown");
    }
    // One fault speaks for itself; after a list, the sum.
    if (faultCount > 1) {
        Say(output.messages, csvName + ": " + std::to_string(faultCount) + " faults; " + outcome);
    }
}

namespace {

void TellFaults(const History& history, const std::string& csvName, const CommandOutput& output) {
    TellFaultList(history.faults, history.faultCount, csvName, output, "nothing was written");
}

// What came of the import, in one line (or the list of faults); the exit status.
int TellImportResult(const ImportResult& result, const ImportCommand& command,
                     const CommandOutput& output) {
    const std::string csvName = ShownName(command.csvName);
    const std::string dataName = ShownName(command.dataName);
    const ImportOptions& options = command.options;
    const History& history = result.history;
    switch (result.outcome) {
        case ImportOutcome::Faulty:
            TellFaults(history, csvName, output);
            return kExitFailed;
        case ImportOutcome::NotFound:
            Fail(output, dataName +
                             (result.matchRun == 1 ? ": its newest drawing is not found in "
                                                   : ": its newest " + Drawings(result.matchRun) +
                                                         " are not found one after another in ") +
                             csvName +
                             "; nothing was written (if it holds other drawings than this history, "
                             "--append-all appends the whole history after them)");
            return kExitFailed;
        case ImportOutcome::Ambiguous:
            Fail(output, dataName + ": its newest " +
                             (result.matchRun == 1 ? std::string("drawing is")
                                                   : Drawings(result.matchRun) + " are") +
                             " found more than once in " + csvName +
                             ", so where it stands cannot be told; nothing was written");
            return kExitFailed;
        case ImportOutcome::NotADataFile:
            Fail(output, dataName +
                             ": its last lines are no drawings, so it is no data file; "
                             "nothing was written");
            return kExitFailed;
        case ImportOutcome::AlreadyHeld:
            Say(output.out, dataName + " already holds the newest drawings of " + csvName +
                                ", which is older than it: nothing to append");
            return kExitDone;
        case ImportOutcome::Changed:
            Fail(output, dataName +
                             ": another program added to it during the import; nothing "
                             "was written (run the import again)");
            return kExitFailed;
        case ImportOutcome::AlreadyCurrent:
            Say(output.out, dataName + " is already current: nothing to append from " + csvName +
                                " (" + Drawings(history.drawings.size()) + " in the history, " +
                                std::to_string(result.fileDrawings) + " in " + dataName + ")");
            return kExitDone;
        case ImportOutcome::Appended:
            Say(output.out, (options.dryRun ? "Would append " : "Appended ") +
                                Drawings(result.added) + ", " + result.first + " to " +
                                result.last + ", from " + csvName + " to " + dataName + " (" +
                                Drawings(result.fileDrawings) + " there before)" +
                                HeldTwiceNote(result, dataName, options.dryRun));
            return kExitDone;
    }
    return kExitFailed;
}

}  // namespace

std::span<const OptionSpec> ImportCommandOptions() {
    return kImportOptions;
}

std::span<const OptionSpec> ExportCommandOptions() {
    return kExportOptions;
}

int UsageFault(const CommandOutput& output, std::string_view command, const std::string& fault) {
    output.messages(UsageFaultLine(command, fault));
    return kExitUsageFault;
}

int RunImportCommand(FileSystem& files, const Arguments& arguments, const CommandOutput& output) {
    if (!arguments.fault.empty()) {
        return UsageFault(output, "import", arguments.fault);
    }
    std::string fault;
    const std::optional<ImportCommand> command = ReadImportArguments(arguments, fault);
    if (!command) {
        return UsageFault(output, "import", fault);
    }
    if (const std::string swapped = SwappedNamesFault(files, arguments); !swapped.empty()) {
        output.messages(swapped + "\n");
        return kExitFailed;
    }
    ImportResult result;
    try {
        result = ImportHistory(files, command->csvName, command->dataName, command->options);
    } catch (const NamedFileError& error) {
        Say(output.messages, FileErrorLine(error.FileName(), error) + "; nothing was written");
        return kExitFailed;
    }
    return TellImportResult(result, *command, output);
}

int RunExportCommand(FileSystem& files, const Arguments& given, const CommandOutput& output) {
    if (!given.fault.empty()) {
        return UsageFault(output, "export", given.fault);
    }
    const std::vector<std::string>& arguments = given.positionals;
    if (arguments.empty() || arguments.size() > 2) {
        return UsageFault(output, "export", "needs DATAFILE and at most one OUT.csv");
    }
    const std::string shownData = ShownName(arguments[0]);
    const std::string shownOut = arguments.size() == 2 ? ShownName(arguments[1]) : "";
    // "-" is standard output, as for print -o - and drawmark-pages, not a file named "-".
    const bool toFile = arguments.size() == 2 && arguments[1] != "-";
    // Renaming the CSV into place would put it over the drawings.
    if (toFile && files.IsSameFile(arguments[1], files.HostPath(arguments[0]))) {
        Fail(output, shownOut + ": is the data file " + shownData + " itself; nothing was written");
        return kExitFailed;
    }
    ExportResult result;
    try {
        result = toFile ? ExportDrawingsToFile(files, arguments[0], arguments[1])
                        : ExportDrawings(files, arguments[0], output.out);
    } catch (const NamedFileError& error) {
        Say(output.messages, FileErrorLine(error.FileName(), error));
        return kExitFailed;
    }
    if (result.leftOut > 0) {
        Say(output.messages, "drawmark: warning: " + shownData + ": " + LeftOutNote(result));
    }
    if (toFile) {
        Say(output.out,
            "Exported " + Drawings(result.drawings) + " from " + shownData + " to " + shownOut);
    }
    return kExitDone;
}

}  // namespace drawmark
