#pragma once

#include <csignal>
#include <span>

namespace drawmark {

// The signals that end the program by default and can be caught or blocked: interrupt,
// terminate, hang-up, quit, file-size and CPU limits, user signals and alarms, a closed pipe,
// power failure, asynchronous input, and every real-time signal (a plain kill can send any).
std::span<const int> EndingSignals();

// Holds back, for as long as it lives, every one of the ending signals, so that a change to a file
// is made whole or undone before one of them takes effect. They come through when it ends.
class SignalDeferral {
  public:
    SignalDeferral();
    ~SignalDeferral();
    SignalDeferral(const SignalDeferral&) = delete;
    SignalDeferral& operator=(const SignalDeferral&) = delete;

  private:
    sigset_t before_;
};

// Lets a write beyond the file-size limit fail (EFBIG, a full disk to this program) instead
// of ending the program in the middle of it.
void IgnoreFileSizeLimitSignal();

}  // namespace drawmark
