#include "app/print_command.h"

#include <csignal>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "flow/print_without_menu.h"
#include "runtime/file_printer.h"
#include "runtime/posix_file_system.h"
#include "runtime/run_time_error.h"
#include "runtime/standard_output_printer.h"
#include "runtime/system_clock.h"

namespace drawmark {

const char kPrintCommandUsage[] =
    "       drawmark print [--drawings N] [--reports LETTERS] [--printer PATH | -o -] "
    "DATAFILE\n";

namespace {

void Say(const std::string& line) {
    std::fputs(("drawmark: " + line + "\n").c_str(), stderr);
}

int UsageFault(const std::string& what) {
    Say(what);
    std::fputs((std::string("Usage:\n") + kPrintCommandUsage).c_str(), stderr);
    return 2;
}

// The printer's errors are 24, 25 and 27; every other is the data file's.
bool IsPrinterError(int number) {
    return number == static_cast<int>(ErrorNumber::DeviceTimeout) ||
           number == static_cast<int>(ErrorNumber::DeviceFault) ||
           number == static_cast<int>(ErrorNumber::OutOfPaper);
}

std::string ErrorText(int number) {
    switch (static_cast<ErrorNumber>(number)) {
        case ErrorNumber::DeviceTimeout:
            return "the printer took nothing for 10 seconds";
        case ErrorNumber::DeviceFault:
            return "printer not ready (cannot be opened or written)";
        case ErrorNumber::OutOfPaper:
            return "out of paper (no space left)";
        case ErrorNumber::FileNotFound:
            return "no such file";
        case ErrorNumber::PathFileAccessError:
            return "cannot be opened (a directory, not a regular file, or access denied)";
        case ErrorNumber::PermissionDenied:
            return "in use by another program, or write-protected";
        case ErrorNumber::InputPastEnd:
            return "input past end (blanks after the last drawing)";
        case ErrorNumber::PathNotFound:
            return "path not found";
        case ErrorNumber::BadFileName:
            return "bad file name";
        case ErrorNumber::DeviceIoError:
            return "device I/O error";
        case ErrorNumber::DiskNotReady:
            return "disk not ready";
        default:
            return "run-time error " + std::to_string(number);
    }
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
    const std::string& dataName = request.dataFileName;
    const std::string printerName = toStandardOutput ? "standard output" : printerPath;
    if (toStandardOutput) {
        if (!StandardOutputPrinter::IsOpen()) {
            return 0;  // nobody reads the stream: nothing to say
        }
        // A reader that goes away ends the run quietly, as it would end cat.
        std::signal(SIGPIPE, SIG_DFL);
    }

    try {
        // Names on the command line are the system's own bytes, not typed code page 437.
        PosixFileSystem files("", PosixFileSystem::kLockWaitMs, NameBytes::Host);
        SystemClock clock;
        std::unique_ptr<PrinterSink> printer;
        if (toStandardOutput) {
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
        Say((IsPrinterError(error.Number()) ? printerName : dataName) + ": " +
            ErrorText(error.Number()));
    } catch (const std::exception& error) {
        Say(dataName + ": " + error.what());
    }
    return 1;
}

}  // namespace

int RunPrintCommand(const std::vector<std::string>& arguments) {
    PrintRequest request;
    std::string printerPath;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string argument = arguments[i];
        std::string value;
        const bool takesValue = argument == "--drawings" || argument == "--reports" ||
                                argument == "--printer" || argument == "-o";
        if (takesValue) {
            if (i + 1 >= arguments.size()) {
                return UsageFault(argument + " needs a value");
            }
            value = arguments[++i];
        } else if (const std::size_t equals = argument.find('=');
                   argument.starts_with("--") && equals != std::string::npos) {
            value = argument.substr(equals + 1);
            argument.resize(equals);
        }
        if (argument == "--drawings") {
            if (!ReadDrawings(value, request.drawings)) {
                return UsageFault("--drawings takes a number from 1 to 200: " + value);
            }
        } else if (argument == "--reports") {
            if (!ReadReports(value, request)) {
                return UsageFault("--reports takes letters of ABCD: " + value);
            }
        } else if (argument == "--printer" || argument == "-o") {
            if ((argument == "-o") != (value == "-")) {
                return UsageFault("-o takes only - (standard output); --printer takes a PATH");
            }
            if (value.empty()) {
                return UsageFault("--printer needs a PATH");
            }
            if (!printerPath.empty()) {
                return UsageFault("one printer only: --printer PATH or -o -");
            }
            printerPath = value;
        } else if (argument.starts_with("-") && argument != "-") {
            return UsageFault("unknown option for print: " + argument);
        } else {
            names.push_back(argument);
        }
    }
    if (names.size() != 1) {
        return UsageFault("print needs one DATAFILE");
    }
    request.dataFileName = names[0];
    return PrintAndTell(request, printerPath.empty() ? "LPT1.PRN" : printerPath);
}

}  // namespace drawmark
