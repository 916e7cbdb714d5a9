#pragma once

#include <span>

namespace drawmark {

// The one list of the signals whose default action ends the program, for every part that
// must act before one of them does (put a file back, remove a temporary file, give the
// terminal back). Kept in one place because a signal missing from one copy of such a list
// is a temporary file left behind or a terminal left raw.

// Those a program may hold back while it finishes a change: interrupt, terminate, hang-up,
// quit, file-size and CPU limits, user signals, alarms, a closed pipe, power failure,
// asynchronous input, and every real-time signal (a plain kill can send any of them).
std::span<const int> EndingSignals();

// Those a fault raises (segmentation, bus and arithmetic faults, bad instructions, abort,
// trap, bad system call): a handler may catch them, but holding one back while the fault
// repeats would have the kernel kill the program without it.
std::span<const int> FaultSignals();

}  // namespace drawmark
