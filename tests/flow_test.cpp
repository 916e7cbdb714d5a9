// The main flow through the whole program: start-up screens, data-file dialogue, menu, exit
// and the error handler.
#include <gtest/gtest.h>

#include "flow/error_handler.h"
#include "flow/exit_program.h"
#include "support/harness.h"
#include "support/screen_checks.h"

namespace drawmark::testing {
namespace {

std::string Blanks(std::size_t n) {
    return std::string(n, ' ');
}

void ExpectFrame(const ScreenBuffer& screen) {
    EXPECT_EQ(CellsAt(screen, 1, 1, 80), std::string(80, '#'));
    EXPECT_EQ(CellsAt(screen, 24, 1, 80), std::string(80, '#'));
    for (int row = 2; row <= 23; ++row) {
        EXPECT_EQ(screen.At(row, 1).character, 178) << row;
        EXPECT_EQ(screen.At(row, 80).character, 178) << row;
    }
    EXPECT_EQ(CellsAt(screen, 2, 33, 16), "####DRAWMARK####");
    EXPECT_EQ(CellsAt(screen, 3, 33, 16), std::string(16, '#'));
    ExpectText(screen, 2, 37, "DRAWMARK", 15);
    EXPECT_EQ(CellsAt(screen, 25, 1, 80), Blanks(80)) << "row 25 is never written";
}

TEST(StartUpScreens, IntroductionDisclaimerAndFilePrompt) {
    TestMachine machine(StartUpKeys("C:NEW.DAT") + "n" + "a");
    machine.Run();
    const ScreenBuffer& intro = machine.terminal.AtWait(0);
    ExpectFrame(intro);
    ExpectText(intro, 4, 6, "DRAWMARK lets you save drawn lottery numbers on disk for future", 7);
    ExpectText(intro, 10, 4,
               "entering your first lotto number.  Subsequent lotto numbers can be added", 7);
    ExpectText(intro, 18, 4, "entered.  The numbers must be between 1 and 49.", 7);
    ExpectText(intro, 20, 6, "An Epson compatible printer is required.", 7);
    ExpectText(intro, 22, 6, "Press any key to continue.", 7);
    for (int row : {7, 14, 15, 16, 19, 21}) {
        EXPECT_EQ(CellsAt(intro, row, 2, 78), Blanks(78)) << "row " << row << " stays empty";
    }

    const ScreenBuffer& disclaimer = machine.terminal.AtWait(1);
    ExpectFrame(disclaimer);
    ExpectText(disclaimer, 8, 36, "DISCLAIMER", 9);
    ExpectText(disclaimer, 10, 6,
               "The user accepts this program as is, with no warranty.  Zorvex Data", 7);
    ExpectText(disclaimer, 12, 4, "the use or the inability to use this program.", 7);
    ExpectText(disclaimer, 14, 6, "Press any key to continue.", 7);
    EXPECT_EQ(CellsAt(disclaimer, 22, 1, 80), std::string(80, '#'));
    EXPECT_EQ(CellsAt(disclaimer, 23, 2, 78), Blanks(78));

    const ScreenBuffer& prompt = machine.terminal.AtWait(2);
    ExpectFrame(prompt);
    EXPECT_EQ(CellsAt(prompt, 21, 1, 80), std::string(80, '#'));
    ExpectText(prompt, 6, 4, "Enter DEVICE:FILENAME TO BE USED:                 (eg. C:DRAWDATA)",
               15);
    EXPECT_EQ(prompt.cursorRow, 6);
    EXPECT_EQ(prompt.cursorColumn, 38);
    EXPECT_TRUE(prompt.cursorVisible);
}

TEST(StartUpScreens, TwoCharacterKeysEndTheInformationScreens) {
    TestMachine machine(KeyList{keys::kUp, keys::Function(1)} + Typed("C:X\r") + "n" + "a");
    machine.Run();
    ExpectText(machine.terminal.AtWait(2), 6, 4, "Enter DEVICE:FILENAME", 15);
}

TEST(DataFileSelection, ExistingFileGoesStraightToTheMenu) {
    TestMachine machine(StartUpKeys("C:DRAW.DAT") + "9");
    machine.dir.WriteFile("DRAW.DAT", DataFileBytes({{{1, 2, 3, 4, 5, 6}, 7}}));
    EXPECT_EQ(machine.Run(), 0);
    const std::size_t menuWait = StartUpKeys("C:DRAW.DAT").size();
    ASSERT_EQ(machine.terminal.Waits(), menuWait + 1);
    const ScreenBuffer& menu = machine.terminal.AtWait(menuWait);
    ExpectFrame(menu);
    ExpectText(menu, 7, 39, "MENU", 9);
    ExpectText(menu, 10, 9, "1.  ENTER A NUMBER", 15);
    ExpectText(menu, 11, 9, "2.  PRINT REPORT - NUMBERS DRAWN (PATTERN / FREQUENCY / OVERDUE)", 15);
    ExpectText(menu, 12, 9, "3.  PRINT REPORT - PERFORMANCE OF PAIRED NUMBERS", 15);
    ExpectText(menu, 13, 9, "4.  PRINT REPORT - REPETITIVE COMBINATIONS OF 3+ NUMBERS", 15);
    ExpectText(menu, 18, 9, "9.  EXIT DRAWMARK", 15);
    for (int row = 14; row <= 17; ++row) {
        EXPECT_EQ(CellsAt(menu, row, 2, 78), Blanks(78));
    }
    ExpectText(menu, 22, 3, "Press a number please", 15);
    EXPECT_EQ(CellsAt(menu, 21, 1, 80), std::string(80, '#'));
    EXPECT_FALSE(menu.cursorVisible);
    // The end clears the screen and prints nothing.
    EXPECT_EQ(machine.terminal.LastShown().Text(), ScreenBuffer().Text());
    EXPECT_EQ(machine.printer.bytes, "");
}

TEST(DataFileSelection, NewFileAnsweredYesShowsTheMenuWithoutCreatingTheFile) {
    TestMachine machine(StartUpKeys("c:NEW.DAT") + "x" + "y" + "9");
    machine.Run();
    const std::size_t wait = StartUpKeys("c:NEW.DAT").size();
    const ScreenBuffer& question = machine.terminal.AtWait(wait);
    ExpectText(question, 22, 3, "Is this a new file?  -Enter ", 7);
    ExpectText(question, 22, 31, "Y", 15);
    ExpectText(question, 22, 32, "es or ", 7);
    ExpectText(question, 22, 38, "N", 15);
    ExpectText(question, 22, 39, "o", 7);
    EXPECT_EQ(machine.terminal.AtWait(wait + 1).Text(), question.Text()) << "x is ignored";
    ExpectText(machine.terminal.AtWait(wait + 2), 7, 39, "MENU", 9);
    EXPECT_FALSE(machine.dir.Exists("NEW.DAT"));
}

TEST(DataFileSelection, NoThenRetryAsksForANameAgain) {
    TestMachine machine(StartUpKeys("C:NEW.DAT") + "n" + "z" + "r" + Typed("C:DRAW.DAT\r") + "9");
    machine.dir.WriteFile("DRAW.DAT", DataFileBytes({}));
    machine.Run();
    const std::size_t question = StartUpKeys("C:NEW.DAT").size();
    const ScreenBuffer& prompt = machine.terminal.AtWait(question + 1);
    ExpectText(prompt, 22, 3, "File not found / File path invalid  -Press ", 7);
    ExpectText(prompt, 22, 46, "R", 15);
    ExpectText(prompt, 22, 47, "=Retry ", 7);
    ExpectText(prompt, 22, 54, "A", 15);
    ExpectText(prompt, 22, 55, "=Abort", 7);
    const ScreenBuffer& again = machine.terminal.AtWait(question + 3);
    ExpectText(again, 6, 4, "Enter DEVICE:FILENAME TO BE USED:                 (eg. C:DRAWDATA)",
               15);
    EXPECT_EQ(CellsAt(again, 22, 3, 77), Blanks(77));
    EXPECT_EQ(again.cursorColumn, 38);
    ExpectText(machine.terminal.AtWait(question + 3 + 11), 7, 39, "MENU", 9);
}

TEST(DataFileSelection, NoThenAbortEndsTheProgram) {
    TestMachine machine(StartUpKeys("C:NEW.DAT") + "n" + "A");
    EXPECT_EQ(machine.Run(), 0);
    EXPECT_EQ(machine.terminal.Waits(), StartUpKeys("C:NEW.DAT").size() + 2);
    EXPECT_EQ(machine.terminal.LastShown().Text(), ScreenBuffer().Text());
    EXPECT_EQ(machine.printer.bytes, "");
}

TEST(DataFileSelection, DriveNotReadyProbesAgainAfterEveryKey) {
    TestMachine machine(StartUpKeys("A:DRAW.DAT") + " " + " " + "9");
    machine.dir.WriteFile("DRAW.DAT", DataFileBytes({}));
    machine.files.Fail(FileCall::OpenForReading, 1, ErrorNumber::DiskNotReady, 2);
    machine.Run();
    const std::size_t first = StartUpKeys("A:DRAW.DAT").size();
    for (std::size_t wait : {first, first + 1}) {
        ExpectText(machine.terminal.AtWait(wait), 22, 3,
                   "Drive not ready  -Press any key to continue", 7);
    }
    ExpectText(machine.terminal.AtWait(first + 2), 7, 39, "MENU", 9);
    EXPECT_EQ(machine.files.Calls(FileCall::OpenForReading), 3);
}

TEST(DataFileSelection, LongAnswerRunsOverTheExampleAndIsUsedWhole) {
    const std::string name = "C:AVERYLONGNAME.DATA";
    TestMachine machine(StartUpKeys(name) + "9");
    machine.dir.WriteFile("AVERYLONGNAME.DATA", DataFileBytes({}));
    machine.Run();
    ExpectText(machine.terminal.AtWait(StartUpKeys(name).size()), 7, 39, "MENU", 9);
}

TEST(DataFileSelection, OtherErrorsGetTheGeneralPrompt) {
    TestMachine machine(StartUpKeys("C:DRAW.DAT") + "a");
    machine.files.Fail(FileCall::OpenForReading, 1, ErrorNumber::PermissionDenied);
    machine.Run();
    const std::size_t wait = StartUpKeys("C:DRAW.DAT").size();
    EXPECT_EQ(CellsAt(machine.terminal.AtWait(wait), 22, 3, 49),
              "Disk is write protected  -Press  R=Retry  A=Abort");
    EXPECT_EQ(machine.terminal.Waits(), wait + 1);
}

TEST(MainMenu, IgnoresKeysOtherThanTheChoices) {
    TestMachine machine(StartUpKeys() + "0" + "5" + "8" + "A" + keys::kUp + keys::Function(1) +
                        "\r" + "9");
    machine.dir.WriteFile("DRAW.DAT", DataFileBytes({}));
    machine.Run();
    const std::size_t menu = StartUpKeys().size();
    ASSERT_EQ(machine.terminal.Waits(), menu + 8);
    for (std::size_t wait = menu + 1; wait <= menu + 7; ++wait) {
        EXPECT_EQ(machine.terminal.AtWait(wait), machine.terminal.AtWait(menu)) << wait;
    }
}

TEST(ErrorMessages, EveryMessageIs49CharactersWithRetryAndAbortInPlace) {
    const std::pair<int, const char*> cases[] = {
        {27, "Printer not ready        -Press  R=Retry  A=Abort"},
        {25, "Printer not ready        -Press  R=Retry  A=Abort"},
        {53, "File not found           -Press  R=Retry  A=Abort"},
        {61, "Disk full                -Press  R=Retry  A=Abort"},
        {67, "Too many files on disk   -Press  R=Retry  A=Abort"},
        {70, "Disk is write protected  -Press  R=Retry  A=Abort"},
        {71, "Disk not ready           -Press  R=Retry  A=Abort"},
        {76, "Path not found           -Press  R=Retry  A=Abort"},
        {24, "ERR # 24                 -Press  R=Retry  A=Abort"},
        {75, "ERR # 75                 -Press  R=Retry  A=Abort"},
        {64, "ERR # 64                 -Press  R=Retry  A=Abort"},
    };
    for (const auto& [number, message] : cases) {
        EXPECT_EQ(ErrorMessage(number), message) << number;
        EXPECT_EQ(ErrorMessage(number).size(), 49u);
    }
}

TEST(ErrorHandler, GeneralPromptHighlightsRAndAAndIgnoresOtherKeys) {
    TestMachine machine(StartUpKeys("C:DRAW.DAT") + "x" + keys::kEnter + "A");
    machine.files.Fail(FileCall::OpenForReading, 1, ErrorNumber::DeviceTimeout);
    machine.Run();
    const std::size_t wait = StartUpKeys("C:DRAW.DAT").size();
    const ScreenBuffer& screen = machine.terminal.AtWait(wait);
    ExpectText(screen, 22, 3, "ERR # 24                 -Press  ", 7);
    ExpectText(screen, 22, 36, "R", 15);
    ExpectText(screen, 22, 37, "=Retry  ", 7);
    ExpectText(screen, 22, 45, "A", 15);
    ExpectText(screen, 22, 46, "=Abort", 7);
    EXPECT_EQ(machine.terminal.AtWait(wait + 2), screen);
    EXPECT_EQ(machine.terminal.Waits(), wait + 3);
}

TEST(ErrorHandler, RetryStartsOverAtTheIntroduction) {
    TestMachine machine(StartUpKeys("C:DRAW.DAT") + "r" + StartUpKeys("C:DRAW.DAT") + "9");
    machine.dir.WriteFile("DRAW.DAT", DataFileBytes({}));
    machine.files.Fail(FileCall::OpenForReading, 1, ErrorNumber::DiskFull);
    machine.Run();
    const std::size_t start = StartUpKeys("C:DRAW.DAT").size();
    EXPECT_EQ(machine.terminal.AtWait(start + 1).Text(), machine.terminal.AtWait(0).Text());
    ExpectText(machine.terminal.AtWait(start + 1 + start), 7, 39, "MENU", 9);
    EXPECT_EQ(machine.printer.closes, 2) << "the printer is released at the restart and the end";
}

TEST(ExitProgram, EjectsAndResetsThePrinterOnlyAfterAPageWasPrinted) {
    TestMachine machine;
    Program& quiet = machine.NewProgram();
    ExitProgram(quiet);
    EXPECT_EQ(machine.printer.bytes, "");
    Program& printed = machine.NewProgram();
    printed.state.NothingPrinted = false;
    ExitProgram(printed);
    EXPECT_EQ(machine.printer.bytes, "\x0c\x1b@");
}

}  // namespace
}  // namespace drawmark::testing
