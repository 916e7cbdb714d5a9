#include "app/stats_command.h"

#include <optional>
#include <vector>

#include "app/command_usage.h"
#include "app/exit_status.h"
#include "app/history_choice.h"
#include "app/history_commands.h"
#include "app/output_choice.h"
#include "history/history_import.h"
#include "runtime/shown_name.h"
#include "stats/chosen_drawings.h"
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

// The random streams of the machines' and the ball sets' permutations.
constexpr std::uint64_t kMachineStream = 1;
constexpr std::uint64_t kBallSetStream = 2;

struct StatsOptions {
    HistoryChoice choice;
    OutputChoice<CsvTable> output;
    std::string dataFile;
};

constexpr OptionSpec kStatsOwnOptions[] = {
    {"--csv", "", "a TABLE: numbers, pairs, shared or twins"},
    {"--json", "", ""},
    {"--html", "", "a FILE"},
    {"--help", "-h", ""},
};

const std::vector<OptionSpec> kStatsOptions =
    JoinOptions({kStatsOwnOptions, TwinOptions(), DrawingChoiceOptions()});

// Reads the options' values; the text of the fault when they are wrong.
std::optional<std::string> ReadStatsOptions(const Arguments& arguments, StatsOptions& options) {
    if (!arguments.fault.empty()) {
        return arguments.fault;
    }
    if (const std::optional<std::string> fault = ReadCsvOrJson(
            arguments, CsvTableNamed, "numbers, pairs, shared or twins", options.output)) {
        return fault;
    }
    if (const std::optional<std::string> fault = ReadPageFile(arguments, options.output.html)) {
        return fault;
    }
    if (const std::optional<std::string> fault = ReadDrawingCounts(arguments, options.choice)) {
        return fault;
    }
    if (const std::optional<std::string> fault = CsvJsonConflict(options.output)) {
        return fault;
    }
    if (options.output.csv == CsvTable::Twins && options.choice.twins == 0) {
        return "--csv twins needs twins (--twins 0 turns them off)";
    }
    if (const std::optional<std::string> fault = ReadHistoryChoice(arguments, options.choice)) {
        return fault;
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
    const unsigned threads = options.choice.Threads();
    if (options.choice.twins > 0) {
        // The twins keep the history's machines and ball sets, drawing by drawing.
        const HistoryLabels labels = {statistics.machines ? &*statistics.machines : nullptr,
                                      statistics.ballSets ? &*statistics.ballSets : nullptr};
        statistics.twins = CompareWithTwins({statistics.counts, labels}, options.choice.twins,
                                            options.choice.seed, threads);
    }
    if (statistics.machines) {
        statistics.machineTest = TestLabels(*statistics.machines, options.choice.twins,
                                            options.choice.seed, kMachineStream, threads);
    }
    if (statistics.ballSets) {
        statistics.ballSetTest = TestLabels(*statistics.ballSets, options.choice.twins,
                                            options.choice.seed, kBallSetStream, threads);
    }
    const HistoryFigures figures = BuildFigures(statistics);
    if (options.output.csv == CsvTable::Shared && figures.shared.empty()) {
        output.messages(
            "drawmark: --csv shared: the ledger of shared sets is left out for "
            "more than 8 main numbers (" +
            figures.game.format + ")\n");
        return kExitFailed;
    }
    WriteChosenOutput(files, options.output,
                      {[&] { return HtmlPage(figures); },
                       [&] { return CsvTableText(figures, *options.output.csv); },
                       [&] { return JsonDocument(figures); }, [&] { return TextSummary(figures); }},
                      output);
    return 0;
}

// The statistics of the data file or the history, written as asked; a file error is raised
// with the name of its file.
int WriteStatistics(FileSystem& files, const StatsOptions& options, const CommandOutput& output) {
    HistoryReading reading = ReadChosenHistory(files, options.dataFile, options.choice, "stats",
                                               "no figures were made", output);
    if (!reading.drawings) {
        return reading.status;
    }
    HistoryStatistics statistics = CountChosen(*reading.drawings);
    return WriteFigures(files, options, output, statistics);
}

}  // namespace

std::span<const OptionSpec> StatsCommandOptions() {
    return kStatsOptions;
}

int RunStatsCommand(FileSystem& files, const Arguments& arguments, const CommandOutput& output) {
    StatsOptions options;
    if (const std::optional<std::string> fault = ReadStatsOptions(arguments, options)) {
        return UsageFault(output, "stats", *fault);
    }
    // Renaming the page into place would put it over the drawings.
    const std::optional<std::string>& html = options.output.html;
    if (html && files.IsSameFile(*html, files.HostPath(options.dataFile))) {
        output.messages("drawmark: " + ShownName(*html) + ": is the data file " +
                        ShownName(options.dataFile) + " itself; nothing was written\n");
        return 1;
    }
    try {
        return WriteStatistics(files, options, output);
    } catch (const NamedFileError& error) {
        return TellFileFailure(error, html, output);
    }
}

}  // namespace drawmark
