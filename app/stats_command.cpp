#include "app/stats_command.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "app/command_usage.h"
#include "app/exit_status.h"
#include "app/file_error_text.h"
#include "app/history_commands.h"
#include "app/published_statistics.h"
#include "drawings/drawing_file.h"
#include "game/game_choice.h"
#include "history/history_dates.h"
#include "history/history_import.h"
#include "history/published_history.h"
#include "runtime/processors.h"
#include "runtime/run_time_error.h"
#include "runtime/shown_name.h"
#include "stats/csv_tables.h"
#include "stats/history_figures.h"
#include "stats/history_statistics.h"
#include "stats/html_page.h"
#include "stats/json_document.h"
#include "stats/label_dependence.h"
#include "stats/random_twins.h"
#include "stats/text_summary.h"

namespace drawmark {

namespace {

constexpr std::uint64_t kDefaultTwins = 1000;
constexpr std::uint64_t kDefaultSeed = 1;
// More random histories than this is almost surely a typo, and would run for hours.
constexpr std::uint64_t kMostTwins = 1000000;
// More threads than this is surely a typo; the twins are shared out among them.
constexpr std::uint64_t kMostThreads = 1024;
// The random streams of the machines' and the ball sets' permutations.
constexpr std::uint64_t kMachineStream = 1;
constexpr std::uint64_t kBallSetStream = 2;

struct StatsOptions {
    std::optional<std::uint64_t> drawings;
    std::string drawingsText;  // as given, for the message when the file holds fewer
    std::uint64_t twins = kDefaultTwins;
    std::uint64_t seed = kDefaultSeed;
    unsigned threads = 0;  // 0: every processor the process may run on
    std::optional<CsvTable> csv;
    bool json = false;
    std::optional<std::string> html;
    std::string dataFile;
    // For a published history.
    std::optional<ChosenGame> game;  // --game, read once
    std::optional<CalendarDate> era;
    PublishedReadOptions history;
    // The options that only a history can take, as given, for the fault on a data file.
    std::vector<std::string> historyOnly;
};

constexpr OptionSpec kStatsOptions[] = {
    {"--drawings", "", "a number of drawings from 1 up"},
    {"--twins", "", "a whole number of 0 or more"},
    {"--seed", "", "a whole number of 0 or more"},
    {"--threads", "", "a number of threads from 1 up"},
    {"--csv", "", "a TABLE: numbers, pairs, shared or twins"},
    {"--json", "", ""},
    {"--html", "", "a FILE"},
    {"--game", "", "a game's NAME or FORMAT"},
    {"--era", "", "a DATE"},
    {"--since", "", "a DATE"},
    {"--until", "", "a DATE"},
    {"--columns", "", "a LAYOUT"},
    {"--day-first", "", ""},
    {"--month-first", "", ""},
    {"--help", "-h", ""},
};

// A date of --era, --since or --until, in any form a history's dates take.
std::optional<CalendarDate> OptionDate(const std::string& text) {
    const DateColumn column = ReadDateColumn({text}, DayMonthOrder::DayFirst);
    return column.days.front();
}

// Digits beyond the largest whole number read as that number when tooLargeIsMost is set:
// for a count of drawings it is then more than any file holds, not a malformed value.
std::optional<std::uint64_t> WholeNumber(const std::string& text, bool tooLargeIsMost) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || ptr != end) {
        return std::nullopt;
    }
    if (error == std::errc::result_out_of_range && tooLargeIsMost) {
        return std::numeric_limits<std::uint64_t>::max();
    }
    if (error != std::errc()) {
        return std::nullopt;
    }
    return value;
}

