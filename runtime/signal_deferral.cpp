/*
 * Blocks signals through the calling thread's mask, and sets one signal to be ignored
 * process-wide.
 */
#include "runtime/signal_deferral.h"

#include <pthread.h>

#include "runtime/ending_signals.h"

namespace drawmark {

SignalDeferral::SignalDeferral() {
    sigset_t held;
    sigemptyset(&held);
    for (int signal : EndingSignals()) {
        sigaddset(&held, signal);
    }
    pthread_sigmask(SIG_BLOCK, &held, &before_);
}

SignalDeferral::~SignalDeferral() {
    // Puts back the saved mask instead of unblocking, so an inner deferral leaves an outer one in
    // force.
    pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

void IgnoreFileSizeLimitSignal() {
    struct sigaction action {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    sigaction(SIGXFSZ, &action, nullptr);
}

}  // namespace drawmark
