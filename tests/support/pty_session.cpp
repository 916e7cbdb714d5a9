#include "support/pty_session.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "runtime/write_all.h"
#include "support/binary_process.h"

namespace drawmark::testing {

namespace {

// The program, in the shell's child: the foreground group of its own, then exec. Only
// async-signal-safe calls from here on.
[[noreturn]] void ExecProgram(int terminal, int errors, const char* dir, char* const* argv) {
    setpgid(0, 0);
    sigset_t ttou;
    sigemptyset(&ttou);
    sigaddset(&ttou, SIGTTOU);
    sigset_t before;
    sigprocmask(SIG_BLOCK, &ttou, &before);  // a background group may take the terminal so
    tcsetpgrp(terminal, getpid());
    // The exec keeps the signal mask, so without this the program would start with SIGTTOU
    // blocked.
    sigprocmask(SIG_SETMASK, &before, nullptr);
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);  // the fatal signals leave no core file behind
    if (chdir(dir) != 0) {
        _exit(126);
    }
    dup2(terminal, STDIN_FILENO);
    dup2(terminal, STDOUT_FILENO);
    dup2(errors, STDERR_FILENO);
    execv(argv[0], argv);
    _exit(127);
}

// The stand-in shell: leads the session, starts the program and reports on it until killed.
[[noreturn]] void RunShell(const char* terminalName, int errors, int reports, const char* dir,
                           char* const* argv) {
    setsid();
    const int terminal = open(terminalName, O_RDWR);  // becomes the controlling terminal
    if (terminal < 0) {
        _exit(126);
    }
    const pid_t program = fork();
    if (program == 0) {
        ExecProgram(terminal, errors, dir, argv);
    }
    // The child does the same for itself. Whichever of the two runs first, the group exists before
    // either goes on.
    setpgid(program, program);
    close(errors);
    // The id must be the first thing in the pipe: the constructor takes the leading bytes as the
    // id and what follows as statuses.
    WriteAll(reports, &program, sizeof program);
    for (;;) {
        int status = 0;
        // The two flags make waitpid return when the program stops or continues too, not only when
        // it ends. The loop therefore goes on until a status tells of an exit or a fatal signal.
        const pid_t seen = waitpid(program, &status, WUNTRACED | WCONTINUED);
        if (seen < 0 && errno == EINTR) {
            continue;
        }
        if (seen != program) {
            break;
        }
        WriteAll(reports, &status, sizeof status);
        if (WIFEXITED(status) || WIFSIGNALED(status)) {
            break;
        }
    }
    for (;;) {
        pause();  // keeps the session and its terminal until killed
    }
}

}  // namespace

PtySession::PtySession(const std::filesystem::path& dir, const std::vector<std::string>& arguments,
                       int columns, int rows) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
        return;
    }
    // Looked up before the fork, since ptsname is not among the calls allowed in the child.
    const std::string terminalName = ptsname(master_);
    const winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0,
                       0};
    ioctl(master_, TIOCSWINSZ, &size);
    if (tcgetattr(master_, &modeAtStart_) != 0) {
        return;
    }
    // Pump reads the master until nothing is left; in blocking mode its last read would hang.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);

    const BinaryArguments argv(arguments);
    const std::string dirName = dir.string();
    const std::string errorsName = (dir / "stderr.txt").string();
    const int errors = open(errorsName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    int reports[2];
    // O_CLOEXEC closes the pipe at the program's exec, so only the shell reports. The dup2 copies
    // of the errors file don't carry the flag and stay open.
    if (errors < 0 || pipe2(reports, O_CLOEXEC) != 0) {
        return;
    }
    shell_ = fork();
    if (shell_ == 0) {
        close(master_);
        close(reports[0]);
        RunShell(terminalName.c_str(), errors, reports[1], dirName.c_str(), argv.Argv());
    }
    close(errors);
    // With the test's own copy of the write end closed, the pipe reports its end once the shell is
    // gone.
    close(reports[1]);
    reports_ = reports[0];
    if (shell_ < 0) {
        return;
    }
    // Waits up to 5 seconds for the whole process id, which tells that the shell got as far as its
    // fork.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (reportBytes_.size() < sizeof(pid_t) && std::chrono::steady_clock::now() < deadline) {
        Pump(50);
    }
    if (reportBytes_.size() >= sizeof(pid_t)) {
        std::memcpy(&program_, reportBytes_.data(), sizeof(pid_t));
        reportBytes_.erase(0, sizeof(pid_t));
        // Statuses may have arrived in the same read as the id, and Pump could not take them while
        // the id was unknown.
        TakeStatuses();
    }
}

