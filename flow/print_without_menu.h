#pragma once

#include <cstdint>
#include <string>

#include "runtime/clock.h"
#include "runtime/file_system.h"
#include "runtime/printer_channel.h"

namespace drawmark {

// What `drawmark print` asks for: the data file, how many of its newest drawings (0: the
// newest 200, or all when fewer) and which reports.
struct PrintRequest {
    std::string dataFileName;
    int drawings = 0;
    bool patternAndCounts = true;  // reports A and B, which always come together
    bool pairs = true;             // report C
    bool combinations = true;      // report D
};

enum class PrintOutcome {
    Printed,
    PrinterIsDataFile,  // nothing read or printed
    NoDrawings,         // nothing printed
    TooFewDrawings,     // the file holds fewer than asked; nothing printed
};

struct PrintResult {
    PrintOutcome outcome = PrintOutcome::Printed;
    std::uint64_t drawingsInFile = 0;
};

// The reports a run prints that answers choice 2 with the count, then chooses 3 and 4 as
// asked, then 9: the same menu actions and exit on a console nobody sees, so the printer
// gets the same bytes. Run-time errors are raised to the caller; the printer is closed.
PrintResult PrintWithoutMenu(PrinterSink& printer, FileSystem& files, Clock& clock,
                             const PrintRequest& request);

}  // namespace drawmark
