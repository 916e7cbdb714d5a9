/*
 * Hands out two fixed lists of signal numbers, one for signals that end the program and one for
 * faults. Both spans point into static storage, so they stay valid after the call returns.
 */
#include "runtime/ending_signals.h"

#include <csignal>
#include <vector>

namespace drawmark {

std::span<const int> EndingSignals() {
    // Built once: the real-time range is no compile-time constant.
    static const std::vector<int> signals = [] {
        std::vector<int> list = {SIGINT,  SIGTERM, SIGHUP,    SIGQUIT, SIGXFSZ, SIGXCPU, SIGUSR1,
                                 SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGPIPE, SIGIO};
#ifdef SIGPWR
        // Not every platform defines this signal, nor SIGSTKFLT below.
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

std::span<const int> FaultSignals() {
    static constexpr int kFaults[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
    return kFaults;
}

}  // namespace drawmark
