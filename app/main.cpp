#include <csignal>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "drawings/history_commands.h"
#include "flow/run_program.h"
#include "runtime/file_printer.h"
#include "runtime/platform.h"
#include "runtime/posix_file_system.h"
#include "runtime/signal_deferral.h"
#include "runtime/system_clock.h"
#include "runtime/terminal/posix_terminal.h"

namespace {

// The help text after the usage lines of the commands.
constexpr char kUsageAfterCommands[] =
    "       drawmark --help\n"
    "       drawmark --version\n"
    "\n"
    "DRAWMARK keeps the drawings of a 6-out-of-49 lottery with one bonus number in a data\n"
    "file, lets you enter each new drawing, and prints four analysis reports on an Epson\n"
    "compatible printer. It needs a terminal of at least 80 columns and 25 rows.\n"
    "\n"
    "Commands (without one, the interactive program starts):\n"
    "  import          append the drawings of a CSV history (a header row names the date,\n"
    "                  six number and bonus columns) that DATAFILE does not hold yet; every\n"
    "                  row is checked first, and a faulty file writes nothing\n"
    "    --dry-run     check and tell what would be appended, write nothing\n"
    "    --append-all  append the whole history, whatever DATAFILE holds\n"
    "    --columns LAYOUT  name the columns, e.g. date=1,numbers=3-8,bonus=9\n"
    "    --day-first, --month-first  how to read dates such as 05/11/2025\n"
    "  export          write DATAFILE as CSV (drawing,n1,...,n6,bonus) to OUT.csv or to\n"
    "                  standard output\n"
    "\n"
    "Options:\n"
    "  --printer PATH  append the printer's bytes to PATH: a file (created if missing) or a\n"
    "                  device such as /dev/usb/lp0; default: LPT1.PRN in the current\n"
    "                  directory\n"
    "  -h, --help      show this text and exit\n"
    "  --version       show the version and exit\n"
    "\n"
    "The data file is asked for at start as DEVICE:FILENAME. A name with one drive letter\n"
    "and a colon, such as C:DRAWDATA, means the file after the colon (DRAWDATA) in the\n"
    "current directory; any other name is a path used as typed.\n";

// drawmark import and export: no terminal and no printer; text to standard output.
int RunHistoryCommand(int argc, char** argv) {
    const std::string_view command = argv[1];
    const std::vector<std::string> arguments(argv + 2, argv + argc);
    const drawmark::CommandOutput output{
        [](std::string_view text) { std::fwrite(text.data(), 1, text.size(), stdout); },
        [](std::string_view text) { std::fwrite(text.data(), 1, text.size(), stderr); }};
    drawmark::IgnoreFileSizeLimitSignal();
    int status = 1;
    try {
        // Names on the command line are the system's own bytes, not typed code page 437.
        drawmark::PosixFileSystem files("", drawmark::PosixFileSystem::kLockWaitMs,
                                        drawmark::NameBytes::Host);
        status = command == "import" ? drawmark::RunImportCommand(files, arguments, output)
                                     : drawmark::RunExportCommand(files, arguments, output);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "drawmark: %s\n", error.what());
        return 1;
    }
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fputs("drawmark: standard output: write failed\n", stderr);
        return 1;
    }
    return status;
}

int UsageError(const std::string& message) {
    std::fprintf(stderr, "drawmark: %s (see drawmark --help)\n", message.c_str());
    return 2;
}

// --help and --version: an output that took nothing (a full disk, a closed pipe) fails.
int Print(const std::string& text) {
    if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
        std::perror("drawmark: cannot write the output");
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // A printer or screen whose reader went away is an error to report, not a way to die.
    std::signal(SIGPIPE, SIG_IGN);

    if (argc > 1 &&
        (std::string_view(argv[1]) == "import" || std::string_view(argv[1]) == "export")) {
        return RunHistoryCommand(argc, argv);
    }
    std::string printerPath = "LPT1.PRN";
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            return Print(std::string("Usage: drawmark [--printer PATH]\n") +
                         drawmark::kHistoryCommandsUsage + kUsageAfterCommands);
        }
        if (argument == "--version") {
            return Print(std::string("DRAWMARK ") + DRAWMARK_VERSION + "\n");
        }
        if (argument == "--printer") {
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                return UsageError("--printer needs a PATH");
            }
            printerPath = argv[++i];
        } else if (argument.starts_with("--printer=")) {
            printerPath = std::string(argument.substr(10));
            if (printerPath.empty()) {
                return UsageError("--printer needs a PATH");
            }
        } else {
            return UsageError((argument.starts_with("-") ? "unknown option: " : "unknown command: ") +
                              std::string(argument));
        }
    }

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
        std::fprintf(stderr, "drawmark: %s\n", error.what());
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
