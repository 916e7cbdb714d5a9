#include "runtime/signal_deferral.h"

#include <pthread.h>

#include <initializer_list>

namespace drawmark {

SignalDeferral::SignalDeferral() {
    sigset_t held;
    sigemptyset(&held);
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGXFSZ, SIGXCPU,
                  SIGVTALRM, SIGPROF}) {
        sigaddset(&held, s);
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
