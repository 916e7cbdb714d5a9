#include "app/backtest_command.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/command_usage.h"
#include "app/exit_status.h"
#include "app/history_choice.h"
#include "app/history_commands.h"
#include "app/output_choice.h"
#include "app/whole_file.h"
#include "history/history_import.h"
#include "runtime/shown_name.h"
#include "tickets/backtest_csv.h"
#include "tickets/backtest_json.h"
#include "tickets/backtest_page.h"
#include "tickets/backtest_text.h"
#include "tickets/strategies.h"
#include "tickets/strategy_backtest.h"
#include "tickets/ticket_file.h"

namespace drawmark {

namespace {

constexpr std::uint64_t kDefaultWindow = 100;
// More tickets a drawing than this is surely a typo.
constexpr std::uint64_t kMostTickets = 1000;
constexpr char kFixed[] = "fixed:";

struct BacktestOptions {
    HistoryChoice choice;
    std::uint64_t window = kDefaultWindow;
    std::string windowText = "100";
    int tickets = 1;
    // The strategies in the order given, each once: a built-in one, or fixed: with its file.
    std::vector<std::string> strategies;
    OutputChoice<BacktestTable> output;
    std::string history;
};

constexpr OptionSpec kBacktestOwnOptions[] = {
    {"--window", "", "a number of drawings from 1 up"},
    {"--tickets", "", "a number of tickets from 1 to 1000"},
    {"--strategy", "", "a NAME: hot, cold, overdue, pairs, repeat, random or fixed:FILE"},
    {"--csv", "", "a TABLE: classes or strategies"},
    {"--json", "", ""},
    {"--html", "", "a FILE"},
    {"--help", "-h", ""},
};

const std::vector<OptionSpec> kBacktestOptions =
    JoinOptions({kBacktestOwnOptions, TwinOptions(), DrawingChoiceOptions()});

// Digits beyond the largest whole number read as that number: more than any history holds.
std::optional<std::uint64_t> WholeNumber(const std::string& text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || ptr != end) {
        return std::nullopt;
    }
    if (error == std::errc::result_out_of_range) {
        return std::numeric_limits<std::uint64_t>::max();
    }
    return value;
}

std::optional<std::string> ReadBacktestOptions(const Arguments& arguments,
                                               BacktestOptions& options) {
    if (!arguments.fault.empty()) {
        return arguments.fault;
    }
    if (const auto fault =
            ReadCsvOrJson(arguments, BacktestTableNamed, "classes or strategies", options.output)) {
        return fault;
    }
    if (const auto fault = CsvJsonConflict(options.output)) {
        return fault;
    }
    if (const auto fault = ReadPageFile(arguments, options.output.html)) {
        return fault;
    }
    if (const auto value = arguments.Value("--window")) {
        const std::optional<std::uint64_t> window = WholeNumber(*value);
        if (!window || *window == 0) {
            return "--window needs a number of drawings from 1 up, not " + *value;
        }
        options.window = *window;
        options.windowText = *value;
    }
    if (const auto value = arguments.Value("--tickets")) {
        const std::optional<std::uint64_t> tickets = WholeNumber(*value);
        if (!tickets || *tickets == 0 || *tickets > kMostTickets) {
            return "--tickets needs a number of tickets from 1 to " + std::to_string(kMostTickets) +
                   ", not " + *value;
        }
        options.tickets = static_cast<int>(*tickets);
    }
    for (const GivenOption& given : arguments.options) {
        if (given.name != "--strategy") {
            continue;
        }
        const std::string& name = given.value;
        if (name.rfind(kFixed, 0) == 0) {
            if (name.size() == sizeof kFixed - 1) {
                return std::string("--strategy fixed: needs a FILE of tickets, as fixed:FILE");
            }
        } else if (!BuiltInStrategy(name)) {
            return "--strategy needs hot, cold, overdue, pairs, repeat, random or fixed:FILE, "
                   "not " +
                   name;
        }
        if (std::find(options.strategies.begin(), options.strategies.end(), name) ==
            options.strategies.end()) {
            options.strategies.push_back(name);
        }
    }
    if (options.strategies.empty()) {
        for (const NamedStrategy& strategy : BuiltInStrategies()) {
            options.strategies.push_back(strategy.name);
        }
    }
    if (const auto fault = ReadDrawingCounts(arguments, options.choice)) {
        return fault;
    }
    if (const auto fault = ReadHistoryChoice(arguments, options.choice)) {
        return fault;
    }
    if (arguments.positionals.size() != 1) {
        return std::string("needs one HISTORY (a data file or a published history)");
    }
    options.history = arguments.positionals.front();
    return std::nullopt;
}

// The strategies to run, with the tickets of each fixed: file read for the game; none when a
// file's faults or emptiness were told.
std::optional<std::vector<NamedStrategy>> Strategies(FileSystem& files,
                                                     const BacktestOptions& options,
                                                     const ChosenDrawings& drawings,
                                                     const CommandOutput& output) {
    std::vector<NamedStrategy> named;
    for (const std::string& name : options.strategies) {
        if (const std::optional<NamedStrategy> builtIn = BuiltInStrategy(name)) {
            named.push_back(*builtIn);
            continue;
        }
        const std::string file = name.substr(sizeof kFixed - 1);
        const std::string shown = ShownName(file);
        TicketList list =
            ReadTickets(WholeFile(files, file), shown, drawings.format, drawings.extraNames);
        if (list.faultCount > 0) {
            TellFaultList(list.faults, list.faultCount, shown, output, "no figures were made");
            return std::nullopt;
        }
        if (list.tickets.empty()) {
            output.messages("drawmark: " + shown + ": holds no ticket; no figures were made\n");
            return std::nullopt;
        }
        named.push_back({StrategyRule::Fixed, name, std::move(list.tickets)});
    }
    return named;
}

int WriteBacktest(FileSystem& files, const BacktestOptions& options, const CommandOutput& output) {
    HistoryReading reading = ReadChosenHistory(files, options.history, options.choice, "backtest",
                                               "no figures were made", output);
    if (!reading.drawings) {
        return reading.status;
    }
    const ChosenDrawings& drawings = *reading.drawings;
    const std::uint64_t count = drawings.drawings.Size();
    if (options.window >= count) {
        output.messages("drawmark: --window " + ShownName(options.windowText) +
                        ": the window must be smaller than the " + std::to_string(count) +
                        (count == 1 ? " drawing" : " drawings") + " of " +
                        ShownName(options.history) + "; no figures were made\n");
        return kExitFailed;
    }
    const std::optional<std::vector<NamedStrategy>> named =
        Strategies(files, options, drawings, output);
    if (!named) {
        return kExitFailed;
    }
    BacktestSettings settings;
    settings.window = options.window;
    settings.tickets = options.tickets;
    settings.seed = options.choice.seed;
    settings.twins = options.choice.twins;
    settings.threads = options.choice.Threads();
    const BacktestFigures figures = RunBacktest(drawings, *named, settings);
    WriteChosenOutput(
        files, options.output,
        {[&] { return BacktestPage(figures); },
         [&] { return BacktestCsv(figures, *options.output.csv); },
         [&] { return BacktestJson(figures); }, [&] { return BacktestText(figures); }},
        output);
    return kExitDone;
}

}  // namespace

std::span<const OptionSpec> BacktestCommandOptions() {
    return kBacktestOptions;
}

int RunBacktestCommand(FileSystem& files, const Arguments& arguments, const CommandOutput& output) {
    BacktestOptions options;
    if (const std::optional<std::string> fault = ReadBacktestOptions(arguments, options)) {
        return UsageFault(output, "backtest", *fault);
    }
    // Renaming the page into place would put it over the drawings.
    const std::optional<std::string>& html = options.output.html;
    if (html && files.IsSameFile(*html, files.HostPath(options.history))) {
        output.messages("drawmark: " + ShownName(*html) + ": is the history " +
                        ShownName(options.history) + " itself; nothing was written\n");
        return kExitFailed;
    }
    try {
        return WriteBacktest(files, options, output);
    } catch (const NamedFileError& error) {
        return TellFileFailure(error, html, output);
    }
}

}  // namespace drawmark
