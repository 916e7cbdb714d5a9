#include "printout/temporary_files.h"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <span>

#include "runtime/ending_signals.h"

namespace drawmark::printout {

namespace {

// A list the handler walks: every change is made with the signals blocked, so the handler
// sees it either before or after, never half done.
struct Temporary {
    char* path;
    std::atomic<Temporary*> next;
};

std::atomic<Temporary*> registered{nullptr};

// Every signal whose default action ends the program and that can be caught, a fault's too.
// SIGXFSZ is not among them: it is ignored, so that a file-size limit fails the write like a
// full disk.
sigset_t AllSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (const std::span<const int> signals : {EndingSignals(), FaultSignals()}) {
        for (const int signal : signals) {
            sigaddset(&set, signal);
        }
    }
    sigdelset(&set, SIGXFSZ);
    return set;
}

// Only async-signal-safe calls: unlink, sigaction and raise.
extern "C" void RemoveAndDie(int signal) {
    for (Temporary* file = registered.load(); file != nullptr; file = file->next.load()) {
        ::unlink(file->path);
    }
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    // Blocked while the handler runs, it arrives as the handler returns, now at its default.
    raise(signal);
}

}  // namespace

SignalsDeferred::SignalsDeferred() {
    const sigset_t set = AllSignals();
    sigprocmask(SIG_BLOCK, &set, &previous_);
}

SignalsDeferred::~SignalsDeferred() {
    sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

void RemoveTemporaryFilesOnSignals() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGXFSZ, &ignore, nullptr);
    const sigset_t all = AllSignals();
    for (int signal = 1; signal < NSIG; ++signal) {
        struct sigaction previous {};
        if (sigismember(&all, signal) != 1 || sigaction(signal, nullptr, &previous) != 0 ||
            previous.sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = RemoveAndDie;
        action.sa_mask = all;
        sigaction(signal, &action, nullptr);
    }
}

int MakeTemporaryFile(char* pattern) {
    const std::size_t size = std::strlen(pattern) + 1;
    auto* file = new Temporary{new char[size], {nullptr}};
    std::memcpy(file->path, pattern, size);
    const SignalsDeferred held;
    const int fd = ::mkstemp(file->path);
    if (fd < 0) {
        const int error = errno;
        delete[] file->path;
        delete file;
        errno = error;
        return -1;
    }
    std::memcpy(pattern, file->path, size);
    file->next.store(registered.load());
    registered.store(file);
    return fd;
}

void ForgetTemporaryFile(const char* path) {
    Temporary* found = nullptr;
    {
        const SignalsDeferred held;
        std::atomic<Temporary*>* link = &registered;
        for (Temporary* file = link->load(); file != nullptr; file = link->load()) {
            if (std::strcmp(file->path, path) == 0) {
                link->store(file->next.load());
                found = file;
                break;
            }
            link = &file->next;
        }
    }
    if (found != nullptr) {
        delete[] found->path;
        delete found;
    }
}

}  // namespace drawmark::printout
