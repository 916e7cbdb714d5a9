#include "runtime/terminal/posix_terminal.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <stdexcept>

#include "runtime/run_time_error.h"
#include "runtime/terminal/raw_mode.h"
#include "runtime/terminal/screen_renderer.h"
#include "runtime/terminal/terminal_signals.h"

namespace drawmark {

namespace {

bool gExists = false;

// The terminal's size, when the output is a terminal that tells it.
std::optional<winsize> TerminalSize(int fd) {
    winsize size{};
    if (!isatty(fd) || ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
        return std::nullopt;
    }
    return size;
}

bool TooSmall(const winsize& size) {
    return size.ws_row < kSmallestTerminalRows || size.ws_col < kSmallestTerminalColumns;
}

std::string SizeMessage(const winsize& size) {
    return "the terminal has " + std::to_string(size.ws_col) + " columns and " +
           std::to_string(size.ws_row) + " rows; DRAWMARK needs at least " +
           std::to_string(kSmallestTerminalColumns) + " columns and " +
           std::to_string(kSmallestTerminalRows) + " rows";
}

}  // namespace

PosixTerminal::PosixTerminal(int inputFd, int outputFd) : in_(inputFd), out_(outputFd) {
    if (gExists) {
        throw std::runtime_error("the terminal is in use already");
    }
    if (const auto size = TerminalSize(out_); size && TooSmall(*size)) {
        throw std::runtime_error(SizeMessage(*size));
    }
    inputIsTerminal_ = PrepareTerminalModes(in_, out_);
    InstallTerminalSignals();
    try {
        // The handlers change the terminal's mode: held back while it is taken over here.
        const ModeSignalsHeld held;
        TakeOverTerminal();
    } catch (...) {
        RemoveTerminalSignals();
        throw;
    }
    gExists = true;
    lastTick_ = std::chrono::steady_clock::now();
    if (const auto size = TerminalSize(out_); size && TooSmall(*size)) {
        NoteResize();  // shrunk in the meantime: the notice comes with the first Show
    }
}

PosixTerminal::~PosixTerminal() {
    Restore();
}

void PosixTerminal::Restore() {
    if (restored_) {
        return;
    }
    restored_ = true;
    sigset_t all;
    sigfillset(&all);
    sigset_t before;
    sigprocmask(SIG_BLOCK, &all, &before);
    GiveBackFromSignal();
    ForgetTerminalModes();
    RemoveTerminalSignals();
    gExists = false;
    sigprocmask(SIG_SETMASK, &before, nullptr);
}

void PosixTerminal::Write(const std::string& bytes) {
    std::size_t done = 0;
    while (!outputBroken_ && done < bytes.size()) {
        const ssize_t n = write(out_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd ready{out_, POLLOUT, 0};
            if (poll(&ready, 1, 1000) <= 0) {
                outputBroken_ = true;  // a screen nobody reads is not waited for
            }
        } else {
            outputBroken_ = true;  // the terminal is gone; the input will end soon
        }
    }
}

void PosixTerminal::Show(const ScreenBuffer& screen) {
    wanted_ = screen;
    HandleSignals();
    if (!tooSmall_) {
        Draw();
    }
}

void PosixTerminal::Draw() {
    if (restored_) {
        return;
    }
    const std::string bytes = RenderScreen(onTerminal_, wanted_, redrawWhole_);
    onTerminal_ = wanted_;
    redrawWhole_ = false;
    if (!bytes.empty()) {
        Write(bytes);
    }
}

void PosixTerminal::CheckSize() {
    const auto size = TerminalSize(out_);
    redrawWhole_ = true;  // a resize may have moved or cleared anything
    const bool wasTooSmall = tooSmall_;
    tooSmall_ = size && TooSmall(*size);
    if (tooSmall_) {
        if (inputIsTerminal_) {
            decoder_.Discard();  // typed ahead for a screen no longer seen
        }
        Write(TooSmallNotice(size->ws_col, size->ws_row));
        return;
    }
    if (wasTooSmall && inputIsTerminal_) {
        // Whatever the terminal holds now was typed behind the notice; the flush takes the
        // bytes the terminal has not yet passed on as well. Before the screen is drawn, so
        // that a key typed once it can be seen is kept.
        tcflush(in_, TCIFLUSH);
        decoder_.Discard();
    }
    Draw();
}

void PosixTerminal::HandleSignals() {
    if (restored_) {
        return;
    }
    if (StopSignalReceived() != 0 && stopSignal_ == 0) {
        stopSignal_ = StopSignalReceived();
        ended_ = true;
    }
    // After a stop the terminal may show anything: redrawn whole, at the size it has now.
    const bool redraw = TakeRedrawRequest();
    if (TakeResizeNotice() || redraw) {
        CheckSize();
    }
}

void PosixTerminal::Tick() {
    const auto now = std::chrono::steady_clock::now();
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(now - lastTick_).count();
    lastTick_ = now;
    decoder_.Elapse(static_cast<int>(std::min<long long>(elapsed, 1 << 30)));
}

// Reads what the input has ready; called only when poll() said so.
void PosixTerminal::ReadInput() {
    // A terminal gives whole sequences at once; other input is taken one byte at a time,
    // so that nothing is read beyond the keys the program asks for.
    char buffer[256];
    const std::size_t wanted = inputIsTerminal_ ? sizeof buffer : 1;
    const ssize_t n = read(in_, buffer, wanted);
    if (n > 0 && tooSmall_) {
        // Typed behind the notice: read, so that the wait goes on blocking, and dropped.
    } else if (n > 0) {
        Tick();
        decoder_.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
    } else if (n == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
        endOfInput_ = true;  // end of file, or the terminal hung up
    }
}

// A decoded key; nothing when none is waiting; throws InputEnded when none can come.
std::optional<std::string> PosixTerminal::NextKeyOrEnd() {
    HandleSignals();
    if (ended_ || restored_) {
        throw InputEnded();
    }
    Tick();
    if (tooSmall_) {
        // No key acts while the screen is hidden: piped ones wait unread until it is back.
        if (endOfInput_) {
            decoder_.Finish();
            if (!decoder_.HasKey()) {
                ended_ = true;
                throw InputEnded();
            }
        }
        return std::nullopt;
    }
    if (decoder_.HasKey()) {
        return decoder_.TakeKey();
    }
    if (endOfInput_) {
        decoder_.Finish();
        if (decoder_.HasKey()) {
            return decoder_.TakeKey();
        }
        ended_ = true;
        throw InputEnded();
    }
    return std::nullopt;
}

void PosixTerminal::TakeReadyInput(const std::array<pollfd, 2>& fds) {
    if (fds[1].revents != 0) {
        DrainWakePipe();
    }
    if (fds[0].revents & POLLNVAL) {
        endOfInput_ = true;
    } else if (fds[0].revents != 0) {
        ReadInput();
    }
}

std::string PosixTerminal::WaitKey() {
    for (;;) {
        if (auto key = NextKeyOrEnd()) {
            return *key;
        }
        // While the notice is up, a terminal's keys are read to be dropped; piped keys stay
        // unread, so only a signal (a resize among them) wakes the wait.
        const bool readInput = !tooSmall_ || inputIsTerminal_;
        std::array<pollfd, 2> fds = {pollfd{readInput ? in_ : -1, POLLIN, 0},
                                     pollfd{WakeFd(), POLLIN, 0}};
        SetWaitingForKey(true);
        int ready = 0;
        if (StopSignalReceived() == 0) {  // a signal after this test still wakes poll via the pipe
            ready = poll(fds.data(), fds.size(), tooSmall_ ? -1 : decoder_.TimeoutMs());
        }
        SetWaitingForKey(false);
        if (ready < 0) {
            if (errno != EINTR) {
                endOfInput_ = true;
            }
            continue;
        }
        TakeReadyInput(fds);
    }
}

}  // namespace drawmark
