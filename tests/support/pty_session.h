#pragma once

#include <sys/types.h>
#include <termios.h>

#include <chrono>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drawmark::testing {

// The program itself (DRAWMARK_BINARY) on a pseudo-terminal of its own, started as a shell
// starts a job: a small stand-in shell leads a new session on the terminal, and the program
// runs in a process group of its own in the foreground, so that Ctrl-Z really stops it. The
// shell reports every stop, continue and end of the program. Its standard error goes to
// stderr.txt in dir, which is also its working directory. Everything is killed at the end.
class PtySession {
  public:
    PtySession(const std::filesystem::path& dir, const std::vector<std::string>& arguments,
               int columns = 80, int rows = 25);
    ~PtySession();
    PtySession(const PtySession&) = delete;
    PtySession& operator=(const PtySession&) = delete;

    bool Started() const { return program_ > 0; }
    pid_t Program() const { return program_; }

    // Bytes typed at the keyboard; the terminal's line discipline sees them first.
    void Type(std::string_view bytes) const;
    // Sets the terminal's size, which signals the foreground group.
    void Resize(int columns, int rows) const;
    void Signal(int signalNumber) const;

    // Everything the program wrote to the terminal so far.
    const std::string& Output() const { return output_; }
    // Reads on until the output after offset from holds text; false when limit passes first.
    bool WaitForOutput(std::string_view text, std::size_t from = 0,
                       std::chrono::milliseconds limit = std::chrono::seconds(5));
    // The program's next wait status (stopped, continued, exited or signalled) as the shell
    // saw it; nothing when limit passes first.
    std::optional<int> WaitForStatus(std::chrono::milliseconds limit = std::chrono::seconds(5));

    // The terminal's mode now, and as it was before the program started.
    termios Mode() const;
    const termios& ModeAtStart() const { return modeAtStart_; }
    // Sets the mode as a shell does when it has the terminal.
    void SetMode(const termios& mode) const;

  private:
    // Reads what is ready, waiting up to timeoutMs; false when nothing came.
    bool Pump(int timeoutMs);
    void TakeStatuses();

    int master_ = -1;
    int reports_ = -1;  // the shell's reports: the program's pid, then its wait statuses
    pid_t shell_ = -1;
    pid_t program_ = -1;
    bool programEnded_ = false;
    termios modeAtStart_{};
    std::string output_;
    std::string reportBytes_;
    std::deque<int> statuses_;
};

// Whether two modes agree in every flag and in the characters that edit a line and signal.
bool SameMode(const termios& a, const termios& b);

}  // namespace drawmark::testing
