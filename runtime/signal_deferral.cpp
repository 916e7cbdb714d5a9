#include "runtime/signal_deferral.h"

#include <pthread.h>

#include <vector>

namespace drawmark {

std::span<const int> EndingSignals() {
    static const std::vector<int> signals = [] {
        std::vector<int> list = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGXFSZ, SIGXCPU, SIGUSR1,
                                 SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGPIPE, SIGIO};
#ifdef SIGPWR
        list.push_back(SIGPWR);
#endif
#ifdef SIGSTKFLT
        list.push_back(SIGSTKFLT);
#endif
        for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) {
            list.push_back(s);
        }
        return list;
    }();
    return signals;
}

SignalDeferral::SignalDeferral() {
    sigset_t held;
    sigemptyset(&held);
    for (int signal : EndingSignals()) {
        sigaddset(&held, signal);
    }
    pthread_sigmask(SIG_BLOCK, &held, &before_);
}

SignalDeferral::~SignalDeferral() {
    pthread_sigmask(SIG_SETMASK, &before_, nullptr);
}

void IgnoreFileSizeLimitSignal() {
    struct sigaction action {};
    action.sa_handler = SIG_IGN;
    sigemptyset(&action.sa_mask);
    sigaction(SIGXFSZ, &action, nullptr);
}

}  // namespace drawmark
