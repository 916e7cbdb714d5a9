#include "app/print_command.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "app/command_usage.h"
#include "app/exit_status.h"
#include "app/file_error_text.h"
#include "flow/print_without_menu.h"
#include "runtime/file_printer.h"
#include "runtime/posix_file_system.h"
#include "runtime/run_time_error.h"
#include "runtime/shown_name.h"
#include "runtime/standard_output_printer.h"
#include "runtime/system_clock.h"

namespace drawmark {

namespace {

constexpr OptionSpec kPrintOptions[] = {
    {"--drawings", "", "a number from 1 to 200"},
    {"--reports", "", "letters of ABCD"},
    {"--printer", "", "a PATH"},
    {"-o", "", "- (standard output)"},
    {"--help", "-h", ""},
};

// The printer of a stream nobody reads: its bytes go nowhere.
class DroppedPrinter : public PrinterSink {
  public:
    void Write(std::string_view) override {}
    void Close() override {}
};

void Say(const std::string& line) {
    std::fputs(("drawmark: " + line + "\n").c_str(), stderr);
}

int UsageFault(const std::string& what) {
    std::fputs(UsageFaultLine("print", what).c_str(), stderr);
    return kExitUsageFault;
}

// The printer's errors are 24, 25 and 27; every other is the data file's.
bool IsPrinterError(int number) {
    return number == static_cast<int>(ErrorNumber::DeviceTimeout) ||
           number == static_cast<int>(ErrorNumber::DeviceFault) ||
           number == static_cast<int>(ErrorNumber::OutOfPaper);
}

// Letters of ABCD in any order and case; A or B alone brings the other, as choice 2 prints
// both. False for anything else.
bool ReadReports(const std::string& letters, PrintRequest& request) {
    request.patternAndCounts = request.pairs = request.combinations = false;
    for (const char letter : letters) {
        switch (letter) {
            case 'A':
            case 'a':
            case 'B':
            case 'b':
                request.patternAndCounts = true;
                break;
            case 'C':
            case 'c':
                request.pairs = true;
                break;
            case 'D':
            case 'd':
                request.combinations = true;
                break;
            default:
                return false;
        }
    }
    return !letters.empty();
}

bool ReadDrawings(const std::string& text, int& drawings) {
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != text.npos) {
        return false;
    }
    drawings = std::stoi(text);
    return drawings >= 1 && drawings <= 200;
}

// Prints as asked, "-" standing for standard output; says what went wrong in one line.
int PrintAndTell(const PrintRequest& request, const std::string& printerPath) {
    const bool toStandardOutput = printerPath == "-";
    const std::string dataName = ShownName(request.dataFileName);
    const std::string printerName = toStandardOutput ? "standard output" : ShownName(printerPath);
    // With standard output closed nobody reads the stream, but the data file is still read
    // as for a print, so that a missing or bad one is the same error whatever the output.
    const bool nobodyReads = toStandardOutput && !StandardOutputPrinter::IsOpen();
    if (toStandardOutput && !nobodyReads) {
        // A reader that goes away ends the run quietly, as it would end cat.
        std::signal(SIGPIPE, SIG_DFL);
    }

    try {
        // Names on the command line are the system's own bytes, not typed code page 437.
        PosixFileSystem files("", PosixFileSystem::kLockWaitMs, NameBytes::Host);
        SystemClock clock;
        std::unique_ptr<PrinterSink> printer;
        if (nobodyReads) {
            printer = std::make_unique<DroppedPrinter>();
        } else if (toStandardOutput) {
            printer = std::make_unique<StandardOutputPrinter>();
        } else {
            printer = std::make_unique<FilePrinter>(printerPath);
        }
        const PrintResult result = PrintWithoutMenu(*printer, files, clock, request);
        switch (result.outcome) {
            case PrintOutcome::Printed:
                return 0;
            case PrintOutcome::PrinterIsDataFile:
                Say(printerName + ": is the data file " + dataName +
                    " itself; nothing was printed");
                return 1;
            case PrintOutcome::NoDrawings:
                Say(dataName + ": there are no drawings in the file; nothing was printed");
                return 1;
            case PrintOutcome::TooFewDrawings:
                Say(dataName + ": holds only " + std::to_string(result.drawingsInFile) +
                    (result.drawingsInFile == 1 ? " drawing" : " drawings") +
                    ", fewer than --drawings " + std::to_string(request.drawings) +
                    " asks for; nothing was printed");
                return 1;
        }
    } catch (const RunTimeError& error) {
        // (FileErrorLine shows the name safely itself.)
        const bool printer = IsPrinterError(error.Number());
        std::fputs((FileErrorLine(printer && toStandardOutput ? "standard output"
                                  : printer                   ? printerPath
                                                              : request.dataFileName,
                                  error) +
                    "\n")
                       .c_str(),
                   stderr);
    } catch (const std::exception& error) {
        Say(dataName + ": " + ShownName(error.what()));
    }
    return 1;
}

}  // namespace

std::span<const OptionSpec> PrintCommandOptions() {
    return kPrintOptions;
}

int RunPrintCommand(const Arguments& arguments) {
    if (!arguments.fault.empty()) {
        return UsageFault(arguments.fault);
    }
    PrintRequest request;
    if (const auto drawings = arguments.Value("--drawings");
        drawings && !ReadDrawings(*drawings, request.drawings)) {
        return UsageFault("--drawings takes a number from 1 to 200: " + *drawings);
    }
    if (const auto reports = arguments.Value("--reports");
        reports && !ReadReports(*reports, request)) {
        return UsageFault("--reports takes letters of ABCD: " + *reports);
    }
    const auto printer = arguments.Value("--printer");
    const auto output = arguments.Value("-o");
    if ((printer && *printer == "-") || (output && *output != "-")) {
        return UsageFault("-o takes only - (standard output); --printer takes a PATH");
    }
    if (printer && output) {
        return UsageFault("one printer only: --printer PATH or -o -");
    }
    if (arguments.positionals.size() != 1) {
        return UsageFault("needs one DATAFILE");
    }
    request.dataFileName = arguments.positionals.front();
    return PrintAndTell(request, output ? "-" : printer.value_or("LPT1.PRN"));
}

}  // namespace drawmark
