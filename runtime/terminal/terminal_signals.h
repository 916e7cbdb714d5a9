#pragma once

#include <csignal>

namespace drawmark {

// The process's signal handlers while the terminal is taken over (see PosixTerminal): they
// give the terminal back on every way out and tell the key wait what happened through a
// wake-up pipe and a few flags. Only one set can be installed at a time.

// Saves the present dispositions and installs the handlers, with the wake-up pipe and an
// alternate stack for the fatal signals. Throws std::runtime_error, with everything as it
// was, when any of that fails.
void InstallTerminalSignals();
// Gives back the dispositions saved, cancels a pending alarm, closes the pipe.
void RemoveTerminalSignals();

// The pipe's end to poll with the input, and the emptying of it after poll() saw it.
int WakeFd();
void DrainWakePipe();

// SIGINT, SIGTERM or SIGHUP as received first, or 0.
int StopSignalReceived();
// Whether the screen must be redrawn whole (after a stop and continue) or the terminal's
// size checked (after a resize) since the last call; each asks once.
bool TakeRedrawRequest();
bool TakeResizeNotice();
// A resize noticed by other means: the next TakeResizeNotice says so.
void NoteResize();

// Marks the time the program is blocked in its key wait: a stop signal's grace time is
// extended only while it is.
void SetWaitingForKey(bool waiting);

// Holds back the signals whose handlers change the terminal's mode, for as long as it lives.
class ModeSignalsHeld {
  public:
    ModeSignalsHeld();
    ~ModeSignalsHeld();
    ModeSignalsHeld(const ModeSignalsHeld&) = delete;
    ModeSignalsHeld& operator=(const ModeSignalsHeld&) = delete;

  private:
    sigset_t before_;
};

}  // namespace drawmark
