// Menu choice 1: the seven prompts, the refusals, the echo, the confirmation and the line
// that ends up in the data file.
#include "drawings/drawing_entry.h"

#include <gtest/gtest.h>

#include "support/harness.h"
#include "support/screen_checks.h"

namespace drawmark::testing {
namespace {

using namespace std::string_literals;

const char* const kPrompts[7] = {
    "Enter 1st lotto number:          ", "Enter 2nd lotto number:          ",
    "Enter 3rd lotto number:          ", "Enter 4th lotto number:          ",
    "Enter 5th lotto number:          ", "Enter 6th lotto number:          ",
    "Enter bonus number    :          ",
};
const std::string kVerify = "Verify if the numbers are correct  -Press  Y=Yes  N=No";
const std::string kIdentical = "You have two or more identical numbers  -Press any key to continue";
const std::string kInvalid = "Invalid number  -Retry";

// One answer typed and ended with Enter per value.
KeyList Answers(const std::vector<std::string>& values) {
    KeyList keys;
    for (const std::string& value : values) {
        keys = keys + Typed(value) + keys::kEnter;
    }
    return keys;
}

const std::vector<std::string> kDrawing = {"3", "10", "22", "30", "41", "49", "17"};

struct EntryRun {
    explicit EntryRun(KeyList keys) : machine(std::move(keys)) {
        Program& program = machine.NewProgram();
        program.state.DataFileName = "C:D.DAT";
        EnterDrawing(program);
        colourAfter = program.console.CurrentColour();
        screenAfter = program.console.Buffer();
    }
    TestMachine machine;
    int colourAfter = 0;
    ScreenBuffer screenAfter;
};

TEST(DrawingEntry, AConfirmedDrawingIsAppended) {
    // At the confirmation an x, a cursor key and Enter change nothing.
    EntryRun run(Answers(kDrawing) + "x" + keys::kUp + keys::kEnter + "y");
    const ScriptedTerminal& terminal = run.machine.terminal;
    ASSERT_EQ(terminal.Waits(), 24u);

    const ScreenBuffer& first = terminal.AtWait(0);
    EXPECT_EQ(CellsAt(first, 21, 1, 80), std::string(80, '#'));
    EXPECT_EQ(CellsAt(first, 2, 37, 8), "DRAWMARK");
    ExpectText(first, 9, 27, kPrompts[0], 7);
    EXPECT_EQ(CellsAt(first, 10, 27, 33), std::string(33, ' ')) << "one prompt at a time";
    EXPECT_EQ(first.cursorRow, 9);
    EXPECT_EQ(first.cursorColumn, 51);

    // The bonus prompt, after the six regular numbers.
    const ScreenBuffer& bonus = terminal.AtWait(17);
    ExpectText(bonus, 15, 27, kPrompts[6], 7);
    EXPECT_EQ(bonus.cursorRow, 15);
    EXPECT_EQ(bonus.cursorColumn, 51);

    const ScreenBuffer& verify = terminal.AtWait(20);
    for (int i = 0; i < 7; ++i) {
        ExpectText(verify, 9 + i, 27, std::string(kPrompts[i]).substr(0, 24), 7);
        ExpectText(verify, 9 + i, 51, kDrawing[static_cast<std::size_t>(i)], 15);
    }
    ExpectText(verify, 17, 27, "The numbers are       : ", 7);
    ExpectText(verify, 17, 51, "3-10-22-30-41-49-17", 15);
    EXPECT_EQ(CellsAt(verify, 17, 70, 10), std::string(10, ' '));
    EXPECT_EQ(CellsAt(verify, 22, 3, kVerify.size()), kVerify);
    ExpectText(verify, 22, 3, "Verify if the numbers are correct  -Press  ", 7);
    ExpectText(verify, 22, 46, "Y", 15);
    ExpectText(verify, 22, 47, "=Yes  ", 7);
    ExpectText(verify, 22, 53, "N", 15);
    ExpectText(verify, 22, 54, "=No", 7);
    for (std::size_t k = 21; k <= 23; ++k) {
        EXPECT_EQ(terminal.AtWait(k), verify) << "key " << k << " changed the screen";
    }

    EXPECT_EQ(run.machine.dir.ReadFile("D.DAT"),
              DrawingLineBytes({3, 10, 22, 30, 41, 49}, 17) + "\x1a");
    EXPECT_EQ(CellsAt(run.screenAfter, 22, 2, 78), std::string(78, ' ')) << "no message";
    EXPECT_EQ(run.colourAfter, 7);
}

TEST(DrawingEntry, ValuesOutsideTheNumbersAreRefused) {
    // 0.5 and 49.5 are inside 0 to 50 but name no number from 1 to 49.
    for (const std::string bad : {"0", "50", "-3", "", "0.5", "49.5", "50.1"}) {
        SCOPED_TRACE("answer '" + bad + "'");
        EntryRun run(Answers({bad, "1", "2", "3", "4", "5", "49", "6"}) + "y");
        const ScriptedTerminal& terminal = run.machine.terminal;
        const ScreenBuffer& retry = terminal.AtWait(bad.size() + 1);
        ExpectText(retry, 22, 3, kInvalid, 15);
        ExpectText(retry, 9, 27, kPrompts[0], 7);
        EXPECT_EQ(CellsAt(retry, 9, 51, 9), std::string(9, ' ')) << "the answer is wiped";
        EXPECT_EQ(retry.cursorRow, 9);
        EXPECT_EQ(retry.cursorColumn, 51);
        // The message stays while the user retries and goes once a value is good.
        ExpectText(terminal.AtWait(bad.size() + 2), 22, 3, kInvalid, 15);
        const ScreenBuffer& second = terminal.AtWait(bad.size() + 3);
        EXPECT_EQ(CellsAt(second, 22, 2, 78), std::string(78, ' '));
        ExpectText(second, 10, 27, kPrompts[1], 7);

        EXPECT_EQ(run.machine.dir.ReadFile("D.DAT"),
                  DrawingLineBytes({1, 2, 3, 4, 5, 49}, 6) + "\x1a");
    }
}

TEST(DrawingEntry, RetriesOnTheBonusPromptAndAfterRedo) {
    // "abc" is not a number at all: the number input asks again on its own.
    EntryRun run(Answers({"1", "2", "3", "4", "5", "6", "99", "abc", "7"}) + "Y");
    EXPECT_EQ(run.machine.dir.ReadFile("D.DAT"), DrawingLineBytes({1, 2, 3, 4, 5, 6}, 7) + "\x1a");
}

TEST(DrawingEntry, FractionsMarkTheRoundedNumber) {
    // 3.5 marks 4, 0.7 marks 1, 1.5 marks 2, 49.4 marks 49. " .7" has 3 characters and so
    // loses its blank; the 4 and 5 characters of " 3.5" and " 49.4" keep theirs.
    EntryRun run(Answers({"3.5", "0.7", "1.5", "49.4", "10", "20", "30"}) + "y");
    const ScreenBuffer& verify = run.machine.terminal.AtWait(26);
    ExpectText(verify, 17, 51, " 3.5-.7- 1.5- 49.4-10-20-30", 15);
    EXPECT_EQ(run.machine.dir.ReadFile("D.DAT"),
              DrawingLineBytes({4, 1, 2, 49, 10, 20}, 30) + "\x1a");
}

TEST(DrawingEntry, IdenticalNumbersStartTheDialogueOver) {
    struct Case {
        const char* what;
        std::vector<std::string> values;
        std::string echo;
    };
    const std::vector<Case> cases = {
        {"3.5 and 4 both mark 4", {"3.5", "4", "1", "2", "5", "6", "7"}, " 3.5-4-1-2-5-6-7"},
        {"a bonus equal to a regular number", {"1", "2", "3", "4", "5", "6", "6"}, "1-2-3-4-5-6-6"},
        {"two equal regular numbers", {"9", "2", "3", "9", "5", "6", "7"}, "9-2-3-9-5-6-7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const KeyList refused = Answers(c.values) + "y";
        EntryRun run(refused + "z" + Answers(kDrawing) + "y");
        const ScriptedTerminal& terminal = run.machine.terminal;
        const std::size_t confirmation = refused.size() - 1;
        ExpectText(terminal.AtWait(confirmation), 17, 51, c.echo, 15);
        const ScreenBuffer& message = terminal.AtWait(refused.size());
        ExpectText(message, 22, 3, kIdentical, 15);
        EXPECT_EQ(CellsAt(message, 17, 51, c.echo.size()), c.echo);
        // A fresh screen with the first prompt only.
        const ScreenBuffer& again = terminal.AtWait(refused.size() + 1);
        ExpectText(again, 9, 27, kPrompts[0], 7);
        EXPECT_EQ(CellsAt(again, 9, 51, 9), std::string(9, ' '));
        EXPECT_EQ(CellsAt(again, 17, 27, 40), std::string(40, ' '));
        EXPECT_EQ(CellsAt(again, 22, 2, 78), std::string(78, ' '));
        // Only the second drawing reached the file.
        EXPECT_EQ(run.machine.dir.ReadFile("D.DAT"),
                  DrawingLineBytes({3, 10, 22, 30, 41, 49}, 17) + "\x1a");
    }
}

TEST(DrawingEntry, NoAtTheConfirmationAsksEverythingAgain) {
    const std::string before = DrawingLineBytes({1, 2, 3, 4, 5, 6}, 7) + "\x1a";
    for (const std::string no : {"N", "n"}) {
        const KeyList first = Answers({"11", "12", "13", "14", "15", "16", "17"}) + no;
        TestMachine machine(first + Answers(kDrawing) + "y");
        machine.dir.WriteFile("D.DAT", before);
        Program& program = machine.NewProgram();
        program.state.DataFileName = "C:D.DAT";
        EnterDrawing(program);
        const ScreenBuffer& again = machine.terminal.AtWait(first.size());
        ExpectText(again, 9, 27, kPrompts[0], 7);
        EXPECT_EQ(CellsAt(again, 9, 51, 9), std::string(9, ' '));
        EXPECT_EQ(CellsAt(again, 10, 27, 33), std::string(33, ' '));
        EXPECT_EQ(CellsAt(again, 22, 2, 78), std::string(78, ' '));
        EXPECT_EQ(machine.dir.ReadFile("D.DAT"),
                  before.substr(0, 102) + DrawingLineBytes({3, 10, 22, 30, 41, 49}, 17) + "\x1a");
    }
}

TEST(DrawingEntry, AFileErrorIsLeftToTheErrorHandler) {
    TestMachine machine(Answers(kDrawing) + "y");
    machine.files.Fail(FileCall::OpenForUpdate, 1, ErrorNumber::PermissionDenied);
    Program& program = machine.NewProgram();
    program.state.DataFileName = "C:D.DAT";
    try {
        EnterDrawing(program);
        ADD_FAILURE() << "the error was swallowed";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.Number(), 70);
    }
    EXPECT_FALSE(machine.dir.Exists("D.DAT"));
}

TEST(DrawingEntry, TheFirstDrawingOfANewFileInAWholeRun) {
    const KeyList keys = StartUpKeys("C:NEW.DAT") + "y" + "1" + Answers(kDrawing) + "y" + "9";
    TestMachine machine(keys);
    machine.Run();
    EXPECT_EQ(machine.dir.ReadFile("NEW.DAT"),
              DrawingLineBytes({3, 10, 22, 30, 41, 49}, 17) + "\x1a");
    // The menu follows at once, with no message of the entry.
    const ScreenBuffer& menu = machine.terminal.AtWait(keys.size() - 1);
    EXPECT_EQ(CellsAt(menu, 7, 39, 4), "MENU");
    EXPECT_EQ(CellsAt(menu, 22, 3, 21), "Press a number please");
    EXPECT_EQ(CellsAt(menu, 22, 24, 56), std::string(56, ' '));
}

}  // namespace
}  // namespace drawmark::testing
