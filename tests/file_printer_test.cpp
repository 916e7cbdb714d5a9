/*
 * Runs the printer class against real files, FIFOs and a device in a temporary directory, and
 * checks both the bytes that arrive and the error number raised when they cannot. Successful
 * writes are read back from the file. Failures go through one helper that turns the thrown error
 * into a number, so a test can compare it directly: 25 for a device fault, 24 for a timeout and 27
 * for out of paper. The FIFO tests control whether a reader exists, because that decides which
 * failure the printer meets.
 */
#include "runtime/file_printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>

#include "runtime/run_time_error.h"
#include "support/harness.h"

namespace drawmark {
namespace {

using testing::TempDir;

// The error number that writing bytes to the printer raises, or 0.
int ErrorOf(FilePrinter& printer, std::string_view bytes) {
    // Only RunTimeError is turned into a number; another exception would pass through and fail the
    // test.
    try {
        printer.Write(bytes);
    } catch (const RunTimeError& error) {
        return error.Number();
    }
    return 0;
}

// GoogleTest builds a new fixture object for each test, so each one starts with an empty
// directory.
class FilePrinterTest : public ::testing::Test {
  protected:
    std::string PathOf(std::string_view name) const { return (dir.Path() / name).string(); }
    TempDir dir;
};

TEST_F(FilePrinterTest, CreatesOnFirstByteAndAppends) {
    FilePrinter printer(PathOf("LPT1.PRN"));
    EXPECT_FALSE(dir.Exists("LPT1.PRN"));  // nothing printed, nothing touched
    printer.Write("");
    EXPECT_FALSE(dir.Exists("LPT1.PRN"));
    printer.Write("AB\r\n");
    printer.Write(std::string("\x0c\x1b@", 3));
    EXPECT_EQ(dir.ReadFile("LPT1.PRN"), "AB\r\n\x0c\x1b@");

    struct stat info {};
    ASSERT_EQ(stat(PathOf("LPT1.PRN").c_str(), &info), 0);
    // umask can only be read by setting it, so it is set to 0 and put back at once. With a mask of
    // 077 the expected mode is 0600.
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(info.st_mode & 0777, 0644 & ~mask);
}

TEST_F(FilePrinterTest, AppendsToWhatIsThereAndReopensAfterClose) {
    dir.WriteFile("out.prn", "old\r\n");
    FilePrinter printer(PathOf("out.prn"));
    printer.Write("one");
    printer.Close();
    EXPECT_EQ(dir.ReadFile("out.prn"), "old\r\none");
    // Close released the file: a file put in its place is the one written next.
    ASSERT_EQ(unlink(PathOf("out.prn").c_str()), 0);
    // Had the old descriptor stayed open, these bytes would go to the unlinked file and nothing
    // would exist under the name.
    printer.Write("two");
    printer.Close();
    EXPECT_EQ(dir.ReadFile("out.prn"), "two");
}

TEST_F(FilePrinterTest, PathsThatCannotBeOpenedAreDeviceFaults) {
    FilePrinter missingDirectory(PathOf("no/such/LPT1.PRN"));
    EXPECT_EQ(ErrorOf(missingDirectory, "x"), 25);
    FilePrinter directory(dir.Path().string());
    EXPECT_EQ(ErrorOf(directory, "x"), 25);
    FilePrinter empty("");
    EXPECT_EQ(ErrorOf(empty, "x"), 25);
}

// An ordinary blocking open of a FIFO for writing waits until a reader comes. The one-second bound
// shows that the printer reports the fault instead of waiting.
TEST_F(FilePrinterTest, FifoWithoutReaderFailsAtOnce) {
    ASSERT_EQ(mkfifo(PathOf("spool").c_str(), 0600), 0);
    FilePrinter printer(PathOf("spool"));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ErrorOf(printer, "x"), 25);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

TEST_F(FilePrinterTest, DeviceThatTakesNothingTimesOut) {
    ASSERT_EQ(mkfifo(PathOf("spool").c_str(), 0600), 0);
    // A non-blocking open for reading succeeds without a writer, so one thread can hold both ends.
    const int reader = open(PathOf("spool").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    // The second argument is the time limit in milliseconds, matched by the lower bound on the
    // elapsed time below.
    FilePrinter printer(PathOf("spool"), 100);
    // More than a pipe holds, and nobody reads.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ErrorOf(printer, std::string(1 << 20, 'x')), 24);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(100));

    // A reader that takes part of it: the rest is written on, nothing lost.
    char buffer[4096];
    long taken = 0;
    while (true) {
        const ssize_t n = read(reader, buffer, sizeof buffer);
        // The pipe is empty when read returns -1 (a writer still has it open) or 0 (no writer is
        // left); either ends the loop.
        if (n <= 0) {
            break;
        }
        taken += n;
    }
    EXPECT_GT(taken, 0);
    EXPECT_EQ(ErrorOf(printer, "tail"), 0);
    close(reader);
}

TEST_F(FilePrinterTest, ReaderGoneIsDeviceFault) {
    ASSERT_EQ(mkfifo(PathOf("spool").c_str(), 0600), 0);
    const int reader = open(PathOf("spool").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    FilePrinter printer(PathOf("spool"));
    EXPECT_EQ(ErrorOf(printer, "x"), 0);
    close(reader);
    // Writing to a pipe without a reader raises SIGPIPE, whose default action would end the test
    // process. While it is ignored the write fails with an error instead, and the former handling
    // is restored afterwards.
    auto* previous = std::signal(SIGPIPE, SIG_IGN);
    EXPECT_EQ(ErrorOf(printer, "y"), 25);
    std::signal(SIGPIPE, previous);
}

// On Linux each write to /dev/full fails for lack of space, which the printer must report as out
// of paper; systems without the device skip the test.
TEST_F(FilePrinterTest, FullDeviceIsOutOfPaper) {
    if (access("/dev/full", W_OK) != 0) {
        GTEST_SKIP() << "no /dev/full";
    }
    FilePrinter printer("/dev/full");
    EXPECT_EQ(ErrorOf(printer, "x"), 27);
}

}  // namespace
}  // namespace drawmark
