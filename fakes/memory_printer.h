#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "runtime/printer_channel.h"
#include "runtime/run_time_error.h"

namespace drawmark::testing {

// Keeps every byte printed; can be told to fail.
class MemoryPrinter : public PrinterSink {
  public:
    void Write(std::string_view bytes) override;
    void Close() override { ++closes; }

    // From the next write that would take the total past limit bytes on, writes raise
    // error (the bytes up to the limit are kept). FailFrom(0, ...) fails every write. With
    // times, the printer is ready again after that many failures.
    void FailFrom(std::size_t limit, ErrorNumber error, int times = -1);
    void Repair() { failing_ = false; }

    std::string bytes;
    int closes = 0;

  private:
    bool failing_ = false;
    int failuresLeft_ = -1;
    std::size_t limit_ = 0;
    ErrorNumber error_ = ErrorNumber::OutOfPaper;
};

}  // namespace drawmark::testing
