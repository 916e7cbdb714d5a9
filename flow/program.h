#pragma once

#include "flow/program_state.h"
#include "runtime/clock.h"
#include "runtime/console.h"
#include "runtime/file_system.h"
#include "runtime/platform.h"
#include "runtime/printer_channel.h"

namespace drawmark {

// One run of the program: its state and the run-time services it speaks to. Only the top of
// the run takes it whole; it hands each routine the parts of the state and the services that
// routine uses. A restart builds a new Program.
struct Program {
    explicit Program(Platform& platform)
        : console(platform.terminal),
          printer(platform.printer),
          files(platform.files),
          clock(platform.clock) {}

    ProgramState state;
    Console console;
    PrinterChannel printer;
    FileSystem& files;
    Clock& clock;
};

}  // namespace drawmark
