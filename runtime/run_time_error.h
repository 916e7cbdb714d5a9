#pragma once

#include <stdexcept>
#include <string>

namespace drawmark {

// The numbered run-time errors. Only the run-time layer raises them; the program's one
// error handler reads the number and decides where the run goes on.
enum class ErrorNumber : int {
    // The file is no data file: a CSV's bytes (digits, commas, semicolons, tabs, quotes) stand
    // among its items, so nothing is written to it and it is not counted.
    TypeMismatch = 13,
    DeviceTimeout = 24,
    DeviceFault = 25,
    OutOfPaper = 27,
    BadFileNumber = 52,
    FileNotFound = 53,
    // The data file ends where a new line would not read back as its own drawing (an open
    // quote, lines run together by LF-only ends, a stray 0x1A far before the end): nothing
    // is written.
    BadFileMode = 54,
    FileAlreadyOpen = 55,
    DeviceIoError = 57,
    DiskFull = 61,
    InputPastEnd = 62,
    BadFileName = 64,
    TooManyFiles = 67,
    DeviceUnavailable = 68,
    PermissionDenied = 70,
    DiskNotReady = 71,
    DiskMediaError = 72,
    PathFileAccessError = 75,
    PathNotFound = 76,
};

class RunTimeError : public std::runtime_error {
  public:
    explicit RunTimeError(ErrorNumber number)
        : std::runtime_error("run-time error " + std::to_string(static_cast<int>(number))),
          number_(static_cast<int>(number)) {}
    explicit RunTimeError(int number)
        : std::runtime_error("run-time error " + std::to_string(number)), number_(number) {}
    // With the system's own reason ("no such file"), which a command line shows in place of
    // the number; the interactive program shows only the number.
    RunTimeError(ErrorNumber number, std::string reason) : RunTimeError(number) {
        reason_ = std::move(reason);
    }

    int Number() const { return number_; }
    // Empty when the failure has no reason beyond its number.
    const std::string& Reason() const { return reason_; }

  private:
    int number_;
    std::string reason_;
};

// The keyboard has no more keys to give (standard input ended, or a signal asked the
// program to stop). Not a run-time error: the run ends in order, files closed.
class InputEnded : public std::exception {
  public:
    const char* what() const noexcept override { return "input ended"; }
};

}  // namespace drawmark
