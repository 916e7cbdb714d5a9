#pragma once

#include "runtime/clock.h"
#include "runtime/file_system.h"
#include "runtime/printer_channel.h"
#include "runtime/terminal_device.h"

namespace drawmark {

// Everything outside the program: the real machine in main, in-memory stand-ins in tests.
struct Platform {
    TerminalDevice& terminal;
    PrinterSink& printer;
    FileSystem& files;
    Clock& clock;
};

}  // namespace drawmark
