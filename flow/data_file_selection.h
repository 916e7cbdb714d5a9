#pragma once

#include "flow/continuation.h"
#include "flow/dialogue_state.h"
#include "runtime/console.h"
#include "runtime/file_system.h"
#include "runtime/printer_channel.h"

namespace drawmark {

// Asks for the data file's name and probes it. Returns SelectionDone (AbortRequested tells
// whether the user gave up), or Restart / EndAtOnce when the error prompt said so. The
// printer is asked only where its bytes go, so that the data file is never that path.
Continuation SelectDataFile(Console& console, FileSystem& files, const PrinterChannel& printer,
                            DialogueState& dialogue);

}  // namespace drawmark
