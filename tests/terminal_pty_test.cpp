// The real program on a pseudo-terminal, started as a shell starts a job: what stops,
// continues, resizes and signals do to the screen and to the terminal's mode.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "support/binary_process.h"
#include "support/harness.h"
#include "support/pty_session.h"

namespace drawmark {
namespace {

using namespace std::chrono_literals;
using testing::PtySession;
using testing::SameMode;

constexpr char kAlternateScreenOn[] = "\x1b[?1049h";
constexpr char kAlternateScreenOff[] = "\x1b[?1049l";
constexpr char kMenuPrompt[] = "Press a number please";

bool Raw(const termios& mode) {
    return (mode.c_lflag & (ECHO | ICANON)) == 0 && (mode.c_lflag & ISIG) != 0;
}

std::string Describe(const std::optional<int>& status) {
    if (!status) {
        return "no status";
    }
    if (WIFEXITED(*status)) {
        return "exited " + std::to_string(WEXITSTATUS(*status));
    }
    if (WIFSIGNALED(*status)) {
        return std::string("killed by ") + strsignal(WTERMSIG(*status));
    }
    if (WIFSTOPPED(*status)) {
        return std::string("stopped by ") + strsignal(WSTOPSIG(*status));
    }
    return WIFCONTINUED(*status) ? "continued" : "status " + std::to_string(*status);
}

std::string Exited(int code) {
    return "exited " + std::to_string(code);
}

std::string KilledBy(int signalNumber) {
    return std::string("killed by ") + strsignal(signalNumber);
}

class TerminalPtyTest : public ::testing::Test {
  protected:
    // Types through the start-up screens to the menu; a new data file unless it exists.
    void ToMenu(PtySession& session, bool newFile = true) {
        ASSERT_TRUE(session.Started());
        ASSERT_TRUE(session.WaitForOutput("Press any key to continue.")) << session.Output();
        session.Type("x");
        ASSERT_TRUE(session.WaitForOutput("DISCLAIMER")) << session.Output();
        session.Type(" ");
        ASSERT_TRUE(session.WaitForOutput("Enter DEVICE:FILENAME")) << session.Output();
        session.Type("C:DRAWDATA\r");
        if (newFile) {
            ASSERT_TRUE(session.WaitForOutput("Is this a new file?")) << session.Output();
            session.Type("y");
        }
        ASSERT_TRUE(session.WaitForOutput(kMenuPrompt)) << session.Output();
    }

    // Leaves by choice 9 and checks the terminal is as it was.
    void LeaveByChoiceNine(PtySession& session) {
        session.Type("9");
        EXPECT_EQ(Describe(session.WaitForStatus()), Exited(0));
        EXPECT_TRUE(SameMode(session.Mode(), session.ModeAtStart()));
        EXPECT_EQ(dir.ReadFile("stderr.txt"), "");
    }

