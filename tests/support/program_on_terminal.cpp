/*
 * Runs the real binary in a child process and talks to it through the master side of a
 * pseudo-terminal. OpenTerminal comes first, and its result goes to StartProgram, then to TypeKeys
 * and ReadUntil. The caller owns the master and the process id, so closing the one and waiting for
 * the other are left to it.
 */
#include "support/program_on_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace drawmark::testing {

int OpenTerminal() {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    const winsize size{25, 80, 0, 0};
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0 ||
        ioctl(master, TIOCSWINSZ, &size) != 0) {
        return -1;
    }
    return master;
}

pid_t StartProgram(const std::vector<std::string>& arguments, const TempDir& dir, int terminal,
                   rlim_t fileSizeLimit) {
    std::vector<std::string> all{DRAWMARK_BINARY};
    all.insert(all.end(), arguments.begin(), arguments.end());
    // The strings and pointers are prepared before the fork, because allocating memory in the
    // child may not be safe. The pointers refer into all, which must not change from here on.
    std::vector<char*> argv;
    for (std::string& argument : all) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    const std::string directory = dir.Path().string();
    const std::string slave = terminal >= 0 ? ptsname(terminal) : "";
    const pid_t pid = fork();
    if (pid != 0) {
        return pid;
    }
    // Only calls that are safe after fork, up to the exec.
    if (chdir(directory.c_str()) != 0) {
        _exit(127);
    }
    if (terminal >= 0) {
        // Only a session leader without a terminal can gain a controlling one, so this must come
        // before the open.
        setsid();
        const int fd = open(slave.c_str(), O_RDWR);  // becomes the controlling terminal
        dup2(fd, 0);
        dup2(fd, 1);
        dup2(fd, 2);
    } else {
        // The names out and err are relative and land in dir, thanks to the chdir above.
        dup2(open("/dev/null", O_RDONLY), 0);
        dup2(open("out", O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
        dup2(open("err", O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
    }
    // Set just before the exec, which keeps resource limits, so it binds the program and not the
    // test.
    const rlimit limit{fileSizeLimit, fileSizeLimit};
    setrlimit(RLIMIT_FSIZE, &limit);
    execv(argv[0], argv.data());
    _exit(127);
}

void TypeKeys(int terminal, std::string_view keys) {
    for (char key : keys) {
        if (write(terminal, &key, 1) != 1) {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

bool ReadUntil(int terminal, std::string& shown, std::string_view text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Looks at the whole of shown, so text left from an earlier call counts at once. A caller
    // waiting for it to appear again must clear shown first.
    while (shown.find(text) == std::string::npos && std::chrono::steady_clock::now() < deadline) {
        pollfd wait{terminal, POLLIN, 0};
        // The short wait of 100 ms lets the loop check the deadline even when nothing arrives.
        if (poll(&wait, 1, 100) > 0) {
            char buffer[4096];
            const ssize_t n = read(terminal, buffer, sizeof buffer);
            if (n <= 0) {
                break;
            }
            shown.append(buffer, static_cast<std::size_t>(n));
        }
    }
    return shown.find(text) != std::string::npos;
}

}  // namespace drawmark::testing
