#pragma once

#include "reports/page_state.h"
#include "runtime/console.h"
#include "runtime/printer_channel.h"

namespace drawmark {

// The orderly end: ejects the last page and resets the printer when a page was printed in
// this run, then clears the screen. The caller then ends the run.
void ExitProgram(Console& console, PrinterChannel& printer, const PageState& page);

// The end without printer output: clear the screen.
void EndAtOnce(Console& console);

}  // namespace drawmark