    testing::TempDir dir;
};

// Ctrl-Z gives the terminal back while stopped; a stop the program cannot see (SIGSTOP)
// cannot. Either way the shell sets its own mode meanwhile, and on continuing the program
// takes the terminal over again and redraws the whole screen.
TEST_F(TerminalPtyTest, StoppedAndContinuedTheScreenIsRedrawnInRawMode) {
    struct Case {
        const char* name;
        bool byCtrlZ;
    };
    for (const Case c : {Case{"Ctrl-Z", true}, Case{"SIGSTOP", false}}) {
        SCOPED_TRACE(c.name);
        PtySession session(dir.Path(), {"--printer", "LPT1.PRN"});
        ToMenu(session);
        ASSERT_TRUE(Raw(session.Mode()));
        const std::size_t beforeStop = session.Output().size();
        if (c.byCtrlZ) {
            session.Type("\x1a");
        } else {
            session.Signal(SIGSTOP);
        }
        const auto stopped = session.WaitForStatus();
        ASSERT_TRUE(stopped && WIFSTOPPED(*stopped)) << Describe(stopped);
        if (c.byCtrlZ) {
            EXPECT_TRUE(SameMode(session.Mode(), session.ModeAtStart()));
            EXPECT_TRUE(session.WaitForOutput(kAlternateScreenOff, beforeStop));
        }
        session.SetMode(session.ModeAtStart());

        const std::size_t beforeContinue = session.Output().size();
        session.Signal(SIGCONT);
        EXPECT_EQ(Describe(session.WaitForStatus()), "continued");
        EXPECT_TRUE(session.WaitForOutput(kAlternateScreenOn, beforeContinue));
        EXPECT_TRUE(session.WaitForOutput("MENU", beforeContinue));
        EXPECT_TRUE(session.WaitForOutput(kMenuPrompt, beforeContinue)) << session.Output();
        EXPECT_TRUE(Raw(session.Mode()));
        LeaveByChoiceNine(session);
    }
}

// Below the smallest size the screen gives way to a notice; back at full size it returns.
// 60 by 20 is too small and 80 by 25 large enough whatever the smallest size is exactly.
TEST_F(TerminalPtyTest, TooSmallAWhileShowsTheNoticeThenTheScreen) {
    PtySession session(dir.Path(), {"--printer", "LPT1.PRN"});
    ToMenu(session);
    const std::size_t beforeShrink = session.Output().size();
    session.Resize(60, 20);
    EXPECT_TRUE(
        session.WaitForOutput("DRAWMARK needs a terminal of at least 80 columns and", beforeShrink))
        << session.Output().substr(beforeShrink);
    EXPECT_TRUE(session.WaitForOutput("this one has 60 columns and 20 rows; please make it larger.",
                                      beforeShrink));

    const std::size_t beforeGrow = session.Output().size();
    session.Resize(80, 25);
    EXPECT_TRUE(session.WaitForOutput("MENU", beforeGrow));
    EXPECT_TRUE(session.WaitForOutput(kMenuPrompt, beforeGrow))
        << session.Output().substr(beforeGrow);
    EXPECT_TRUE(Raw(session.Mode()));
    LeaveByChoiceNine(session);
}

// Keys typed while the notice hides the screen are dropped: a whole drawing entered and
// confirmed, and 9, change nothing, also when typed just before the terminal grows again.
// Once the screen is back, keys act again.
TEST_F(TerminalPtyTest, KeysTypedBehindTheNoticeAreDropped) {
    const std::string old = testing::DataFileBytes({{{3, 11, 19, 27, 35, 43}, 49}});
    dir.WriteFile("DRAWDATA", old);
    const std::string entry = "3\r10\r22\r30\r41\r49\r17\ry";  // the numbers and the Y
    PtySession session(dir.Path(), {"--printer", "LPT1.PRN"});
    ToMenu(session, false);

    const std::size_t beforeShrink = session.Output().size();
    session.Resize(60, 20);
    ASSERT_TRUE(session.WaitForOutput("Keys are ignored until it is larger.", beforeShrink))
        << session.Output().substr(beforeShrink);
    session.Type("1" + entry + "9");
    EXPECT_EQ(Describe(session.WaitForStatus(500ms)), "no status") << "left behind the notice";
    session.Type("1" + entry + "9");  // still unread when the terminal grows
    const std::size_t beforeGrow = session.Output().size();
    session.Resize(80, 25);
    ASSERT_TRUE(session.WaitForOutput(kMenuPrompt, beforeGrow))
        << session.Output().substr(beforeGrow);
    EXPECT_EQ(Describe(session.WaitForStatus(500ms)), "no status") << "left behind the notice";
    EXPECT_EQ(session.Output().find("Enter 1st lotto number", beforeShrink), std::string::npos);
    EXPECT_TRUE(dir.ReadFile("DRAWDATA") == old) << "the data file changed";

    const std::size_t beforeEntry = session.Output().size();
    session.Type("1");
    ASSERT_TRUE(session.WaitForOutput("Enter 1st lotto number", beforeEntry));
    session.Type(entry);
    ASSERT_TRUE(session.WaitForOutput(kMenuPrompt, beforeEntry + 1));
    LeaveByChoiceNine(session);
    EXPECT_TRUE(
        dir.ReadFile("DRAWDATA") ==
        testing::DataFileBytes({{{3, 11, 19, 27, 35, 43}, 49}, {{3, 10, 22, 30, 41, 49}, 17}}));
}

// Behind the notice Ctrl-C still ends the run and gives the terminal back.
TEST_F(TerminalPtyTest, CtrlCBehindTheNoticeEndsTheRun) {
    PtySession session(dir.Path(), {"--printer", "LPT1.PRN"});
    ToMenu(session);
    const std::size_t beforeShrink = session.Output().size();
    session.Resize(60, 20);
    ASSERT_TRUE(session.WaitForOutput("Keys are ignored until it is larger.", beforeShrink));
    session.Type("\x03");
    EXPECT_EQ(Describe(session.WaitForStatus()), KilledBy(SIGINT));
    EXPECT_TRUE(SameMode(session.Mode(), session.ModeAtStart()));
    EXPECT_TRUE(session.WaitForOutput(kAlternateScreenOff, beforeShrink));
}

// Every signal that ends the run leaves the terminal as it found it, and the parent learns
// which signal it was. SIGTERM and SIGHUP end the run in order; SIGQUIT and SIGSEGV give
// the terminal back from the handler.
TEST_F(TerminalPtyTest, EndedBySignalTheTerminalIsGivenBack) {
    for (int signalNumber : {SIGTERM, SIGHUP, SIGQUIT, SIGSEGV}) {
        SCOPED_TRACE(strsignal(signalNumber));
        PtySession session(dir.Path(), {"--printer", "LPT1.PRN"});
        ToMenu(session);
        const std::size_t beforeSignal = session.Output().size();
        session.Signal(signalNumber);
        EXPECT_EQ(Describe(session.WaitForStatus()), KilledBy(signalNumber));
        EXPECT_TRUE(SameMode(session.Mode(), session.ModeAtStart()));
        EXPECT_TRUE(session.WaitForOutput(kAlternateScreenOff, beforeSignal));
    }
}

// A stop signal during long work (here a printer that takes nothing) is answered at the
// next key wait when the work ends within the grace time, and ends the process from the
// handler, terminal given back, when it does not.
TEST_F(TerminalPtyTest, StopSignalDuringLongWorkWaitsTheGraceTimeOnly) {
    dir.WriteFile("history.csv", "date,n1,n2,n3,n4,n5,n6,bonus\n2025-01-04,3,11,19,27,35,43,49\n");
    const pid_t import = testing::StartBinary(
        {"import", (dir.Path() / "history.csv").string(), (dir.Path() / "DRAWDATA").string()},
        "/dev/null", (dir.Path() / "import.txt").string(), (dir.Path() / "import.txt").string());
    ASSERT_EQ(testing::WaitForExit(import), 0) << dir.ReadFile("import.txt");
    const std::string printer = (dir.Path() / "printer").string();
    ASSERT_EQ(mkfifo(printer.c_str(), 0600), 0);

    // Starts report C; where its progress screen begins in the output.
    auto printReportC = [](PtySession& session, std::size_t& progress) {
        session.Type("3");
        ASSERT_TRUE(session.WaitForOutput("How many do you want to include?"));
        session.Type("1\r");
        ASSERT_TRUE(session.WaitForOutput("This takes time"));
        progress = session.Output().find("This takes time");
    };
    std::string whole;  // what a printer that takes everything gets, signalled at the menu
    {
        PtySession session(dir.Path(), {"--printer", "LPT1.PRN"});
        ToMenu(session, false);
        std::size_t progress = 0;
        printReportC(session, progress);
        ASSERT_TRUE(session.WaitForOutput(kMenuPrompt, progress));
        session.Signal(SIGTERM);
        ASSERT_EQ(Describe(session.WaitForStatus()), KilledBy(SIGTERM));
        whole = dir.ReadFile("LPT1.PRN");
        ASSERT_GT(whole.size(), 8192u);
    }

    for (const bool printerWakes : {false, true}) {
        SCOPED_TRACE(printerWakes ? "the printer takes the rest" : "the printer stays stuck");
        const int reader = open(printer.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        ASSERT_GE(reader, 0);
        ASSERT_GT(fcntl(reader, F_SETPIPE_SZ, 4096), 0);  // report C does not fit
        PtySession session(dir.Path(), {"--printer", "printer"});
        ToMenu(session, false);
        std::size_t progressShown = 0;
        printReportC(session, progressShown);
        // Stuck once the pipe stops filling: the next piece does not fit.
        const auto full = std::chrono::steady_clock::now() + 5s;
        int held = -1;
        for (int before = -2;
             (held != before || held < 2048) && std::chrono::steady_clock::now() < full;) {
            before = held;
            std::this_thread::sleep_for(100ms);
            ioctl(reader, FIONREAD, &held);
        }
        ASSERT_GT(held, 2048);

        const auto signalled = std::chrono::steady_clock::now();
        session.Signal(SIGTERM);
        std::string printed;
        auto takePrinted = [&] {
            char buffer[4096];
            for (ssize_t n; printerWakes && (n = read(reader, buffer, sizeof buffer)) > 0;) {
                printed.append(buffer, static_cast<std::size_t>(n));
            }
        };
        std::optional<int> status;
        while (!status && std::chrono::steady_clock::now() < signalled + 6s) {
            takePrinted();
            status = session.WaitForStatus(10ms);
        }
        const auto took = std::chrono::steady_clock::now() - signalled;
        takePrinted();
        close(reader);
        EXPECT_EQ(Describe(status), KilledBy(SIGTERM));
        EXPECT_TRUE(SameMode(session.Mode(), session.ModeAtStart()));
        EXPECT_TRUE(session.WaitForOutput(kAlternateScreenOff, progressShown));
        if (printerWakes) {
            EXPECT_LT(took, 1500ms);
            EXPECT_TRUE(printed == whole) << printed.size() << " of " << whole.size() << " bytes";
            EXPECT_TRUE(session.WaitForOutput(kMenuPrompt, progressShown)) << "back at the menu";
        } else {
            EXPECT_GE(took, 1500ms);
            EXPECT_LT(took, 5s) << "not the printer's own time limit";
            EXPECT_EQ(session.Output().find(kMenuPrompt, progressShown), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace drawmark
