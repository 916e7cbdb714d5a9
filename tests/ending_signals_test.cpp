// Every signal whose default action ends the program ends the interactive program as it
// would, with the terminal given back first.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "support/harness.h"
#include "support/program_on_terminal.h"

namespace drawmark::testing {
namespace {

// Each signal gets its own directory, terminal and child process, so one round cannot colour the
// next. The settings are read before the program starts and again after it has died, and the two
// must agree.
TEST(EndingSignals, EachGivesBackTheTerminal) {
    for (int signalNumber : {SIGUSR1, SIGUSR2, SIGALRM, SIGXCPU, SIGVTALRM, SIGPROF, SIGQUIT,
                             SIGPWR, SIGIO, SIGSYS, SIGTRAP, SIGRTMIN + 1, SIGRTMAX}) {
        SCOPED_TRACE(strsignal(signalNumber));
        TempDir dir;
        const int terminal = OpenTerminal();
        ASSERT_GE(terminal, 0);
        termios before{};
        ASSERT_EQ(tcgetattr(terminal, &before), 0);
        const pid_t pid = StartProgram({"--printer", "LPT1.PRN"}, dir, terminal);
        ASSERT_GT(pid, 0);
        std::string shown;
        // Seeing this text proves the program has begun to draw; a signal sent earlier could
        // arrive before there was anything to give back.
        EXPECT_TRUE(ReadUntil(terminal, shown, "DRAWMARK"));
        std::this_thread::sleep_for(std::chrono::milliseconds(50));  // at its key wait
        ::kill(pid, signalNumber);
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Polling with WNOHANG keeps a program that survives the signal from hanging the test.
        // After five seconds it is killed and reaped, and status then carries SIGKILL, so the
        // check below fails as well.
        while (waitpid(pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(pid, SIGKILL);
                waitpid(pid, &status, 0);
                ADD_FAILURE() << "the program went on";
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // A program that caught the signal and then called exit would fail here: the parent must
        // see death by that very signal.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signalNumber) << status;
        termios after{};
        ASSERT_EQ(tcgetattr(terminal, &after), 0);
        EXPECT_EQ(after.c_lflag, before.c_lflag) << "the terminal is given back";
        EXPECT_EQ(after.c_iflag, before.c_iflag);
        close(terminal);
    }
}

}  // namespace
}  // namespace drawmark::testing
