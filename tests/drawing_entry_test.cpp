// Menu choice 1: the seven prompts, the refusals, the echo, the confirmation and the line
// that ends up in the data file.
#include "drawings/drawing_entry.h"

#include <gtest/gtest.h>

#include "support/harness.h"
#include "support/run_time_errors.h"
#include "support/screen_checks.h"
#include "support/screen_fixture.h"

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
const Shown kFirstPrompt = {9, 27, kPrompts[0]};  // nothing typed after it yet
const Shown kVerifyShown = {22, 3, kVerify};
const Shown kInvalidShown = {22, 3, kInvalid};
const Shown kIdenticalShown = {22, 3, kIdentical};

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
        program.state.session.DataFileName = "C:D.DAT";
        RunEnterDrawing(program);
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
    EXPECT_TRUE(MatchesScreen("entry_first_prompt", WaitShowing(terminal, kFirstPrompt)));
    EXPECT_TRUE(MatchesScreen("entry_bonus_prompt", WaitShowing(terminal, {15, 27, kPrompts[6]})));
    const auto verify = WaitsShowing(terminal, 22, 3, kVerify);
    ASSERT_EQ(verify.size(), 4u);
    for (std::size_t wait : verify) {
        EXPECT_TRUE(MatchesScreen("entry_verify", terminal.AtWait(wait))) << wait;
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
        // The prompt again, its answer wiped, and the message below.
        EXPECT_TRUE(MatchesScreen("entry_invalid_number", WaitShowing(terminal, kInvalidShown)));
        // The message stays while the user retries ("1", Enter) and goes once a value is good.
        EXPECT_EQ(WaitsShowing(terminal, 22, 3, kInvalid).size(), 2u);
        const ScreenBuffer& second = WaitShowing(terminal, {10, 27, kPrompts[1]});
        EXPECT_EQ(CellsAt(second, 22, 2, 78), std::string(78, ' '));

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
    const ScreenBuffer& verify = WaitShowing(run.machine.terminal, kVerifyShown);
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
        EntryRun run(Answers(c.values) + "y" + "z" + Answers(kDrawing) + "y");
        const ScriptedTerminal& terminal = run.machine.terminal;
        ExpectText(WaitShowing(terminal, kVerifyShown), 17, 51, c.echo, 15);
        const ScreenBuffer& message = WaitShowing(terminal, kIdenticalShown);
        ExpectText(message, 22, 3, kIdentical, 15);
        EXPECT_EQ(CellsAt(message, 17, 51, c.echo.size()), c.echo);
        EXPECT_EQ(WaitsShowing(terminal, 22, 3, kIdentical).size(), 1u) << "any key goes on";
        // A fresh screen with the first prompt only.
        EXPECT_TRUE(MatchesScreen("entry_first_prompt",
                                  WaitShowingAfter(terminal, kIdenticalShown, kFirstPrompt)));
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
        program.state.session.DataFileName = "C:D.DAT";
        RunEnterDrawing(program);
        EXPECT_TRUE(MatchesScreen("entry_first_prompt",
                                  WaitShowingAfter(machine.terminal, kVerifyShown, kFirstPrompt)));
        EXPECT_EQ(machine.dir.ReadFile("D.DAT"),
                  before.substr(0, 102) + DrawingLineBytes({3, 10, 22, 30, 41, 49}, 17) + "\x1a");
    }
}

TEST(DrawingEntry, AFileErrorIsLeftToTheErrorHandler) {
    TestMachine machine(Answers(kDrawing) + "y");
    machine.files.Fail(FileCall::OpenForUpdate, 1, ErrorNumber::PermissionDenied);
    Program& program = machine.NewProgram();
    program.state.session.DataFileName = "C:D.DAT";
    EXPECT_TRUE(RaisesRunTimeError(70, [&] { RunEnterDrawing(program); }));
    EXPECT_FALSE(machine.dir.Exists("D.DAT"));
}

TEST(DrawingEntry, TheFirstDrawingOfANewFileInAWholeRun) {
    const KeyList keys = StartUpKeys("C:NEW.DAT") + "y" + "1" + Answers(kDrawing) + "y" + "9";
    TestMachine machine(keys);
    machine.Run();
    EXPECT_EQ(machine.dir.ReadFile("NEW.DAT"),
              DrawingLineBytes({3, 10, 22, 30, 41, 49}, 17) + "\x1a");
    // The menu follows at once, with no message of the entry.
    EXPECT_TRUE(MatchesScreen("menu", WaitShowingAfter(machine.terminal, kVerifyShown,
                                                       {22, 3, "Press a number please"})));
}

}  // namespace
}  // namespace drawmark::testing
