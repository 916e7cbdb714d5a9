#include "runtime/terminal/posix_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <stdexcept>

#include "runtime/code_page_437.h"
#include "runtime/run_time_error.h"

namespace drawmark {

namespace {

constexpr int kMinimumRows = ScreenBuffer::kRows;
constexpr int kMinimumColumns = ScreenBuffer::kColumns;
constexpr unsigned kStopGraceSeconds = 2;

// Alternate screen, no automatic wrap, cursor hidden, cleared to black. And back.
constexpr char kTakeOver[] = "\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[0;40m\x1b[2J";
constexpr char kGiveBack[] = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";

// PC colour numbers 0 to 7 (black, blue, green, cyan, red, magenta, brown, white) as ANSI
// colour numbers, which order red and blue the other way round.
constexpr std::array<int, 8> kAnsiColour = {0, 4, 2, 6, 1, 5, 3, 7};

// State shared with the signal handlers; only these handlers and the one PosixTerminal use
// it. The handlers call only async-signal-safe functions.
volatile std::sig_atomic_t gExists = 0;
volatile std::sig_atomic_t gTakenOver = 0;  // our modes are on the terminal now
volatile std::sig_atomic_t gRawMode = 0;    // the input is a terminal in raw mode
volatile std::sig_atomic_t gWaiting = 0;    // WaitKey is blocked in poll()
volatile std::sig_atomic_t gStopSignal = 0;
volatile std::sig_atomic_t gResized = 0;
volatile std::sig_atomic_t gRedraw = 0;
int gInputFd = -1;
int gOutputFd = -1;
termios gSavedMode{};
termios gRawModeSettings{};
int gWakePipe[2] = {-1, -1};

constexpr std::array<int, 3> kStopSignals = {SIGINT, SIGTERM, SIGHUP};
constexpr std::array<int, 6> kFatalSignals = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGQUIT};
constexpr std::array<int, 4> kOtherSignals = {SIGALRM, SIGWINCH, SIGTSTP, SIGCONT};

alignas(16) char gSignalStack[64 * 1024];

void Wake() {
    if (gWakePipe[1] >= 0) {
        const char byte = 0;
        [[maybe_unused]] ssize_t ignored = write(gWakePipe[1], &byte, 1);
    }
}

void WriteAllFromSignal(const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t n = write(gOutputFd, bytes, size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return;
        }
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
}

void GiveBackFromSignal() {
    if (gTakenOver) {
        WriteAllFromSignal(kGiveBack, sizeof kGiveBack - 1);
        if (gRawMode) {
            tcsetattr(gInputFd, TCSANOW, &gSavedMode);
        }
        gTakenOver = 0;
    }
}

void TakeOverFromSignal() {
    if (gRawMode) {
        tcsetattr(gInputFd, TCSANOW, &gRawModeSettings);
    }
    WriteAllFromSignal(kTakeOver, sizeof kTakeOver - 1);
    gTakenOver = 1;
}

// Ends the process by the signal's default action.
void DieBy(int signalNumber) {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signalNumber, &action, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signalNumber);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(signalNumber);
    _exit(128 + signalNumber);
}

void OnStopSignal(int signalNumber) {
    const int savedErrno = errno;
    if (gStopSignal != 0) {
        GiveBackFromSignal();
        DieBy(signalNumber);
    }
    gStopSignal = signalNumber;
    Wake();
    alarm(kStopGraceSeconds);
    errno = savedErrno;
}

// The grace time after a stop signal ran out: the program did not come to a key wait.
void OnAlarm(int) {
    const int savedErrno = errno;
    if (gStopSignal != 0) {
        if (gWaiting) {
            alarm(kStopGraceSeconds);
        } else {
            GiveBackFromSignal();
            DieBy(gStopSignal);
        }
    }
    errno = savedErrno;
}

void OnFatalSignal(int signalNumber) {
    GiveBackFromSignal();
    DieBy(signalNumber);
}

