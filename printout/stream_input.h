#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "printout/escp_interpreter.h"
#include "printout/file_identity.h"

namespace drawmark::printout {

// The printer stream of a file ("-": standard input), read in pieces, once or more. Throws
// std::runtime_error with a one-line message when the file cannot be read.
//
// A regular file is taken at the length it has when it is opened: every pass reads exactly
// those bytes, so a file that grows meanwhile (a run of the program printing to it) gives
// the same pages in each pass, and one that shrinks is a failure, not fewer pages.
class PrinterInput {
  public:
    explicit PrinterInput(const std::string& path);
    ~PrinterInput();
    PrinterInput(const PrinterInput&) = delete;
    PrinterInput& operator=(const PrinterInput&) = delete;

    // The file read, standard input's included, when the system can tell.
    std::optional<FileIdentity> Identity() const { return identity_; }
    // The name as a message shows it.
    const std::string& Name() const { return name_; }

    // The first bytes of the stream, up to size of them (fewer when it is shorter), without
    // using them up: a pass still feeds them. For a look at what the file is before any
    // output is made.
    std::string_view Head(std::size_t size);
    // Makes the stream readable again from its start: a pipe or terminal is first copied
    // to a temporary file that has no name, so nothing of it stays behind.
    void AllowRereading();
    // Feeds the whole stream to the interpreter from its start, then ends its input.
    void Feed(EscpInterpreter& interpreter);

  private:
    void CloseOwned();
    void CopyAll(int copyFd);  // the rest of fd_ into copyFd, after head_

    int fd_ = -1;
    bool owned_ = false;        // fd_ is to be closed
    off_t start_ = -1;          // where the stream begins; -1 when it cannot be sought
    std::uint64_t length_ = 0;  // the stream's bytes from start_, when it can be sought
    bool fed_ = false;
    std::string head_;    // bytes read ahead from a stream that cannot be sought, not yet fed
    bool ended_ = false;  // that stream's end was met while reading ahead
    std::string peeked_;  // what Head last returned of a file that can be sought
    std::string name_;
    std::optional<FileIdentity> identity_;
};

}  // namespace drawmark::printout
