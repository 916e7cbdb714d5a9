#include "runtime/terminal/raw_mode.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <stdexcept>
#include <string>

#include "runtime/write_all.h"

namespace drawmark {

namespace {

// Alternate screen, no automatic wrap, cursor hidden, cleared to black. And back.
constexpr char kTakeOver[] = "\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[0;40m\x1b[2J";
constexpr char kGiveBack[] = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";

constexpr tcflag_t kLocalOff = ECHO | ECHONL | ICANON | IEXTEN;
constexpr tcflag_t kInputOff = IXON | ICRNL | INLCR | IGNCR | ISTRIP | INPCK;

volatile std::sig_atomic_t gTakenOver = 0;  // our modes are on the terminal now
volatile std::sig_atomic_t gRawMode = 0;    // the input is a terminal to put in raw mode
int gInputFd = -1;
int gOutputFd = -1;
termios gSavedMode{};
termios gRawModeSettings{};

// tcsetattr succeeds when any of the changes is made: the mode is read back to see.
bool RawModeTaken() {
    termios now{};
    return tcgetattr(gInputFd, &now) == 0 && (now.c_lflag & kLocalOff) == 0 &&
           (now.c_iflag & kInputOff) == 0 && now.c_cc[VMIN] == 1 && now.c_cc[VTIME] == 0;
}

}  // namespace

bool PrepareTerminalModes(int inputFd, int outputFd) {
    gInputFd = inputFd;
    gOutputFd = outputFd;
    gTakenOver = 0;
    gRawMode = isatty(inputFd) != 0 && tcgetattr(inputFd, &gSavedMode) == 0;
    if (gRawMode) {
        termios raw = gSavedMode;
        // No echo, no line editing, no flow control, bytes as they come. ISIG stays: Ctrl-C
        // and Ctrl-Z keep their signals.
        raw.c_lflag &= static_cast<tcflag_t>(~kLocalOff);
        raw.c_iflag &= static_cast<tcflag_t>(~kInputOff);
        raw.c_cflag |= CS8;
        raw.c_cc[VMIN] = 1;
        raw.c_cc[VTIME] = 0;
        gRawModeSettings = raw;
    }
    return gRawMode != 0;
}

void TakeOverTerminal() {
    if (gRawMode) {
        int error = 0;
        while (tcsetattr(gInputFd, TCSANOW, &gRawModeSettings) != 0) {
            if (errno != EINTR) {
                error = errno;
                break;
            }
        }
        if (error != 0 || !RawModeTaken()) {
            tcsetattr(gInputFd, TCSANOW, &gSavedMode);
            throw std::runtime_error(
                std::string("cannot put the terminal into raw mode") +
                (error != 0 ? std::string(": ") + std::strerror(error) : std::string()));
        }
    }
    WriteAll(gOutputFd, kTakeOver, sizeof kTakeOver - 1);
    gTakenOver = 1;
}

void TakeOverFromSignal() {
    if (gRawMode) {
        tcsetattr(gInputFd, TCSANOW, &gRawModeSettings);
    }
    WriteAll(gOutputFd, kTakeOver, sizeof kTakeOver - 1);
    gTakenOver = 1;
}

void GiveBackFromSignal() {
    if (gTakenOver) {
        WriteAll(gOutputFd, kGiveBack, sizeof kGiveBack - 1);
        if (gRawMode) {
            tcsetattr(gInputFd, TCSANOW, &gSavedMode);
        }
        gTakenOver = 0;
    }
}

bool TerminalTakenOverFromSignal() {
    return gTakenOver != 0;
}

void ForgetTerminalModes() {
    if (gRawMode) {
        tcflush(gInputFd, TCIFLUSH);  // half-read keys are not left to the shell
    }
    gRawMode = 0;
}

}  // namespace drawmark
