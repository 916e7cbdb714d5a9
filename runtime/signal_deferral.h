#pragma once

#include <csignal>

namespace drawmark {

// Holds back, for as long as it lives, every one of EndingSignals() (runtime/ending_signals.h), so
// that a change to a file is made whole or undone before one of them takes effect. They come
// through when it ends.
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
