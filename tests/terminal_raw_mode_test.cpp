// The real program on a terminal that will not take raw mode. A pseudo-terminal refuses
// tcsetattr (EIO) to a process of a background process group that is orphaned: the program
// is started so, with the terminal as its standard input and output.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

namespace drawmark {
namespace {

using namespace std::chrono_literals;

std::string ReadAll(int fd) {
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

// Session leader (owns the terminal) > middle > program; the middle one ends at once, so
// the program's parent becomes this process, in another session, and its group orphaned.
[[noreturn]] void StartSession(const char* terminalName, int errorOut, int pidOut) {
    setsid();
    const int terminal = open(terminalName, O_RDWR);  // becomes the controlling terminal
    if (terminal < 0) {
        _exit(126);
    }
    const pid_t middle = fork();
    if (middle == 0) {
        const pid_t parent = getpid();
        const pid_t program = fork();
        if (program == 0) {
            setpgid(0, 0);  // a background group of the session
            while (getppid() == parent) {
                usleep(1000);
            }
            dup2(terminal, STDIN_FILENO);
            dup2(terminal, STDOUT_FILENO);
            dup2(errorOut, STDERR_FILENO);
            execl(DRAWMARK_BINARY, "drawmark", "--printer", "/dev/null", nullptr);
            _exit(127);
        }
        [[maybe_unused]] const ssize_t written = write(pidOut, &program, sizeof program);
        _exit(0);
    }
    close(errorOut);  // the program's standard error is the pipe's only writer
    close(pidOut);
    waitpid(middle, nullptr, 0);
    for (;;) {
        pause();  // keeps the session and its terminal until killed
    }
}

TEST(TerminalRawModeTest, TerminalRefusingRawModeEndsTheRunWithAMessage) {
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const std::string terminalName = ptsname(master);
    const winsize size{25, 80, 0, 0};
    ASSERT_EQ(ioctl(master, TIOCSWINSZ, &size), 0);
    int errors[2];
    int pids[2];
    ASSERT_EQ(pipe2(errors, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(pids, O_CLOEXEC), 0);
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);

    const pid_t leader = fork();
    ASSERT_GE(leader, 0);
    if (leader == 0) {
        StartSession(terminalName.c_str(), errors[1], pids[1]);
    }
    close(errors[1]);
    close(pids[1]);
    pid_t program = -1;
    const bool started = read(pids[0], &program, sizeof program) == sizeof program;
    int status = -1;
    bool ended = false;
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (started && !ended && std::chrono::steady_clock::now() < deadline) {
        ended = waitpid(program, &status, WNOHANG | WUNTRACED) == program;
        std::this_thread::sleep_for(5ms);
    }
    if (started && (!ended || WIFSTOPPED(status))) {
        kill(program, SIGKILL);
        waitpid(program, nullptr, 0);
    }
    const std::string message = ReadAll(errors[0]);
    termios mode{};
    const bool modeRead = tcgetattr(master, &mode) == 0;
    const int flags = fcntl(master, F_GETFL);
    fcntl(master, F_SETFL, flags | O_NONBLOCK);
    const std::string shown = ReadAll(master);
    kill(leader, SIGKILL);
    waitpid(leader, nullptr, 0);
    prctl(PR_SET_CHILD_SUBREAPER, 0);
    close(errors[0]);
    close(pids[0]);
    close(master);

    ASSERT_TRUE(started);
    ASSERT_TRUE(ended) << "the program kept running";
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(message, "drawmark: cannot put the terminal into raw mode: Input/output error\n");
    EXPECT_EQ(shown, "") << "nothing is drawn";
    ASSERT_TRUE(modeRead);
    EXPECT_TRUE(mode.c_lflag & ECHO);
    EXPECT_TRUE(mode.c_lflag & ICANON);
}

}  // namespace
}  // namespace drawmark
