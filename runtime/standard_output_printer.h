#pragma once

#include <string_view>

#include "runtime/printer_channel.h"

namespace drawmark {

// The printer as standard output, for a stream piped on to another program. The descriptor
// is the caller's: never opened or closed here. A write that fails raises 25 Device Fault,
// or 27 Out of Paper when the disk behind it is full.
class StandardOutputPrinter : public PrinterSink {
  public:
    // Whether standard output is there to write to at all.
    static bool IsOpen();

    void Write(std::string_view bytes) override;
    void Close() override {}
};

}  // namespace drawmark
