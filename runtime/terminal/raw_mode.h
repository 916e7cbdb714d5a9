#pragma once

namespace drawmark {

// The terminal's modes while the program runs: input raw and without echo, and on the
// screen the alternate screen, no automatic wrap and the cursor hidden. They are kept where
// the signal handlers reach them; the functions named FromSignal are async-signal-safe.

// Remembers the descriptors and the input's present mode; true when the input is a
// terminal (otherwise only the screen's modes are taken over). Changes nothing.
bool PrepareTerminalModes(int inputFd, int outputFd);

// Puts raw mode (for a terminal input) and the screen's modes on. Throws
// std::runtime_error, with the terminal as it was, when the terminal cannot be put into raw
// mode: a run with echo on is no run.
void TakeOverTerminal();

// The same from a signal handler (after a stop): nothing can be told there, so a refusal
// leaves the mode as the terminal has it.
void TakeOverFromSignal();

// Gives the former modes back, if they are taken over now.
void GiveBackFromSignal();

// Whether the modes are taken over now.
bool TerminalTakenOverFromSignal();

// The end of the run, after the modes are given back: keys not yet read are dropped and the
// input's mode is not touched again.
void ForgetTerminalModes();

}  // namespace drawmark
