#pragma once

#include <optional>
#include <string>

#include "printout/escp_interpreter.h"
#include "printout/file_identity.h"

namespace drawmark::printout {

// The printer stream of a file ("-": standard input), read in pieces, once or more. Throws
// std::runtime_error with a one-line message when the file cannot be read.
class PrinterInput {
  public:
    explicit PrinterInput(const std::string& path);
    ~PrinterInput();
    PrinterInput(const PrinterInput&) = delete;
    PrinterInput& operator=(const PrinterInput&) = delete;

    // The file read, standard input's included, when the system can tell.
    std::optional<FileIdentity> Identity() const { return identity_; }
    const std::string& Name() const { return name_; }

    // Makes the stream readable again from its start: a pipe or terminal is first copied
    // to a temporary file that has no name, so nothing of it stays behind.
    void AllowRereading();
    // Feeds the whole stream to the interpreter from its start, then ends its input.
    void Feed(EscpInterpreter& interpreter);

  private:
    void CloseOwned();
    void CopyAll(int copyFd);  // the rest of fd_ into copyFd

    int fd_ = -1;
    bool owned_ = false;  // fd_ is to be closed
    off_t start_ = -1;    // where the stream begins; -1 when it cannot be sought
    bool fed_ = false;
    std::string name_;
    std::optional<FileIdentity> identity_;
};

}  // namespace drawmark::printout