// Reads the options' values; the text of the fault when they are wrong.
std::optional<std::string> ReadStatsOptions(const Arguments& arguments, StatsOptions& options) {
    if (!arguments.fault.empty()) {
        return arguments.fault;
    }
    options.json = arguments.Has("--json");
    if (const auto table = arguments.Value("--csv")) {
        options.csv = CsvTableNamed(*table);
        if (!options.csv) {
            return "--csv needs a TABLE: numbers, pairs, shared or twins, not " + *table;
        }
    }
    options.html = arguments.Value("--html");
    if (options.html == "-") {
        return std::string("--html needs a FILE; standard output takes the summary, CSV or JSON");
    }
    for (const char* name : {"--drawings", "--twins", "--seed"}) {
        const std::optional<std::string> value = arguments.Value(name);
        if (!value) {
            continue;
        }
        const std::string option = name;
        const std::optional<std::uint64_t> number =
            WholeNumber(*value, option == "--drawings" || option == "--twins");
        if (!number || (option == "--drawings" && *number == 0)) {
            return option +
                   (option == "--drawings" ? " needs a number of drawings from 1 up"
                                           : " needs a whole number of 0 or more") +
                   ", not " + *value;
        }
        if (option == "--drawings") {
            options.drawings = number;
            options.drawingsText = *value;
        } else if (option == "--twins") {
            if (*number > kMostTwins) {
                return "--twins takes at most " + std::to_string(kMostTwins) +
                       " random histories, not " + *value;
            }
            options.twins = *number;
        } else {
            options.seed = *number;
        }
    }
    if (options.csv && options.json) {
        return "--csv and --json cannot go together";
    }
    if (options.csv == CsvTable::Twins && options.twins == 0) {
        return "--csv twins needs twins (--twins 0 turns them off)";
    }
    if (const std::optional<std::string> value = arguments.Value("--threads")) {
        const std::optional<std::uint64_t> number = WholeNumber(*value, false);
        if (!number || *number == 0 || *number > kMostThreads) {
            return "--threads needs a number of threads from 1 to " + std::to_string(kMostThreads) +
                   ", not " + *value;
        }
        options.threads = static_cast<unsigned>(*number);
    }
    const std::optional<std::string> game = arguments.Value("--game");
    if (game) {
        try {
            options.game = ChooseGame(*game);
        } catch (const GameFormatError& error) {
            return std::string(error.what());
        }
    }
    for (const char* name : {"--era", "--since", "--until"}) {
        const std::optional<std::string> value = arguments.Value(name);
        if (!value) {
            continue;
        }
        const std::optional<CalendarDate> date = OptionDate(*value);
        if (!date) {
            return std::string(name) + " needs a DATE such as 2015-10-07, not " + *value;
        }
        const std::string option = name;
        (option == "--era"     ? options.era
         : option == "--since" ? options.history.since
                               : options.history.until) = date;
    }
    if (options.history.since && options.history.until &&
        *options.history.since > *options.history.until) {
        return "--since " + options.history.since->IsoText() + " comes after --until " +
               options.history.until->IsoText();
    }
    options.history.columns = arguments.Value("--columns");
    if (arguments.Has("--day-first") && arguments.Has("--month-first")) {
        return std::string("--day-first and --month-first cannot go together");
    }
    options.history.dayMonth = arguments.Has("--day-first")     ? DayMonthOrder::DayFirst
                               : arguments.Has("--month-first") ? DayMonthOrder::MonthFirst
                                                                : DayMonthOrder::Undecided;
    for (const char* name :
         {"--era", "--since", "--until", "--columns", "--day-first", "--month-first"}) {
        if (arguments.Has(name)) {
            options.historyOnly.emplace_back(name);
        }
    }
    if (options.game && !IsSixOfFortyNineWithBonus(options.game->eras.back().format)) {
        options.historyOnly.push_back("--game " + *game);
    }
    if (arguments.positionals.size() != 1) {
        return "needs one DATAFILE or HISTORY";
    }
    options.dataFile = arguments.positionals.front();
    return std::nullopt;
}

// The figures of what was counted, written as asked.
int WriteFigures(FileSystem& files, const StatsOptions& options, const CommandOutput& output,
                 HistoryStatistics& statistics) {
    const unsigned threads = options.threads > 0 ? options.threads : AvailableProcessors();
    if (options.twins > 0) {
        // The twins keep the history's machines and ball sets, drawing by drawing.
        const HistoryLabels labels = {statistics.machines ? &*statistics.machines : nullptr,
                                      statistics.ballSets ? &*statistics.ballSets : nullptr};
        statistics.twins =
            CompareWithTwins({statistics.counts, labels}, options.twins, options.seed, threads);
    }
    if (statistics.machines) {
        statistics.machineTest =
            TestLabels(*statistics.machines, options.twins, options.seed, kMachineStream, threads);
    }
    if (statistics.ballSets) {
        statistics.ballSetTest =
            TestLabels(*statistics.ballSets, options.twins, options.seed, kBallSetStream, threads);
    }
    const HistoryFigures figures = BuildFigures(statistics);
    if (options.csv == CsvTable::Shared && figures.shared.empty()) {
        output.messages(
            "drawmark: --csv shared: the ledger of shared sets is left out for "
            "more than 8 main numbers (" +
            figures.game.format + ")\n");
        return kExitFailed;
    }
    if (options.html) {
        // Made only now, so that its temporary file lives for one write, not the counting.
        try {
            const std::unique_ptr<ReplacementFile> page = files.CreateReplacement(*options.html);
            page->Write(HtmlPage(figures));
            page->Commit();
        } catch (const RunTimeError& error) {
            throw NamedFileError(*options.html, error);
        }
    }
    if (options.csv) {
        output.out(CsvTableText(figures, *options.csv));
    } else if (options.json) {
        output.out(JsonDocument(figures));
    } else {
        output.out(TextSummary(figures));
    }
    return 0;
}