PtySession::~PtySession() {
    if (program_ > 0 && !programEnded_) {
        // The program goes first: it is in a process group of its own, which killing the shell by
        // its id does not reach.
        kill(program_, SIGKILL);
        kill(program_, SIGCONT);
    }
    if (shell_ > 0) {
        kill(shell_, SIGKILL);
        // Reaps the shell, so no zombie is left in the test process.
        waitpid(shell_, nullptr, 0);
    }
    for (int fd : {master_, reports_}) {
        if (fd >= 0) {
            close(fd);
        }
    }
}

void PtySession::Type(std::string_view bytes) const {
    WriteAll(master_, bytes.data(), bytes.size());
}

void PtySession::Resize(int columns, int rows) const {
    const winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0,
                       0};
    ioctl(master_, TIOCSWINSZ, &size);
}

void PtySession::Signal(int signalNumber) const {
    if (program_ > 0) {
        kill(program_, signalNumber);
    }
}

bool PtySession::Pump(int timeoutMs) {
    std::array<pollfd, 2> fds = {pollfd{master_, POLLIN, 0}, pollfd{reports_, POLLIN, 0}};
    if (poll(fds.data(), fds.size(), timeoutMs) <= 0) {
        return false;
    }
    bool got = false;
    char buffer[4096];
    if (fds[0].revents & POLLIN) {
        // Drains all the output there is, however many buffers it fills. The reports below get one
        // read, and the rest waits for the next call.
        for (ssize_t n; (n = read(master_, buffer, sizeof buffer)) > 0;) {
            output_.append(buffer, static_cast<std::size_t>(n));
            got = true;
        }
    }
    // POLLHUP may come without POLLIN once the shell has gone; the read then returns 0 and adds
    // nothing.
    if (fds[1].revents & (POLLIN | POLLHUP)) {
        const ssize_t n = read(reports_, buffer, sizeof buffer);
        if (n > 0) {
            reportBytes_.append(buffer, static_cast<std::size_t>(n));
            got = true;
        }
    }
    TakeStatuses();
    return got;
}

void PtySession::TakeStatuses() {
    // Until program_ is set, the bytes at the front are the process id and must not be taken as a
    // status. Fewer bytes than a whole int stay for a later read.
    while (program_ > 0 && reportBytes_.size() >= sizeof(int)) {
        int status = 0;
        std::memcpy(&status, reportBytes_.data(), sizeof status);
        reportBytes_.erase(0, sizeof status);
        statuses_.push_back(status);
        // Once true it stays true, so the destructor sends no signal to an id that may by then
        // belong to another process.
        programEnded_ = programEnded_ || WIFEXITED(status) || WIFSIGNALED(status);
    }
}

bool PtySession::WaitForOutput(std::string_view text, std::size_t from,
                               std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        // Looks before waiting, so output that has already arrived counts. To wait for something
        // new, pass as from the output's length before the action: with 500 bytes shown, from 500
        // skips the earlier screens.
        if (from <= output_.size() && output_.find(text, from) != std::string::npos) {
            return true;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) {
            return false;
        }
        // Pump returns at the first input, perhaps with just part of the text, so the loop
        // searches again and waits only for the time left.
        Pump(static_cast<int>(left));
    }
}

std::optional<int> PtySession::WaitForStatus(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        if (!statuses_.empty()) {
            // Hands out each status once, in the order of arrival, so a stop and the end after it
            // take two calls. An empty result means that the time ran out.
            const int status = statuses_.front();
            statuses_.pop_front();
            return status;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                              deadline - std::chrono::steady_clock::now())
                              .count();
        if (left <= 0) {
            return std::nullopt;
        }
        Pump(static_cast<int>(left));
    }
}

termios PtySession::Mode() const {
    termios mode{};
    tcgetattr(master_, &mode);
    return mode;
}

void PtySession::SetMode(const termios& mode) const {
    // TCSANOW changes the mode at once, without waiting for pending output.
    tcsetattr(master_, TCSANOW, &mode);
}

bool SameMode(const termios& a, const termios& b) {
    if (a.c_iflag != b.c_iflag || a.c_oflag != b.c_oflag || a.c_cflag != b.c_cflag ||
        a.c_lflag != b.c_lflag) {
        return false;
    }
    // Compares the control characters listed here and leaves out the others, as well as the line
    // speeds, so modes that differ only there count as the same.
    for (int c : {VINTR, VQUIT, VERASE, VKILL, VEOF, VSUSP, VMIN, VTIME}) {
        if (a.c_cc[c] != b.c_cc[c]) {
            return false;
        }
    }
    return true;
}

}  // namespace drawmark::testing
