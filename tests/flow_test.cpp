// The main flow through the whole program: start-up screens, data-file dialogue, menu, exit
// and the error handler. The screens themselves are compared whole in screens_test.cpp.
#include <gtest/gtest.h>

#include "flow/exit_program.h"
#include "support/harness.h"
#include "support/screen_checks.h"
#include "support/screen_fixture.h"

namespace drawmark::testing {
namespace {

const Shown kIntroduction = {22, 6, "Press any key to continue."};
const Shown kDisclaimer = {8, 36, "DISCLAIMER"};
// Matches at each wait while the name is being typed, since the answer stands to the right of this
// text.
const Shown kFilePrompt = {6, 4, "Enter DEVICE:FILENAME TO BE USED:"};
// The prompt with nothing typed after it.
const Shown kEmptyFilePrompt = {6, 4, "Enter DEVICE:FILENAME TO BE USED:                 (eg."};
const Shown kMenu = {22, 3, "Press a number please"};
const Shown kNewFile = {22, 3, "Is this a new file?"};
const Shown kNotFound = {22, 3, "File not found / File path invalid"};

// A wait is one point at which the program asks for a key, so the count also tells how many keys
// were read while the text stood there.
std::size_t CountWaits(const ScriptedTerminal& terminal, const Shown& what) {
    return WaitsShowing(terminal, what.row, what.column, what.text).size();
}

// Compares the last screen with a newly made buffer, so a message left anywhere on it fails the
// check.
bool EndedOnAClearScreen(const TestMachine& machine) {
    return machine.terminal.LastShown() == ScreenBuffer();
}

// The second pair are keys that arrive as two characters. If only the first character were taken,
// the second would answer the next screen and shift each later key. The missing file, "n" and "a"
// merely bring the run to an end.
TEST(StartUpScreens, AnyKeyEndsEachInformationScreenTwoCharacterKeysToo) {
    for (const KeyList& first : {KeyList{" ", "x"}, KeyList{keys::kUp, keys::Function(1)}}) {
        TestMachine machine(first + Typed("C:X\r") + "n" + "a");
        machine.Run();
        EXPECT_EQ(CountWaits(machine.terminal, kIntroduction), 1u);
        EXPECT_EQ(CountWaits(machine.terminal, kDisclaimer), 1u);
        EXPECT_TRUE(MatchesScreen("data_file_prompt", WaitShowing(machine.terminal, kFilePrompt)));
    }
}

TEST(DataFileSelection, ExistingFileGoesStraightToTheMenu) {
    TestMachine machine(StartUpKeys("C:DRAW.DAT") + "9");
    machine.dir.WriteFile("DRAW.DAT", DataFileBytes({{{1, 2, 3, 4, 5, 6}, 7}}));
    EXPECT_EQ(machine.Run(), 0);
    // No message came between the name and the menu: every wait after the disclaimer shows
    // the prompt with the name being typed, or the menu.
    EXPECT_EQ(CountWaits(machine.terminal, kFilePrompt), std::string("C:DRAW.DAT\r").size());
    EXPECT_TRUE(MatchesScreen("menu", WaitShowing(machine.terminal, kMenu)));
    // Two information screens, eleven waits for the ten characters of the name and Enter, and one
    // menu wait make 14. An unexpected message in between would raise the total.
    EXPECT_EQ(machine.terminal.Waits(),
              2 + CountWaits(machine.terminal, kFilePrompt) + CountWaits(machine.terminal, kMenu));
    EXPECT_TRUE(EndedOnAClearScreen(machine)) << "the end clears the screen";
    EXPECT_EQ(machine.printer.bytes, "") << "and prints nothing";
}

// The question is waited at twice, for "x" and for "y". Answering yes only accepts the name; the
// file must still be absent when the run ends.
TEST(DataFileSelection, NewFileAnsweredYesShowsTheMenuWithoutCreatingTheFile) {
    TestMachine machine(StartUpKeys("C:NEW.DAT") + "x" + "y" + "9");
    machine.Run();
    const auto questions = WaitsShowing(machine.terminal, kNewFile.row, 3, kNewFile.text);
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_TRUE(MatchesScreen("new_file_question", machine.terminal.AtWait(questions[0])));
    EXPECT_EQ(machine.terminal.AtWait(questions[1]), machine.terminal.AtWait(questions[0]))
        << "x is ignored";
    EXPECT_TRUE(MatchesScreen("menu", WaitShowingAfter(machine.terminal, kNewFile, kMenu)));
    EXPECT_FALSE(machine.dir.Exists("NEW.DAT"));
}

// After "n" the not-found message takes only its own answers: "z" leaves it standing and "r"
// returns to the name prompt.
TEST(DataFileSelection, NoThenRetryAsksForANameAgain) {
    TestMachine machine(StartUpKeys("C:NEW.DAT") + "n" + "z" + "r" + Typed("C:DRAW.DAT\r") + "9");
    machine.dir.WriteFile("DRAW.DAT", DataFileBytes({}));
    machine.Run();
    EXPECT_EQ(CountWaits(machine.terminal, kNotFound), 2u) << "z is ignored";
    // Looking for the prompt with blanks up to the example picks the wait before the first new
    // character; the plain prompt text would also match once typing had begun.
    EXPECT_TRUE(MatchesScreen("data_file_prompt",
                              WaitShowingAfter(machine.terminal, kNotFound, kEmptyFilePrompt)))
        << "the prompt again over the old answer, the message line empty";
    EXPECT_TRUE(MatchesScreen("menu", WaitShowing(machine.terminal, kMenu)));
    // This Retry stays inside the file dialogue, unlike the general error prompt's, which shows
    // the introduction again.
    EXPECT_EQ(CountWaits(machine.terminal, kIntroduction), 1u) << "no restart";
}

// The capital A is accepted here just as the small letter is in other tests.
TEST(DataFileSelection, NoThenAbortEndsTheProgram) {
    TestMachine machine(StartUpKeys("C:NEW.DAT") + "n" + "A");
    EXPECT_EQ(machine.Run(), 0);
    EXPECT_EQ(CountWaits(machine.terminal, kMenu), 0u);
    EXPECT_TRUE(EndedOnAClearScreen(machine));
    EXPECT_EQ(machine.printer.bytes, "");
}

TEST(DataFileSelection, DriveNotReadyProbesAgainAfterEveryKey) {
    TestMachine machine(StartUpKeys("A:DRAW.DAT") + " " + " " + "9");
    machine.dir.WriteFile("DRAW.DAT", DataFileBytes({}));
    // The first two opens fail and the third succeeds, so each of the two spaces answers one
    // message and sets off one new probe.
    machine.files.Fail(FileCall::OpenForReading, 1, ErrorNumber::DiskNotReady, 2);
    machine.Run();
    EXPECT_EQ(CountWaits(machine.terminal, {22, 3, "Drive not ready  -Press any key to continue"}),
              2u);
    EXPECT_TRUE(MatchesScreen("menu", WaitShowing(machine.terminal, kMenu)));
    // Two failed probes and one good one; the menu itself opens nothing.
    EXPECT_EQ(machine.files.Calls(FileCall::OpenForReading), 3);
}

// 20 characters: the last four stand over "(eg." of the example; the probe opens the whole
// name (a file by a shorter name would not be there, and the new-file question would come).
TEST(DataFileSelection, LongAnswerRunsOverTheExampleAndIsUsedWhole) {
    const std::string name = "C:AVERYLONGNAME.DATA";
    TestMachine machine(StartUpKeys(name) + "9");
    machine.dir.WriteFile("AVERYLONGNAME.DATA", DataFileBytes({}));
    machine.Run();
    // The answer starts in column 38, so its 20 characters fill columns 38 to 57, and the last
    // four cover the "(eg." in columns 54 to 57.
    EXPECT_TRUE(
        MatchesScreen("data_file_long_answer", WaitShowing(machine.terminal, {6, 38, name})));
    EXPECT_EQ(CountWaits(machine.terminal, kNewFile), 0u);
    EXPECT_TRUE(MatchesScreen("menu", WaitShowing(machine.terminal, kMenu)));
}

// A missing file and a drive that is not ready have dialogues of their own at this point.
// Permission denied has none, so it goes to the general handler.
TEST(DataFileSelection, OtherErrorsGetTheGeneralPromptAndAbortEnds) {
    TestMachine machine(StartUpKeys("C:DRAW.DAT") + "a");
    machine.files.Fail(FileCall::OpenForReading, 1, ErrorNumber::PermissionDenied);
    EXPECT_EQ(machine.Run(), 0);
    EXPECT_TRUE(MatchesScreen("error_prompt_data_file",
                              WaitShowing(machine.terminal, {22, 3, "Disk is write protected"})));
    // The one "a" was read, so the end came from Abort and not from a run that stopped before the
    // prompt.
    EXPECT_EQ(machine.terminal.KeysLeft(), 0u);
    EXPECT_TRUE(EndedOnAClearScreen(machine));
}

TEST(MainMenu, IgnoresKeysOtherThanTheChoices) {
    // Letters, Enter and two-character keys are included as well as digits that are no choice.
    const KeyList ignored = {"0", "5", "8", "A", keys::kUp, keys::Function(1), "\r"};
    TestMachine machine(StartUpKeys() + ignored + "9");
    machine.dir.WriteFile("DRAW.DAT", DataFileBytes({}));
    machine.Run();
    const auto menus = WaitsShowing(machine.terminal, kMenu.row, kMenu.column, kMenu.text);
    // Seven ignored keys and the closing "9" make eight waits, and each must show the unchanged
    // menu.
    ASSERT_EQ(menus.size(), ignored.size() + 1) << "one menu wait per key, 9 included";
    for (std::size_t wait : menus) {
        EXPECT_TRUE(MatchesScreen("menu", machine.terminal.AtWait(wait))) << wait;
    }
}

// Each error the run-time layer raises, here where the report opens the data file. The
// messages are the handler's own; R and A are bright over "R=Retry" and "A=Abort".
TEST(ErrorHandler, GeneralPromptForEveryErrorNumber) {
    // Errors without wording of their own show their number, as in "ERR # 24". Each message is
    // padded to 25 characters, so "-Press" starts in the same column whatever the error.
    const std::pair<ErrorNumber, const char*> cases[] = {
        {ErrorNumber::OutOfPaper, "Printer not ready        -Press  R=Retry  A=Abort"},
        {ErrorNumber::DeviceFault, "Printer not ready        -Press  R=Retry  A=Abort"},
        {ErrorNumber::FileNotFound, "File not found           -Press  R=Retry  A=Abort"},
        {ErrorNumber::DiskFull, "Disk full                -Press  R=Retry  A=Abort"},
        {ErrorNumber::TooManyFiles, "Too many files on disk   -Press  R=Retry  A=Abort"},
        {ErrorNumber::PermissionDenied, "Disk is write protected  -Press  R=Retry  A=Abort"},
        {ErrorNumber::DiskNotReady, "Disk not ready           -Press  R=Retry  A=Abort"},
        {ErrorNumber::PathNotFound, "Path not found           -Press  R=Retry  A=Abort"},
        {ErrorNumber::DeviceTimeout, "ERR # 24                 -Press  R=Retry  A=Abort"},
        {ErrorNumber::BadFileNumber, "ERR # 52                 -Press  R=Retry  A=Abort"},
        {ErrorNumber::FileAlreadyOpen, "ERR # 55                 -Press  R=Retry  A=Abort"},
        {ErrorNumber::DeviceIoError, "ERR # 57                 -Press  R=Retry  A=Abort"},
        {ErrorNumber::InputPastEnd, "ERR # 62                 -Press  R=Retry  A=Abort"},
        {ErrorNumber::BadFileName, "ERR # 64                 -Press  R=Retry  A=Abort"},
        {ErrorNumber::DeviceUnavailable, "ERR # 68                 -Press  R=Retry  A=Abort"},
        {ErrorNumber::DiskMediaError, "ERR # 72                 -Press  R=Retry  A=Abort"},
        {ErrorNumber::PathFileAccessError, "ERR # 75                 -Press  R=Retry  A=Abort"},
    };
    for (const auto& [error, message] : cases) {
        SCOPED_TRACE(message);
        TestMachine machine(StartUpKeys() + "2" + "a");
        machine.dir.WriteFile("DRAW.DAT", DataFileBytes({{{1, 2, 3, 4, 5, 6}, 7}}));
        // The first open is the probe after the file name is typed, and the second is the
        // report's. Failing the second matters for errors such as DiskNotReady, which the file
        // dialogue would answer with a different message.
        machine.files.Fail(FileCall::OpenForReading, 2, error);
        machine.Run();
        const auto prompts = WaitsShowing(machine.terminal, 22, 3, message);
        // The first entry is used below, so the test must stop here if the prompt was never shown.
        ASSERT_EQ(prompts.size(), 1u);
        const ScreenBuffer& screen = machine.terminal.AtWait(prompts[0]);
        // The prompt is 49 characters long; the other 28 cells up to column 79 must be blank, so
        // nothing of an earlier message shows behind it.
        EXPECT_EQ(CellsAt(screen, 22, 3, 77), message + std::string(77 - 49, ' '));
        for (int column = 3; column <= 79; ++column) {
            // The text starts in column 3 and "-Press" 25 cells later, in column 28. That puts R
            // in column 36 and A in column 45.
            const bool letter = column == 36 || column == 45;
            EXPECT_EQ(screen.At(22, column).colour, letter ? 15 : 7) << "column " << column;
        }
        EXPECT_TRUE(EndedOnAClearScreen(machine)) << "Abort leads to the exit";
    }
}

TEST(ErrorHandler, GeneralPromptIgnoresKeysOtherThanRAndA) {
    TestMachine machine(StartUpKeys("C:DRAW.DAT") + "x" + keys::kEnter + keys::kLeft + "A");
    machine.files.Fail(FileCall::OpenForReading, 1, ErrorNumber::DeviceTimeout);
    machine.Run();
    const auto prompts = WaitsShowing(machine.terminal, 22, 3, "ERR # 24");
    // One wait for each of "x", Enter, Left and "A". The first three must leave the screen exactly
    // as it was.
    ASSERT_EQ(prompts.size(), 4u);
    for (std::size_t wait : prompts) {
        EXPECT_EQ(machine.terminal.AtWait(wait), machine.terminal.AtWait(prompts[0]));
    }
    EXPECT_TRUE(EndedOnAClearScreen(machine));
}

// The restart goes back to the first screen, so the second run needs the complete start-up keys
// again, file name included.
TEST(ErrorHandler, RetryStartsOverAtTheIntroduction) {
    TestMachine machine(StartUpKeys("C:DRAW.DAT") + "r" + StartUpKeys("C:DRAW.DAT") + "9");
    machine.dir.WriteFile("DRAW.DAT", DataFileBytes({}));
    // Only the first open fails; the second run's probe succeeds and reaches the menu.
    machine.files.Fail(FileCall::OpenForReading, 1, ErrorNumber::DiskFull);
    machine.Run();
    const Shown prompt = {22, 3, "Disk full                -Press  R=Retry  A=Abort"};
    EXPECT_TRUE(
        MatchesScreen("introduction", WaitShowingAfter(machine.terminal, prompt, kIntroduction)));
    // Once in each run, which shows that the restart skips none of the information screens.
    EXPECT_EQ(CountWaits(machine.terminal, kDisclaimer), 2u);
    EXPECT_TRUE(MatchesScreen("menu", WaitShowingAfter(machine.terminal, prompt, kMenu)));
    EXPECT_EQ(machine.printer.closes, 2) << "the printer is released at the restart and the end";
}

// Both programs print to the same printer. The first must leave it empty, so the bytes compared at
// the end can only come from the second.
TEST(ExitProgram, EjectsAndResetsThePrinterOnlyAfterAPageWasPrinted) {
    TestMachine machine;
    Program& quiet = machine.NewProgram();
    RunExitProgram(quiet);
    EXPECT_EQ(machine.printer.bytes, "");
    Program& printed = machine.NewProgram();
    // Stands in for a printed page, so the exit can be tested without running a report.
    printed.state.page.NothingPrinted = false;
    RunExitProgram(printed);
    // A form feed to eject the page, then ESC @ to reset the printer, in that order.
    EXPECT_EQ(machine.printer.bytes, "\x0c\x1b@");
}

}  // namespace
}  // namespace drawmark::testing
