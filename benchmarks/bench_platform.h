#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/printer_channel.h"
#include "runtime/run_time_error.h"
#include "runtime/terminal_device.h"

namespace drawmark {

// A printer that only counts what it is given.
class CountingPrinter : public PrinterSink {
  public:
    void Write(std::string_view bytes) override { written += bytes.size(); }
    void Close() override {}
    std::size_t written = 0;
};

// A screen nobody looks at and a keyboard with no keys.
class SilentTerminal : public TerminalDevice {
  public:
    void Show(const ScreenBuffer&) override {}
    std::string WaitKey() override { throw InputEnded(); }
};

}  // namespace drawmark
