#pragma once

#include <string>
#include <string_view>

#include "runtime/printer_channel.h"

namespace drawmark {

// The printer as a file or device: the bytes are appended to a path (a file created if
// missing, mode 0644; or a device such as /dev/usb/lp0, or a FIFO to a spooler). The path
// is opened at the first byte written, so a run that prints nothing never touches it.
//
// Errors raised:
//   the path cannot be opened, for any reason (missing directory, a directory,
//     no permission, a FIFO with no reader, ...)                    25 Device Fault
//   the device takes no byte for the whole timeout (10 s)          24 Device Timeout
//   no space left, quota exceeded, file too large                   27 Out of Paper
//   any other write failure                                         25 Device Fault
// After an error the path stays open for the next Write; Close releases it.
class FilePrinter : public PrinterSink {
  public:
    static constexpr int kDefaultTimeoutMs = 10000;

    explicit FilePrinter(std::string path, int timeoutMs = kDefaultTimeoutMs);
    ~FilePrinter() override;
    FilePrinter(const FilePrinter&) = delete;
    FilePrinter& operator=(const FilePrinter&) = delete;

    void Write(std::string_view bytes) override;
    void Close() override;
    std::string HostPath() const override { return path_; }

  private:
    void Open();
    void WaitUntilWritable();

    std::string path_;
    int timeoutMs_;
    int fd_ = -1;
};

}  // namespace drawmark