// The statistics of a published history: read with the game's rules, one era counted.
int WritePublishedStatistics(FileSystem& files, const StatsOptions& options,
                             const CommandOutput& output) {
    const std::string shownName = ShownName(options.dataFile);
    const ChosenGame game = options.game ? *options.game : DefaultGame();
    PublishedHistory history;
    try {
        history =
            ReadPublishedHistory(files, options.dataFile, options.dataFile, game, options.history);
    } catch (const NamedFileError&) {
        throw;
    } catch (const RunTimeError& error) {
        throw NamedFileError(options.dataFile, error);
    }
    if (history.faultCount > 0) {
        TellFaultList(history.faults, history.faultCount, shownName, output,
                      "no figures were made");
        if (!options.game && !history.columnsFault) {
            output.messages("drawmark: " + shownName +
                            " was read as 6/49 with a bonus; for another game give --game "
                            "NAME or FORMAT (drawmark games lists the names)\n");
        }
        return kExitFailed;
    }
    PublishedStatistics counted = CountPublishedHistory(
        history, game, EraChoice{options.era, options.drawings}, options.dataFile, shownName);
    if (!counted.statistics) {
        output.messages("drawmark: " + counted.refusal + "\n");
        return kExitFailed;
    }
    return WriteFigures(files, options, output, *counted.statistics);
}

// The statistics of the data file, written as asked; a file error is raised with the name of
// its file.
int WriteStatistics(FileSystem& files, const StatsOptions& options, const CommandOutput& output) {
    const auto Refuse = [&](const std::string& line) {
        output.messages("drawmark: " + line + "\n");
        return 1;
    };
    const std::string& dataFile = options.dataFile;
    const std::string shownData = ShownName(dataFile);
    const auto Reading = [&](auto read) {
        try {
            return read();
        } catch (const RunTimeError& error) {
            throw NamedFileError(dataFile, error);
        }
    };
    std::uint64_t total = 0;
    try {
        total = CountDrawings(files, dataFile,
                              CountRules{.blanksAtEndLeftOut = true, .refuseForeignBytes = true});
    } catch (const RunTimeError& error) {
        if (error.Number() != static_cast<int>(ErrorNumber::TypeMismatch)) {
            throw NamedFileError(dataFile, error);
        }
        // A CSV's bytes: a history as a lottery publishes it.
        return WritePublishedStatistics(files, options, output);
    }
    if (!options.historyOnly.empty()) {
        output.messages(UsageFaultLine(
            "stats", options.historyOnly.front() + " is for a published history; " + shownData +
                         " is a data file, of 6/49 with a bonus and no dates"));
        return kExitUsageFault;
    }
    if (total == 0) {
        return Refuse(shownData + ": holds no drawing lines");
    }
    const std::uint64_t used = options.drawings.value_or(total);
    if (used > total) {
        return Refuse("--drawings " + options.drawingsText + ": " + shownData + " holds only " +
                      std::to_string(total) + (total == 1 ? " drawing" : " drawings"));
    }
    HistoryStatistics statistics =
        Reading([&] { return CountHistory(files, dataFile, total - used, used); });
    if (statistics.data.drawings == 0) {
        return Refuse(shownData +
                      (used == 1 ? std::string(": its newest line is no")
                                 : ": none of its newest " + std::to_string(used) + " lines is a") +
                      " whole drawing of six regular numbers and a bonus");
    }
    return WriteFigures(files, options, output, statistics);
}

}  // namespace

std::span<const OptionSpec> StatsCommandOptions() {
    return kStatsOptions;
}

int RunStatsCommand(FileSystem& files, const Arguments& arguments, const CommandOutput& output) {
    StatsOptions options;
    if (const std::optional<std::string> fault = ReadStatsOptions(arguments, options)) {
        output.messages(UsageFaultLine("stats", *fault));
        return kExitUsageFault;
    }
    // Renaming the page into place would put it over the drawings.
    if (options.html && files.IsSameFile(*options.html, files.HostPath(options.dataFile))) {
        output.messages("drawmark: " + ShownName(*options.html) + ": is the data file " +
                        ShownName(options.dataFile) + " itself; nothing was written\n");
        return 1;
    }
    try {
        return WriteStatistics(files, options, output);
    } catch (const NamedFileError& error) {
        const bool page = options.html && error.FileName() == *options.html;
        output.messages(FileErrorLine(error.FileName(), error) +
                        (page ? "; no page was written\n" : "\n"));
        return kExitFailed;
    }
}

}  // namespace drawmark