void OnResize(int) {
    const int savedErrno = errno;
    gResized = 1;
    Wake();
    errno = savedErrno;
}

void Install(int signalNumber, void (*handler)(int), int flags);

// Ctrl-Z: the terminal is given back while the process is stopped.
void OnSuspend(int) {
    const int savedErrno = errno;
    const bool wasTakenOver = gTakenOver != 0;
    GiveBackFromSignal();
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTSTP, &action, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(SIGTSTP);  // stopped here until SIGCONT
    sigprocmask(SIG_BLOCK, &set, nullptr);
    Install(SIGTSTP, OnSuspend, SA_RESTART);
    if (wasTakenOver) {
        TakeOverFromSignal();
        gRedraw = 1;
        Wake();
    }
    errno = savedErrno;
}

// Continued after a stop that was not ours to see (SIGSTOP): the shell may have changed
// the terminal's mode, so it is set again and the screen redrawn.
void OnContinue(int) {
    const int savedErrno = errno;
    if (gTakenOver) {
        TakeOverFromSignal();
        gRedraw = 1;
        Wake();
    }
    errno = savedErrno;
}

void Install(int signalNumber, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    sigaction(signalNumber, &action, nullptr);
}

// The dispositions found at start, given back at the end.
struct SavedAction {
    int signalNumber;
    struct sigaction action;
};
std::array<SavedAction, kStopSignals.size() + kFatalSignals.size() + kOtherSignals.size()>
    gSavedActions{};

void InstallHandlers() {
    std::size_t saved = 0;
    auto save = [&saved](int s) {
        gSavedActions[saved].signalNumber = s;
        sigaction(s, nullptr, &gSavedActions[saved].action);
        return gSavedActions[saved++].action;
    };
    stack_t stack{};
    stack.ss_sp = gSignalStack;
    stack.ss_size = sizeof gSignalStack;
    sigaltstack(&stack, nullptr);
    for (int s : kStopSignals) {
        // A signal ignored by whoever started the program (nohup, a background job) stays so.
        if (save(s).sa_handler != SIG_IGN) {
            Install(s, OnStopSignal, SA_RESTART);
        }
    }
    for (int s : kFatalSignals) {
        save(s);
        Install(s, OnFatalSignal, SA_RESETHAND | SA_ONSTACK);
    }
    for (int s : kOtherSignals) {
        if (save(s).sa_handler == SIG_IGN && s == SIGTSTP) {
            continue;  // no job control: Ctrl-Z does nothing
        }
        Install(s,
                s == SIGALRM    ? OnAlarm
                : s == SIGWINCH ? OnResize
                : s == SIGTSTP  ? OnSuspend
                                : OnContinue,
                SA_RESTART);
    }
}

void RemoveHandlers() {
    alarm(0);
    for (const SavedAction& saved : gSavedActions) {
        sigaction(saved.signalNumber, &saved.action, nullptr);
    }
}

// The terminal's size, when the output is a terminal that tells it.
std::optional<winsize> TerminalSize(int fd) {
    winsize size{};
    if (!isatty(fd) || ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
        return std::nullopt;
    }
    return size;
}

bool TooSmall(const winsize& size) {
    return size.ws_row < kMinimumRows || size.ws_col < kMinimumColumns;
}

std::string SizeMessage(const winsize& size) {
    return "the terminal has " + std::to_string(size.ws_col) + " columns and " +
           std::to_string(size.ws_row) + " rows; DRAWMARK needs at least " +
           std::to_string(kMinimumColumns) + " columns and " + std::to_string(kMinimumRows) +
           " rows";
}

std::string MoveTo(int row, int column) {
    return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

std::string ColourSequence(int colour) {
    const int foreground = colour & 15;
    const int ansi = kAnsiColour[foreground & 7] + (foreground >= 8 ? 90 : 30);
    return "\x1b[0;" + std::to_string(ansi) + ";40" + ((colour & 16) ? ";5" : "") + "m";
}

void SetCloseOnExecAndNonBlocking(int fd) {
    fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | FD_CLOEXEC);
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

}  // namespace

