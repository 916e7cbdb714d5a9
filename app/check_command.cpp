#include "app/check_command.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "app/command_usage.h"
#include "app/exit_status.h"
#include "app/history_choice.h"
#include "app/history_commands.h"
#include "app/output_choice.h"
#include "app/whole_file.h"
#include "history/history_import.h"
#include "runtime/shown_name.h"
#include "tickets/check_document.h"
#include "tickets/check_page.h"
#include "tickets/check_summary.h"
#include "tickets/check_tables.h"
#include "tickets/matches_band.h"
#include "tickets/ticket_check.h"
#include "tickets/ticket_file.h"

namespace drawmark {

namespace {

// The points of each ticket's path on the page: enough for a smooth line, and for many
// tickets fewer, so that the page stays a few megabytes.
constexpr std::size_t kMostPathPoints = 300;
constexpr std::size_t kLeastPathPoints = 50;
constexpr std::size_t kPagePathPoints = 30000;

std::size_t PathPoints(std::size_t tickets) {
    return std::clamp(kPagePathPoints / std::max<std::size_t>(tickets, 1), kLeastPathPoints,
                      kMostPathPoints);
}

// What the faults of the tickets are named after when they come from standard input.
constexpr char kStandardInputName[] = "standard input";

struct CheckOptions {
    HistoryChoice choice;
    OutputChoice<CheckTable> output;
    std::string ticketsFile;
    std::string historyFile;
};

constexpr OptionSpec kCheckOwnOptions[] = {
    {"--csv", "", "a TABLE: classes or tickets"},
    {"--json", "", ""},
    {"--html", "", "a FILE"},
    {"--help", "-h", ""},
};

const std::vector<OptionSpec> kCheckOptions =
    JoinOptions({kCheckOwnOptions, DrawingChoiceOptions()});

std::optional<std::string> ReadCheckOptions(const Arguments& arguments, CheckOptions& options) {
    if (!arguments.fault.empty()) {
        return arguments.fault;
    }
    if (const std::optional<std::string> fault =
            ReadCsvOrJson(arguments, CheckTableNamed, "classes or tickets", options.output)) {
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
    if (const std::optional<std::string> fault = ReadHistoryChoice(arguments, options.choice)) {
        return fault;
    }
    if (arguments.positionals.size() != 2) {
        return "needs TICKETS and a DATAFILE or HISTORY";
    }
    options.ticketsFile = arguments.positionals[0];
    options.historyFile = arguments.positionals[1];
    return std::nullopt;
}

// Every byte of the tickets file; a file error is raised with its name.
std::string TicketBytes(FileSystem& files, const std::string& name,
                        const std::function<std::string()>& standardInput) {
    if (name == "-") {
        return standardInput();
    }
    return WholeFile(files, name);
}

int Check(FileSystem& files, const CheckOptions& options, const CommandOutput& output,
          const std::function<std::string()>& standardInput) {
    const auto Refuse = [&](const std::string& line) {
        output.messages("drawmark: " + line + "\n");
        return kExitFailed;
    };
    const bool fromInput = options.ticketsFile == "-";
    const std::string ticketsName = fromInput ? kStandardInputName : options.ticketsFile;
    const std::string shownTickets = ShownName(ticketsName);
    const std::string bytes = TicketBytes(files, options.ticketsFile, standardInput);
    if (bytes.empty()) {
        return Refuse(shownTickets + ": is empty; there is no ticket to check");
    }
    HistoryReading reading = ReadChosenHistory(files, options.historyFile, options.choice, "check",
                                               "nothing was checked", output);
    if (!reading.drawings) {
        return reading.status;
    }
    const ChosenDrawings& history = *reading.drawings;
    const TicketList tickets = ReadTickets(bytes, ticketsName, history.format, history.extraNames);
    if (tickets.faultCount > 0) {
        TellFaultList(tickets.faults, tickets.faultCount, shownTickets, output,
                      "nothing was checked");
        return kExitFailed;
    }
    if (tickets.tickets.empty()) {
        return Refuse(shownTickets + ": holds no ticket, only comments and blank lines");
    }
    const CheckResult result =
        CheckTickets(tickets.tickets, history.drawings,
                     options.output.html ? PathPoints(tickets.tickets.size()) : 0);
    const CheckReport report{history, ticketsName, result};
    WriteChosenOutput(
        files, options.output,
        {[&] { return CheckPage(report, MatchesBand(history.format, result.pathPoints)); },
         [&] { return CheckTableText(report, *options.output.csv); },
         [&] { return CheckDocument(report); }, [&] { return CheckSummary(report); }},
        output);
    return kExitDone;
}

}  // namespace

std::span<const OptionSpec> CheckCommandOptions() {
    return kCheckOptions;
}

int RunCheckCommand(FileSystem& files, const Arguments& arguments, const CommandOutput& output,
                    const std::function<std::string()>& standardInput) {
    CheckOptions options;
    if (const std::optional<std::string> fault = ReadCheckOptions(arguments, options)) {
        return UsageFault(output, "check", *fault);
    }
    // Renaming the page into place would put it over the drawings or the tickets.
    const std::optional<std::string>& html = options.output.html;
    if (html) {
        for (const std::string* input : {&options.historyFile, &options.ticketsFile}) {
            if (*input != "-" && files.IsSameFile(*html, files.HostPath(*input))) {
                output.messages("drawmark: " + ShownName(*html) + ": is " + ShownName(*input) +
                                " itself; nothing was written\n");
                return kExitFailed;
            }
        }
    }
    try {
        return Check(files, options, output, standardInput);
    } catch (const NamedFileError& error) {
        return TellFileFailure(error, html, output);
    }
}

}  // namespace drawmark
