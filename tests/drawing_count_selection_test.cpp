// How many of the newest drawings the reports cover: the count, the question, the refusals
// on row 23, and that it is asked once per run.
#include "drawings/drawing_count_selection.h"

#include <gtest/gtest.h>

#include "support/harness.h"
#include "support/run_time_errors.h"
#include "support/screen_checks.h"
#include "support/screen_fixture.h"

namespace drawmark::testing {
namespace {

const std::string kBlankRow(77, ' ');

// A data file of n drawings, all the same: only the count matters here.
std::string FileOf(int n) {
    return DataFileBytes(
        std::vector<Drawing>(static_cast<std::size_t>(n), Drawing{{1, 2, 3, 4, 5, 6}, 7}));
}

KeyList Answer(const std::string& value) {
    return Typed(value) + keys::kEnter;
}

// For every key wait at which the question stands with nothing typed after it: row 23 as it
// is then (77 cells from column 3). The first is the question before any refusal; each
// refusal gives one more.
std::vector<std::string> Row23WhenAsked(const ScriptedTerminal& terminal,
                                        const std::string& question) {
    std::vector<std::string> rows;
    const std::string asked = question + std::string(77 - question.size(), ' ');
    for (std::size_t wait : WaitsShowing(terminal, 22, 3, asked)) {
        rows.push_back(CellsAt(terminal.AtWait(wait), 23, 3, 77));
    }
    return rows;
}

std::string Padded(const std::string& message) {
    return message + std::string(77 - message.size(), ' ');
}

class CountSelection : public ::testing::Test {
  protected:
    Program& Start(const std::string& fileBytes, KeyList keys) {
        machine.dir.WriteFile("D.DAT", fileBytes);
        machine.terminal.AddKeys(keys);
        Program& program = machine.NewProgram();
        program.state.session.DataFileName = "C:D.DAT";
        return program;
    }
    TestMachine machine;
};

TEST_F(CountSelection, TheQuestionAndTheAcceptedAnswer) {
    Program& program = Start(FileOf(25), Answer("1"));
    EXPECT_TRUE(RunSelectDrawingCount(program));
    const std::string text = "We have  25  drawings  -  How many do you want to include?  ";
    const ScreenBuffer& question = WaitShowing(machine.terminal, {22, 3, text});
    ExpectText(question, 22, 3, text, 15);
    EXPECT_EQ(question.cursorRow, 22);
    EXPECT_EQ(question.cursorColumn, 3 + static_cast<int>(text.size()));
    EXPECT_EQ(CellsAt(question, 22, 3 + static_cast<int>(text.size()), 15), std::string(15, ' '))
        << "the counting message is gone";
    EXPECT_EQ(program.state.drawings.countChoice.SkipCount, 24);
    EXPECT_TRUE(program.state.drawings.countChoice.CountChosen);
    EXPECT_EQ(CellsAt(program.console.Buffer(), 22, 3, 77), kBlankRow);
    EXPECT_EQ(CellsAt(program.console.Buffer(), 23, 3, 77), kBlankRow);
    EXPECT_EQ(program.console.CurrentColour(), 7);
}

TEST_F(CountSelection, RefusalsInTheirOrderUntilAGoodAnswer) {
    struct Refusal {
        std::string answer;
        std::string message;
    };
    const std::vector<Refusal> refusals = {
        {"250", "I can't process more than 200 records  -Try again"},
        {"201", "I can't process more than 200 records  -Try again"},
        {"0", "You can't choose 0 drawings  -Try again"},
        {"", "You can't choose 0 drawings  -Try again"},
        {"-5", "You can't choose 0 drawings  -Try again"},
        {"11", "You want us to include  11  when there are only  10   -Try again"},
        {"10.5", "You want us to include  10.5  when there are only  10   -Try again"},
        {"2.5", "Please enter a whole number of drawings  -Try again"},
    };
    KeyList keys;
    std::vector<std::string> expected = {kBlankRow};
    for (const Refusal& r : refusals) {
        keys = keys + Answer(r.answer);
        expected.push_back(Padded(r.message));
    }
    Program& program = Start(FileOf(10), keys + Answer("10"));
    EXPECT_TRUE(RunSelectDrawingCount(program));
    // The question again after each refusal, its old answer cleared, and under it the
    // refusal alone, with no rest of a longer one.
    const std::string question = "We have  10  drawings  -  How many do you want to include?  ";
    EXPECT_EQ(Row23WhenAsked(machine.terminal, question), expected);
    for (const Refusal& r : refusals) {
        ExpectText(WaitShowing(machine.terminal, {23, 3, r.message}), 23, 3, r.message, 15);
    }
    EXPECT_EQ(program.state.drawings.countChoice.SkipCount, 0);
    EXPECT_EQ(program.state.drawings.countChoice.DrawingsWanted, 10);
    EXPECT_EQ(CellsAt(program.console.Buffer(), 23, 3, 77), kBlankRow);
}

TEST_F(CountSelection, TwoHundredIsTheLimit) {
    Program& program = Start(FileOf(230), Answer("201") + Answer("200.5") + Answer("200"));
    EXPECT_TRUE(RunSelectDrawingCount(program));
    EXPECT_EQ(Row23WhenAsked(machine.terminal,
                             "We have  230  drawings  -  How many do you want to include?  "),
              (std::vector<std::string>{
                  kBlankRow, Padded("I can't process more than 200 records  -Try again"),
                  Padded("Please enter a whole number of drawings  -Try again")}));
    EXPECT_EQ(program.state.drawings.countChoice.SkipCount, 30);
}

TEST_F(CountSelection, AskedOncePerRun) {
    Program& program = Start(FileOf(5), Answer("3"));
    EXPECT_TRUE(RunSelectDrawingCount(program));
    // New drawings do not change the choice. With no keys left, a question would fail here.
    machine.dir.WriteFile("D.DAT", FileOf(8));
    EXPECT_TRUE(RunSelectDrawingCount(program));
    EXPECT_EQ(WaitsShowing(machine.terminal, 22, 3, "We have ").size(), 2u) << "\"3\", Enter";
    EXPECT_EQ(program.state.drawings.countChoice.SkipCount, 2);
    EXPECT_EQ(machine.files.Calls(FileCall::OpenForReading), 1);
}

TEST_F(CountSelection, AFileWithoutDrawingsIsNotAskedAbout) {
    // Both hold no drawing: an empty file, and one whose first byte ends the data.
    for (const std::string& bytes : {std::string(), std::string("\x1a 1,2\r\n")}) {
        SCOPED_TRACE(bytes.size());
        TestMachine here({"x", " "});
        here.dir.WriteFile("D.DAT", bytes);
        Program& program = here.NewProgram();
        program.state.session.DataFileName = "C:D.DAT";
        EXPECT_FALSE(RunSelectDrawingCount(program));
        const std::string refusal = "There are no drawings in the file  -Press any key to continue";
        const ScreenBuffer& message = WaitShowing(here.terminal, {23, 3, refusal});
        ExpectText(message, 23, 3, refusal, 15);
        EXPECT_EQ(CellsAt(message, 22, 3, 77), kBlankRow);
        EXPECT_FALSE(program.state.drawings.countChoice.CountChosen);
        EXPECT_EQ(CellsAt(program.console.Buffer(), 22, 3, 77), kBlankRow);
        EXPECT_EQ(CellsAt(program.console.Buffer(), 23, 3, 77), kBlankRow);
        EXPECT_EQ(program.console.CurrentColour(), 7);
        // The next report counts again.
        EXPECT_FALSE(RunSelectDrawingCount(program));
        EXPECT_EQ(WaitsShowing(here.terminal, 23, 3, refusal).size(), 2u);
        EXPECT_EQ(here.files.Calls(FileCall::OpenForReading), 2);
    }
}

TEST_F(CountSelection, FileErrorsAreLeftToTheErrorHandler) {
    struct Case {
        const char* what;
        bool exists;
        std::string bytes;
        int error;
    };
    const std::vector<Case> cases = {
        {"no file yet", false, "", 53},
        {"blanks after the last line", true, FileOf(2).substr(0, 204) + "  \x1a", 62},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestMachine here;
        if (c.exists) {
            here.dir.WriteFile("D.DAT", c.bytes);
        }
        Program& program = here.NewProgram();
        program.state.session.DataFileName = "C:D.DAT";
        // No key is given: a question would fail the test.
        EXPECT_TRUE(RaisesRunTimeError(c.error, [&] { RunSelectDrawingCount(program); }));
    }
}

}  // namespace
}  // namespace drawmark::testing
