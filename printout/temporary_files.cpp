#include "printout/temporary_files.h"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace drawmark::printout {

namespace {

// A list the handler walks: every change is made with the signals blocked, so the handler
// sees it either before or after, never half done.
struct Temporary {
    char* path;
    std::atomic<Temporary*> next;
};

std::atomic<Temporary*> registered{nullptr};

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Blocks the signals for its lifetime.
class SignalsHeld {
  public:
    SignalsHeld() {
        sigset_t set;
        sigemptyset(&set);
        for (const int signal : kSignals) {
            sigaddset(&set, signal);
        }
        sigprocmask(SIG_BLOCK, &set, &previous_);
    }
    ~SignalsHeld() { sigprocmask(SIG_SETMASK, &previous_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

  private:
    sigset_t previous_;
};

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

void RemoveTemporaryFilesOnSignals() {
    for (const int signal : kSignals) {
        struct sigaction previous {};
        if (sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = RemoveAndDie;
        sigemptyset(&action.sa_mask);
        for (const int other : kSignals) {
            sigaddset(&action.sa_mask, other);
        }
        sigaction(signal, &action, nullptr);
    }
}

int MakeTemporaryFile(char* pattern) {
    const std::size_t size = std::strlen(pattern) + 1;
    auto* file = new Temporary{new char[size], {nullptr}};
    std::memcpy(file->path, pattern, size);
    const SignalsHeld held;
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
        const SignalsHeld held;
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