PosixTerminal::PosixTerminal(int inputFd, int outputFd) : in_(inputFd), out_(outputFd) {
    if (gExists) {
        throw std::runtime_error("the terminal is in use already");
    }
    if (const auto size = TerminalSize(out_); size && TooSmall(*size)) {
        throw std::runtime_error(SizeMessage(*size));
    }
    if (pipe(gWakePipe) != 0) {
        throw std::runtime_error("cannot set up the terminal: no pipe");
    }
    SetCloseOnExecAndNonBlocking(gWakePipe[0]);
    SetCloseOnExecAndNonBlocking(gWakePipe[1]);
    gExists = 1;
    gInputFd = in_;
    gOutputFd = out_;
    gStopSignal = 0;
    gResized = 0;
    gRedraw = 0;

    inputIsTerminal_ = isatty(in_) != 0 && tcgetattr(in_, &gSavedMode) == 0;
    if (inputIsTerminal_) {
        termios raw = gSavedMode;
        // No echo, no line editing, no flow control, bytes as they come. ISIG stays: Ctrl-C
        // and Ctrl-Z keep their signals.
        raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ECHONL | IEXTEN));
        raw.c_iflag &= static_cast<tcflag_t>(~(IXON | ICRNL | INLCR | IGNCR | ISTRIP | INPCK));
        raw.c_cflag |= CS8;
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        gRawModeSettings = raw;
        gRawMode = 1;
    }
    InstallHandlers();
    sigset_t set;
    sigemptyset(&set);
    for (int s : kOtherSignals) {
        sigaddset(&set, s);
    }
    // The handlers change the terminal's mode: block them while it is taken over here.
    sigprocmask(SIG_BLOCK, &set, nullptr);
    TakeOverFromSignal();
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    lastTick_ = std::chrono::steady_clock::now();
    if (const auto size = TerminalSize(out_); size && TooSmall(*size)) {
        gResized = 1;  // shrunk in the meantime: the notice comes with the first Show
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
    if (inputIsTerminal_) {
        tcflush(in_, TCIFLUSH);  // half-read keys are not left to the shell
    }
    gRawMode = 0;
    RemoveHandlers();
    stack_t stack{};
    stack.ss_flags = SS_DISABLE;
    sigaltstack(&stack, nullptr);
    close(gWakePipe[0]);
    close(gWakePipe[1]);
    gWakePipe[0] = gWakePipe[1] = -1;
    gExists = 0;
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

// Writes the cells that differ from what the terminal shows, then places the cursor.
void PosixTerminal::Draw() {
    if (restored_) {
        return;
    }
    std::string out;
    if (!onTerminal_) {
        out += "\x1b[?25l\x1b[0;40m\x1b[2J";
        onTerminal_.emplace();  // blanks in colour 7, which look as the cleared screen
        cursorShown_ = false;
    }
    ScreenBuffer& shown = *onTerminal_;
    int row = 0;  // where the terminal's cursor stands; 0: not known
    int column = 0;
    int colour = -1;
    bool changed = false;
    for (int r = 1; r <= ScreenBuffer::kRows; ++r) {
        for (int c = 1; c <= ScreenBuffer::kColumns; ++c) {
            const Cell& cell = wanted_.At(r, c);
            Cell& old = shown.At(r, c);
            if (cell == old) {
                continue;
            }
            if (!changed && cursorShown_) {
                out += "\x1b[?25l";
                cursorShown_ = false;
            }
            changed = true;
            if (r != row || c != column) {
                out += MoveTo(r, c);
            }
            if (cell.colour != colour) {
                colour = cell.colour;
                out += ColourSequence(colour);
            }
            out += Cp437ToUtf8(cell.character);
            old = cell;
            row = r;
            // A glyph beyond ASCII may be drawn wider by some terminals: the next cell is
            // placed explicitly.
            const bool plain = cell.character >= 0x20 && cell.character < 0x7F;
            column = (plain && c < ScreenBuffer::kColumns) ? c + 1 : 0;
        }
    }
    if (changed) {
        out += "\x1b[0;40m";
    }
    if (wanted_.cursorVisible) {
        const int cursorRow = std::clamp(wanted_.cursorRow, 1, ScreenBuffer::kRows);
        const int cursorColumn = std::clamp(wanted_.cursorColumn, 1, ScreenBuffer::kColumns);
        if (changed || !cursorShown_ || shown.cursorRow != cursorRow ||
            shown.cursorColumn != cursorColumn) {
            out += MoveTo(cursorRow, cursorColumn);
        }
        if (!cursorShown_) {
            out += "\x1b[?25h";
            cursorShown_ = true;
        }
        shown.cursorRow = cursorRow;
        shown.cursorColumn = cursorColumn;
    } else if (cursorShown_) {
        out += "\x1b[?25l";
        cursorShown_ = false;
    }
    if (!out.empty()) {
        Write(out);
    }
}

void PosixTerminal::CheckSize() {
    const auto size = TerminalSize(out_);
    const bool small = size && TooSmall(*size);
    onTerminal_.reset();  // a resize may have moved or cleared anything: all is redrawn
    if (small) {
        tooSmall_ = true;
        std::string notice = "\x1b[0m\x1b[2J\x1b[H\x1b[?25lDRAWMARK needs a terminal of at least ";
        notice += std::to_string(kMinimumColumns) + " columns and " + std::to_string(kMinimumRows) +
                  " rows";
        notice += "\x1b[2;1Hthis one has " + std::to_string(size->ws_col) + " columns and " +
                  std::to_string(size->ws_row) + " rows; please make it larger.";
        Write(notice);
        cursorShown_ = false;
    } else {
        tooSmall_ = false;
        Draw();
    }
}

void PosixTerminal::HandleSignals() {
    if (restored_) {
        return;
    }
    if (gStopSignal != 0 && stopSignal_ == 0) {
        stopSignal_ = gStopSignal;
        ended_ = true;
    }
    if (gRedraw) {
        gRedraw = 0;
        onTerminal_.reset();
        gResized = 1;
    }
    if (gResized) {
        gResized = 0;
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
    if (n > 0) {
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

namespace {

// Empties the pipe that the signal handlers write to (it is non-blocking).
void DrainWakePipe() {
    char drain[64];
    while (read(gWakePipe[0], drain, sizeof drain) > 0) {
    }
}

}  // namespace

bool PosixTerminal::TakeReadyInput(const std::array<pollfd, 2>& fds) {
    if (fds[1].revents != 0) {
        DrainWakePipe();
    }
    if (fds[0].revents & POLLNVAL) {
        endOfInput_ = true;
    } else if (fds[0].revents != 0) {
        ReadInput();
    } else {
        return false;
    }
    return true;
}

std::string PosixTerminal::PollKey() {
    for (int round = 0; round < 64 && !endOfInput_; ++round) {
        std::array<pollfd, 2> fds = {pollfd{in_, POLLIN, 0}, pollfd{gWakePipe[0], POLLIN, 0}};
        if (restored_ || poll(fds.data(), fds.size(), 0) <= 0) {
            break;
        }
        if (!TakeReadyInput(fds)) {
            break;
        }
        if (decoder_.HasKey()) {
            break;
        }
    }
    return NextKeyOrEnd().value_or("");
}

std::string PosixTerminal::WaitKey() {
    for (;;) {
        if (auto key = NextKeyOrEnd()) {
            return *key;
        }
        std::array<pollfd, 2> fds = {pollfd{in_, POLLIN, 0}, pollfd{gWakePipe[0], POLLIN, 0}};
        gWaiting = 1;
        int ready = 0;
        if (gStopSignal == 0) {  // a signal after this test still wakes poll via the pipe
            ready = poll(fds.data(), fds.size(), decoder_.TimeoutMs());
        }
        gWaiting = 0;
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
