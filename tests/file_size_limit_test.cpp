// A file-size limit (ulimit -f) that an append runs into: the write fails as on a full disk
// and is undone, both for an import and for a drawing entered on a terminal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/harness.h"
#include "support/program_on_terminal.h"

namespace drawmark::testing {
namespace {

using namespace std::chrono_literals;

// In bytes. A drawing takes 102 bytes in the data file, so 40 of them (4080 bytes) fit and a 41st
// (4182) does not.
constexpr rlim_t kLimit = 4096;

// The import runs once over an existing data file and once without one. Either way it must exit by
// itself with status 1 and leave the directory as it was, apart from its own output files.
TEST(FileSizeLimit, AnImportPastTheLimitWritesNothing) {
    const std::vector<Drawing> drawings = SteppedDrawings(45);  // 4590 bytes
    std::string csv = "date,n1,n2,n3,n4,n5,n6,bonus\n";
    for (std::size_t i = 0; i < drawings.size(); ++i) {
        // One drawing a year, 2000-01-01 to 2044-01-01, keeps the dates distinct and rising.
        csv += std::to_string(2000 + i) + "-01-01";
        for (int n : drawings[i].regular) {
            csv += ',';
            csv += std::to_string(n);
        }
        csv += ',';
        csv += std::to_string(drawings[i].bonus);
        csv += '\n';
    }
    // The first two drawings of the same history, 204 bytes, well under the limit.
    const std::string old = DataFileBytes({drawings.begin(), drawings.begin() + 2});
    for (const bool exists : {true, false}) {
        SCOPED_TRACE(exists ? "an existing data file" : "a new data file");
        TempDir dir;
        dir.WriteFile("h.csv", csv);
        if (exists) {
            dir.WriteFile("D.DAT", old);
        }
        // The -1 stands where the other test passes its terminal; this run has none.
        const pid_t pid = StartProgram({"import", "h.csv", "D.DAT"}, dir, -1, kLimit);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // The default action of SIGXFSZ ends a process that writes past the limit, so a normal
        // exit shows that the program deals with the failed write itself.
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 1);
        EXPECT_EQ(dir.ReadFile("err"),
                  "drawmark: D.DAT: disk full (the file-size limit is reached); nothing was "
                  "written\n");
        if (exists) {
            EXPECT_EQ(dir.ReadFile("D.DAT"), old);
        } else {
            EXPECT_FALSE(dir.Exists("D.DAT"));
        }
        // Counting the entries catches a leftover temporary file that the checks by name would
        // miss.
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            ++files;
        }
        EXPECT_EQ(files, exists ? 4u : 3u) << "h.csv, out, err and the data file only";
    }
}

TEST(FileSizeLimit, ADrawingPastTheLimitShowsDiskFullAndASignalGivesBackTheTerminal) {
    TempDir dir;
    // One line more than the limit takes.
    const std::string old = DataFileBytes(SteppedDrawings(static_cast<int>(kLimit / 102)));
    dir.WriteFile("D.DAT", old);
    const int terminal = OpenTerminal();
    ASSERT_GE(terminal, 0);
    termios before{};
    ASSERT_EQ(tcgetattr(terminal, &before), 0);

    const pid_t pid = StartProgram({"--printer", "LPT1.PRN"}, dir, terminal, kLimit);
    ASSERT_GT(pid, 0);
    // Two spaces pass the information screens, then come the file name, menu choice 1, six
    // numbers, the bonus 17 and "y" to confirm.
    TypeKeys(terminal,
             "  C:D.DAT\r1"
             "3\r10\r22\r30\r41\r49\r17\ry");
    std::string shown;
    EXPECT_TRUE(ReadUntil(terminal, shown, "Disk full")) << "the error is shown";
    EXPECT_EQ(dir.ReadFile("D.DAT"), old);
    termios raw{};
    // Without this check the comparison at the end would prove little, since a terminal that was
    // never changed would pass it too.
    ASSERT_EQ(tcgetattr(terminal, &raw), 0);
    EXPECT_FALSE(raw.c_lflag & ICANON) << "raw while the program runs";

    ::kill(pid, SIGXFSZ);
    // Gives the signal time to act; waitpid then returns 0 only if the program is still running.
    std::this_thread::sleep_for(50ms);
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, WNOHANG), 0) << "a file-size signal is ignored";
    ::kill(pid, SIGUSR1);
    // The wait can block here because SIGUSR1 is expected to end the program.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGUSR1);
    termios after{};
    ASSERT_EQ(tcgetattr(terminal, &after), 0);
    EXPECT_EQ(after.c_lflag, before.c_lflag) << "the terminal is given back";
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    EXPECT_EQ(after.c_oflag, before.c_oflag);
    EXPECT_EQ(dir.ReadFile("D.DAT"), old);
    close(terminal);
}

}  // namespace
}  // namespace drawmark::testing
