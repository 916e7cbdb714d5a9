#pragma once

#include "drawings/session.h"
#include "flow/continuation.h"
#include "runtime/console.h"
#include "runtime/file_system.h"
#include "runtime/printer_channel.h"

namespace drawmark {

// Asks for the data file's name, probes it and leaves it in the session. Returns Proceed, or
// Abort or Restart when the user said so at a prompt. The printer is asked only where its
// bytes go, so that the data file is never that path.
Continuation SelectDataFile(Console& console, FileSystem& files, const PrinterChannel& printer,
                            Session& session);

}  // namespace drawmark
