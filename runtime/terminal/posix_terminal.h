#pragma once

#include <poll.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <optional>
#include <string>

#include "runtime/screen_buffer.h"
#include "runtime/terminal/key_decoder.h"
#include "runtime/terminal_device.h"

namespace drawmark {

// The console on the terminal of this process: the alternate screen in raw mode without
// echo, the PC's colours on a black background, code page 437 shown as UTF-8. Only one can
// exist at a time, since it owns the process's signal handlers.
//
// The terminal is given back in its former mode on every way out: the destructor (also
// when an exception unwinds), SIGINT, SIGTERM and SIGHUP (WaitKey then throws InputEnded so
// that the run ends in order; a second one, or one not answered by a key wait within two
// seconds, gives the terminal back from the handler and ends the process by the signal),
// SIGQUIT and the fatal signals (given back from the handler, then the default action),
// and Ctrl-Z (given back while stopped, taken over and redrawn on continuing).
//
// While the terminal is too small for the screen, a notice stands in its place and no key
// is returned: a terminal's keys are read and dropped, up to the moment the screen is back;
// piped keys stay unread meanwhile. The signals that end the run still do.
//
// When standard input is not a terminal, keys are decoded from its bytes the same way and
// its end makes WaitKey throw InputEnded; the screen still goes to standard
// output as escape sequences.
class PosixTerminal : public TerminalDevice {
  public:
    // Throws std::runtime_error, with the terminal and the signal handlers as they were,
    // when the terminal is smaller than 80 columns by 24 rows, cannot be put into raw mode or
    // the handlers cannot be set up, or another PosixTerminal exists.
    explicit PosixTerminal(int inputFd = STDIN_FILENO, int outputFd = STDOUT_FILENO);
    ~PosixTerminal() override;
    PosixTerminal(const PosixTerminal&) = delete;
    PosixTerminal& operator=(const PosixTerminal&) = delete;

    void Show(const ScreenBuffer& screen) override;
    std::string WaitKey() override;

    // Gives the terminal back now; later calls and the destructor do nothing more.
    void Restore();

    // The signal that ended the input (SIGINT, SIGTERM or SIGHUP), or 0.
    int StopSignal() const { return stopSignal_; }

  private:
    void Draw();
    void HandleSignals();
    void CheckSize();
    void ReadInput();
    // Acts on what poll() reported for the terminal and the wake-up pipe.
    void TakeReadyInput(const std::array<pollfd, 2>& fds);
    void Tick();
    std::optional<std::string> NextKeyOrEnd();
    void Write(const std::string& bytes);

    int in_;
    int out_;
    bool inputIsTerminal_ = false;
    bool restored_ = false;
    bool endOfInput_ = false;
    bool ended_ = false;
    int stopSignal_ = 0;
    bool outputBroken_ = false;
    bool tooSmall_ = false;

    KeyDecoder decoder_;
    std::chrono::steady_clock::time_point lastTick_;

    ScreenBuffer wanted_;       // the latest screen given to Show
    ScreenBuffer onTerminal_;   // what the terminal shows: at first the screen just cleared
    bool redrawWhole_ = false;  // what the terminal shows is not known
};

}  // namespace drawmark
