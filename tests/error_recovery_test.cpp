// Whole runs in which something fails: what the user is told, and where the run goes on.
#include <gtest/gtest.h>

#include "support/harness.h"
#include "support/screen_fixture.h"

namespace drawmark::testing {
namespace {

// The search resumes one character after each match, so overlapping matches count too: "aa" occurs
// twice in "aaa".
std::size_t Occurrences(const std::string& haystack, const std::string& needle) {
    std::size_t count = 0;
    for (std::size_t at = haystack.find(needle); at != std::string::npos;
         at = haystack.find(needle, at + 1)) {
        ++count;
    }
    return count;
}

// Row, column and the text that must stand there.
const Shown kIntroduction = {22, 6, "Press any key to continue."};
const std::string kPrinterNotReady = "Printer not ready        -Press  R=Retry  A=Abort";
const std::vector<Drawing> kThreeDrawings = {
    {{1, 2, 3, 4, 5, 6}, 7}, {{10, 20, 30, 40, 41, 42}, 1}, {{3, 13, 23, 33, 43, 49}, 8}};

// The first run is cut off by the printer, R restarts the program, and the same keys then carry a
// second run to its end. The printer's bytes hold both runs one after the other.
TEST(ErrorRecovery, RetryAfterAPrinterFailureStartsAFreshRun) {
    const KeyList start = StartUpKeys();
    TestMachine machine(start + "2" + Typed("3\r") + "r" + start + "2" + Typed("3\r") + "9");
    machine.dir.WriteFile("DRAW.DAT", DataFileBytes(kThreeDrawings));
    // The printer takes 50 bytes and then fails once, so the second run prints normally and its
    // output starts at offset 50.
    machine.printer.FailFrom(50, ErrorNumber::OutOfPaper, 1);
    machine.Run();

    const Shown prompt = {22, 3, kPrinterNotReady};
    EXPECT_EQ(WaitsShowing(machine.terminal, 22, 3, kPrinterNotReady).size(), 1u);
    EXPECT_TRUE(
        MatchesScreen("introduction", WaitShowingAfter(machine.terminal, prompt, kIntroduction)))
        << "Retry shows the introduction again";
    // Each run waits twice while this text stands, before "3" and before Enter, which makes four
    // waits over two runs.
    EXPECT_EQ(WaitsShowing(machine.terminal, 22, 3, "We have  3  drawings").size(), 4u)
        << "the count (two keys, \"3\" and Enter) is asked again after the restart";

    // The fresh run prints as the first of its kind: no form feed before its first page,
    // page 1 again, and only its own three drawings.
    const std::string second = machine.printer.bytes.substr(50);
    EXPECT_EQ(second.substr(0, 2), "\x1b@");
    EXPECT_NE(second.find("PAGE   1 "), std::string::npos);
    // The first run stopped at byte 50, before its total line, so the only total comes from the
    // second run.
    EXPECT_EQ(Occurrences(machine.printer.bytes, "TOTAL DRAWINGS =  3 "), 1u);
    EXPECT_EQ(machine.printer.bytes.substr(machine.printer.bytes.size() - 3), "\x0c\x1b@")
        << "choice 9 ejects the page and resets the printer, no line end after";
}

// The first "a" leads to the exit, which tries to eject the page and fails again. At the prompt
// that returns, "x" is ignored and the second "a" ends the run, so the prompt is waited at three
// times.
TEST(ErrorRecovery, AbortDuringAReportAndAgainWhenTheExitFails) {
    TestMachine machine(StartUpKeys() + "2" + Typed("3\r") + "a" + "x" + "a");
    machine.dir.WriteFile("DRAW.DAT", DataFileBytes(kThreeDrawings));
    // With no count given the failure lasts, which is why the exit's form feed meets it too.
    machine.printer.FailFrom(200, ErrorNumber::OutOfPaper);
    EXPECT_EQ(machine.Run(), 0);

    const auto prompts = WaitsShowing(machine.terminal, 22, 3, kPrinterNotReady);
    ASSERT_EQ(prompts.size(), 3u) << "the exit's form feed fails too: the prompt returns";
    EXPECT_EQ(machine.terminal.KeysLeft(), 0u) << "the second Abort is the last key read";
    EXPECT_EQ(machine.printer.bytes.size(), 200u);
    EXPECT_EQ(machine.terminal.LastShown().Text(), ScreenBuffer().Text())
        << "the second Abort clears the screen and ends";
}

// Answering "y" creates no file, so the report is the first to miss it, and R restarts from the
// introduction. The second run answers "n" and leaves from the file dialogue, whose message is
// worded differently and so is not counted below.
TEST(ErrorRecovery, AReportBeforeTheFirstDrawingOfANewFile) {
    TestMachine machine(StartUpKeys("C:NEW.DAT") + "y" + "2" + "R" + StartUpKeys("C:NEW.DAT") +
                        "n" + "a");
    machine.Run();
    const Shown prompt = {22, 3, "File not found           -Press  R=Retry  A=Abort"};
    EXPECT_EQ(WaitsShowing(machine.terminal, 22, 3, prompt.text).size(), 1u);
    EXPECT_TRUE(
        MatchesScreen("introduction", WaitShowingAfter(machine.terminal, prompt, kIntroduction)));
    EXPECT_EQ(machine.printer.bytes, "");
    EXPECT_FALSE(machine.dir.Exists("NEW.DAT"));
}

}  // namespace
}  // namespace drawmark::testing
