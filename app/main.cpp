#include <csignal>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/argument_reader.h"
#include "app/backtest_command.h"
#include "app/check_command.h"
#include "app/command_usage.h"
#include "app/exit_status.h"
#include "app/games_command.h"
#include "app/history_commands.h"
#include "app/print_command.h"
#include "app/stats_command.h"
#include "flow/run_program.h"
#include "runtime/file_printer.h"
#include "runtime/platform.h"
#include "runtime/posix_file_system.h"
#include "runtime/shown_name.h"
#include "runtime/signal_deferral.h"
#include "runtime/system_clock.h"
#include "runtime/terminal/posix_terminal.h"

namespace {

// Help and the version: an output that took nothing (a full disk, a closed pipe) fails.
int Print(const std::string& text) {
    if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
        std::perror("drawmark: cannot write the output");
        return drawmark::kExitFailed;
    }
    return drawmark::kExitDone;
}

int UsageError(const std::string& message) {
    std::fputs(drawmark::UsageFaultLine("", message).c_str(), stderr);
    return drawmark::kExitUsageFault;
}

// Every byte of standard input, for a command that reads a file named "-".
std::string StandardInput() {
    std::string bytes;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
        bytes.append(buffer, got);
    }
    if (std::ferror(stdin)) {
        throw std::runtime_error("standard input: cannot be read");
    }
    return bytes;
}

// drawmark import, export, stats, check and games: no terminal and no printer; text to
// standard output.
int RunHistoryCommand(int argc, char** argv) {
    const std::string_view command = argv[1];
    const std::vector<std::string> words(argv + 2, argv + argc);
    const drawmark::Arguments arguments =
        drawmark::ReadArguments(command == "import"     ? drawmark::ImportCommandOptions()
                                : command == "export"   ? drawmark::ExportCommandOptions()
                                : command == "games"    ? drawmark::GamesCommandOptions()
                                : command == "check"    ? drawmark::CheckCommandOptions()
                                : command == "backtest" ? drawmark::BacktestCommandOptions()
                                                        : drawmark::StatsCommandOptions(),
                                "", words);
    if (arguments.fault.empty() && arguments.Has("--help")) {
        return Print(drawmark::CommandHelp(command));
    }
    // Read by a pipe that closes early (| head), they end as cat does, by the signal.
    std::signal(SIGPIPE, SIG_DFL);
    const drawmark::CommandOutput output{
        [](std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); },
        [](std::string_view text) { std::fwrite(text.data(), 1, text.size(), stderr); }};
    drawmark::IgnoreFileSizeLimitSignal();
    int status = 1;
    try {
        // Names on the command line are the system's own bytes, not typed code page 437.
        drawmark::PosixFileSystem files("", drawmark::PosixFileSystem::kLockWaitMs,
                                        drawmark::NameBytes::Host);
        status = command == "import"   ? drawmark::RunImportCommand(files, arguments, output)
                 : command == "export" ? drawmark::RunExportCommand(files, arguments, output)
                 : command == "games"  ? drawmark::RunGamesCommand(arguments, output)
                 : command == "check"
                     ? drawmark::RunCheckCommand(files, arguments, output, StandardInput)
                 : command == "backtest" ? drawmark::RunBacktestCommand(files, arguments, output)
                                         : drawmark::RunStatsCommand(files, arguments, output);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "drawmark: %s\n", drawmark::ShownName(error.what()).c_str());
        return drawmark::kExitFailed;
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fputs("drawmark: standard output: write failed\n", stderr);
        return drawmark::kExitFailed;
    }
    return status;
}

// drawmark print: the printer's bytes to a file or standard output, one line on a failure.
int RunPrintCommand(int argc, char** argv) {
    const std::vector<std::string> words(argv + 2, argv + argc);
    const drawmark::Arguments arguments =
        drawmark::ReadArguments(drawmark::PrintCommandOptions(), "", words);
    if (arguments.fault.empty() && arguments.Has("--help")) {
        return Print(drawmark::CommandHelp("print"));
    }
    // A file-size limit is then a failed write with its message, not a silent death.
    drawmark::IgnoreFileSizeLimitSignal();
    return drawmark::RunPrintCommand(arguments);
}

// The interactive program's options.
constexpr drawmark::OptionSpec kProgramOptions[] = {
    {"--printer", "", "a PATH"},
    {"--help", "-h", ""},
    {"--version", "", ""},
};

}  // namespace

int main(int argc, char** argv) {
    // A printer or screen whose reader went away is an error to report, not a way to die.
    std::signal(SIGPIPE, SIG_IGN);

    if (argc > 1 &&
        (std::string_view(argv[1]) == "import" || std::string_view(argv[1]) == "export" ||
         std::string_view(argv[1]) == "stats" || std::string_view(argv[1]) == "games" ||
         std::string_view(argv[1]) == "check" || std::string_view(argv[1]) == "backtest")) {
        return RunHistoryCommand(argc, argv);
    }
    if (argc > 1 && std::string_view(argv[1]) == "print") {
        return RunPrintCommand(argc, argv);
    }
    const std::vector<std::string> words(argv + 1, argv + argc);
    const drawmark::Arguments arguments = drawmark::ReadArguments(kProgramOptions, "", words);
    if (!arguments.fault.empty()) {
        return UsageError(arguments.fault);
    }
    if (!arguments.positionals.empty()) {
        const std::string& word = arguments.positionals.front();
        if (word != "import" && word != "export" && word != "print" && word != "stats" &&
            word != "games" && word != "check" && word != "backtest") {
            return UsageError("unknown command: " + word);
        }
        // drawmark --help stats asks for that command's help, as drawmark stats --help does.
        if (arguments.Has("--help") && arguments.positionals.size() == 1) {
            return Print(drawmark::CommandHelp(word));
        }
        std::fprintf(stderr,
                     "drawmark: the command %s comes first, before any option (see drawmark %s "
                     "--help)\n",
                     word.c_str(), word.c_str());
        return drawmark::kExitUsageFault;
    }
    if (arguments.Has("--help")) {
        return Print(drawmark::ProgramHelp());
    }
    if (arguments.Has("--version")) {
        return Print(std::string("DRAWMARK ") + DRAWMARK_VERSION + "\n");
    }
    const std::string printerPath = arguments.Value("--printer").value_or("LPT1.PRN");

    int status = 1;
    int stopSignal = 0;
    try {
        drawmark::FilePrinter printer(printerPath);
        drawmark::PosixFileSystem files("");
        drawmark::SystemClock clock;
        drawmark::PosixTerminal terminal;
        drawmark::Platform platform{terminal, printer, files, clock};
        status = drawmark::RunDrawmark(platform);
        stopSignal = terminal.StopSignal();
    } catch (const std::exception& error) {
        // The terminal was given back as the exception left its scope.
        std::fprintf(stderr, "drawmark: %s\n", drawmark::ShownName(error.what()).c_str());
        return 1;
    } catch (...) {
        std::fputs("drawmark: unexpected failure\n", stderr);
        return 1;
    }
    if (stopSignal != 0) {
        // Ended in order by a signal: the parent learns of it the usual way.
        std::signal(stopSignal, SIG_DFL);
        std::raise(stopSignal);
    }
    return status;
}
