#include "runtime/terminal/terminal_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <span>
#include <stdexcept>
#include <string>

#include "runtime/ending_signals.h"
#include "runtime/terminal/raw_mode.h"

namespace drawmark {

namespace {

constexpr unsigned kStopGraceSeconds = 2;

// Shared with the handlers, which call only async-signal-safe functions.
volatile std::sig_atomic_t gWaiting = 0;  // the key wait is blocked in poll()
volatile std::sig_atomic_t gStopSignal = 0;
// Taken by an exchange: a resize between a read and a clear would be lost.
std::atomic<bool> gResized = false;
std::atomic<bool> gRedraw = false;
static_assert(std::atomic<bool>::is_always_lock_free, "the handlers set them");
int gWakePipe[2] = {-1, -1};

constexpr std::array<int, 3> kStopSignals = {SIGINT, SIGTERM, SIGHUP};
constexpr std::array<int, 4> kModeSignals = {SIGALRM, SIGWINCH, SIGTSTP, SIGCONT};

alignas(16) char gSignalStack[64 * 1024];

// The dispositions found at start, given back at the end.
struct SavedAction {
    int signalNumber;
    struct sigaction action;
};
// Each signal is saved at most once.
std::array<SavedAction, NSIG> gSavedActions{};
std::size_t gSavedCount = 0;
bool gOnSignalStack = false;

void Wake() {
    if (gWakePipe[1] >= 0) {
        const char byte = 0;
        [[maybe_unused]] ssize_t ignored = write(gWakePipe[1], &byte, 1);
    }
}

bool Install(int signalNumber, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = flags;
    return sigaction(signalNumber, &action, nullptr) == 0;
}

// Passes the signal on to its default action, as if no handler had caught it.
void RaiseWithDefaultAction(int signalNumber) {
    Install(signalNumber, SIG_DFL, 0);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signalNumber);
    sigprocmask(SIG_UNBLOCK, &set, nullptr);
    raise(signalNumber);
}

void DieBy(int signalNumber) {
    RaiseWithDefaultAction(signalNumber);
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

// The grace time after a stop signal ran out: the program did not come to a key wait. An
// alarm without a stop signal came from outside and ends the program, as by default.
void OnAlarm(int) {
    const int savedErrno = errno;
    if (gStopSignal == 0) {
        GiveBackFromSignal();
        DieBy(SIGALRM);
    }
    if (gWaiting) {
        alarm(kStopGraceSeconds);
    } else {
        GiveBackFromSignal();
        DieBy(gStopSignal);
    }
    errno = savedErrno;
}

void OnFatalSignal(int signalNumber) {
    GiveBackFromSignal();
    DieBy(signalNumber);
}

void OnResize(int) {
    const int savedErrno = errno;
    gResized = true;
    Wake();
    errno = savedErrno;
}

void RedrawFromSignal() {
    TakeOverFromSignal();
    gRedraw = true;
    Wake();
}

// Ctrl-Z: the terminal is given back while the process is stopped.
void OnSuspend(int) {
    const int savedErrno = errno;
    const bool wasTakenOver = TerminalTakenOverFromSignal();
    GiveBackFromSignal();
    RaiseWithDefaultAction(SIGTSTP);  // stopped here until SIGCONT
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    sigprocmask(SIG_BLOCK, &set, nullptr);
    Install(SIGTSTP, OnSuspend, SA_RESTART);
    if (wasTakenOver) {
        RedrawFromSignal();
    }
    errno = savedErrno;
}

// Continued after a stop that was not ours to see (SIGSTOP): the shell may have changed
// the terminal's mode, so it is set again and the screen redrawn.
void OnContinue(int) {
    const int savedErrno = errno;
    if (TerminalTakenOverFromSignal()) {
        RedrawFromSignal();
    }
    errno = savedErrno;
}

std::runtime_error SetUpFailure(const char* what) {
    return std::runtime_error(std::string("cannot set up the terminal: ") + what + ": " +
                              std::strerror(errno));
}

void OpenWakePipe() {
    if (pipe(gWakePipe) != 0) {
        throw SetUpFailure("no pipe");
    }
    for (int fd : gWakePipe) {
        const int descriptorFlags = fcntl(fd, F_GETFD);
        const int statusFlags = fcntl(fd, F_GETFL);
        if (descriptorFlags < 0 || statusFlags < 0 ||
            fcntl(fd, F_SETFD, descriptorFlags | FD_CLOEXEC) != 0 ||
            fcntl(fd, F_SETFL, statusFlags | O_NONBLOCK) != 0) {
            throw SetUpFailure("pipe flags");
        }
    }
}

void SetSignalStack() {
    stack_t stack{};
    stack.ss_sp = gSignalStack;
    stack.ss_size = sizeof gSignalStack;
    if (sigaltstack(&stack, nullptr) != 0) {
        throw SetUpFailure("no signal stack");
    }
    gOnSignalStack = true;
}

// Saves the disposition of the signal; false when it is ignored.
bool Save(int signalNumber) {
    SavedAction& saved = gSavedActions[gSavedCount];
    saved.signalNumber = signalNumber;
    if (sigaction(signalNumber, nullptr, &saved.action) != 0) {
        throw SetUpFailure("signal handlers");
    }
    ++gSavedCount;
    return saved.action.sa_handler != SIG_IGN;
}

void InstallOrThrow(int signalNumber, void (*handler)(int), int flags) {
    if (!Install(signalNumber, handler, flags)) {
        throw SetUpFailure("signal handlers");
    }
}

void InstallHandlers() {
    for (int s : kStopSignals) {
        // A signal ignored by whoever started the program (nohup, a background job) stays so.
        if (Save(s)) {
            InstallOrThrow(s, OnStopSignal, SA_RESTART);
        }
    }
    const auto installFatal = [](int s) {
        Save(s);
        InstallOrThrow(s, OnFatalSignal, SA_RESETHAND | SA_ONSTACK);
    };
    // Every other signal whose default action ends the program; the stop signals, the alarm
    // and the file-size limit have handlers of their own, and SIGPIPE is ignored by the
    // program itself.
    for (const std::span<const int> signals : {FaultSignals(), EndingSignals()}) {
        for (int s : signals) {
            if (s != SIGPIPE && s != SIGALRM && s != SIGXFSZ &&
                std::find(kStopSignals.begin(), kStopSignals.end(), s) == kStopSignals.end()) {
                installFatal(s);
            }
        }
    }
    Save(SIGALRM);
    InstallOrThrow(SIGALRM, OnAlarm, SA_RESTART);
    // A write past the file-size limit then fails as on a full disk, and is undone.
    Save(SIGXFSZ);
    InstallOrThrow(SIGXFSZ, SIG_IGN, 0);
    Save(SIGWINCH);
    InstallOrThrow(SIGWINCH, OnResize, SA_RESTART);
    if (Save(SIGTSTP)) {  // ignored: no job control, Ctrl-Z does nothing
        InstallOrThrow(SIGTSTP, OnSuspend, SA_RESTART);
    }
    Save(SIGCONT);
    InstallOrThrow(SIGCONT, OnContinue, SA_RESTART);
}

}  // namespace

void InstallTerminalSignals() {
    gStopSignal = 0;
    gResized = false;
    gRedraw = false;
    gWaiting = 0;
    try {
        OpenWakePipe();
        SetSignalStack();
        InstallHandlers();
    } catch (...) {
        const int savedErrno = errno;
        RemoveTerminalSignals();
        errno = savedErrno;
        throw;
    }
}

void RemoveTerminalSignals() {
    alarm(0);
    for (std::size_t i = 0; i < gSavedCount; ++i) {
        sigaction(gSavedActions[i].signalNumber, &gSavedActions[i].action, nullptr);
    }
    gSavedCount = 0;
    if (gOnSignalStack) {
        stack_t stack{};
        stack.ss_flags = SS_DISABLE;
        sigaltstack(&stack, nullptr);
        gOnSignalStack = false;
    }
    for (int& fd : gWakePipe) {
        if (fd >= 0) {
            close(fd);
            fd = -1;
        }
    }
}

int WakeFd() {
    return gWakePipe[0];
}

void DrainWakePipe() {
    char drain[64];
    while (read(gWakePipe[0], drain, sizeof drain) > 0) {
    }
}

int StopSignalReceived() {
    return gStopSignal;
}

bool TakeRedrawRequest() {
    return gRedraw.exchange(false);
}

bool TakeResizeNotice() {
    return gResized.exchange(false);
}

void NoteResize() {
    gResized = true;
}

void SetWaitingForKey(bool waiting) {
    gWaiting = waiting ? 1 : 0;
}

ModeSignalsHeld::ModeSignalsHeld() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : kModeSignals) {
        sigaddset(&set, s);
    }
    sigprocmask(SIG_BLOCK, &set, &before_);
}

ModeSignalsHeld::~ModeSignalsHeld() {
    sigprocmask(SIG_SETMASK, &before_, nullptr);
}

}  // namespace drawmark
