// How many of the newest drawings the reports cover: the count, the question, the refusals
// on row 23, and that it is asked once per run.
#include "drawings/drawing_count_selection.h"

#include <gtest/gtest.h>

#include "support/harness.h"
#include "support/screen_checks.h"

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

class CountSelection : public ::testing::Test {
  protected:
    Program& Start(const std::string& fileBytes, KeyList keys) {
        machine.dir.WriteFile("D.DAT", fileBytes);
        machine.terminal.AddKeys(keys);
        Program& program = machine.NewProgram();
        program.state.DataFileName = "C:D.DAT";
        return program;
    }
    TestMachine machine;
};

TEST_F(CountSelection, TheQuestionAndTheAcceptedAnswer) {
    Program& program = Start(FileOf(25), Answer("1"));
    EXPECT_TRUE(SelectDrawingCount(program));
    const ScreenBuffer& question = machine.terminal.AtWait(0);
    const std::string text = "We have  25  drawings  -  How many do you want to include?  ";
    ExpectText(question, 22, 3, text, 15);
    EXPECT_EQ(question.cursorRow, 22);
    EXPECT_EQ(question.cursorColumn, 3 + static_cast<int>(text.size()));
    EXPECT_EQ(CellsAt(question, 22, 3 + static_cast<int>(text.size()), 15), std::string(15, ' '))
        << "the counting message is gone";
    EXPECT_EQ(program.state.SkipCount, 24);
    EXPECT_TRUE(program.state.CountChosen);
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
    for (const Refusal& r : refusals) {
        keys = keys + Answer(r.answer);
    }
    Program& program = Start(FileOf(10), keys + Answer("10"));
    EXPECT_TRUE(SelectDrawingCount(program));
    std::size_t wait = 0;
    for (const Refusal& r : refusals) {
        SCOPED_TRACE("answer '" + r.answer + "'");
        wait += r.answer.size() + 1;
        const ScreenBuffer& screen = machine.terminal.AtWait(wait);
        ExpectText(screen, 23, 3, r.message, 15);
        const std::size_t rest = 77 - r.message.size();  // up to column 79
        EXPECT_EQ(CellsAt(screen, 23, 3 + static_cast<int>(r.message.size()), rest),
                  std::string(rest, ' '))
            << "no rest of a longer message";
        // The question again, its old answer cleared.
        ExpectText(screen, 22, 3, "We have  10  drawings  -  How many do you want to include?  ",
                   15);
        EXPECT_EQ(CellsAt(screen, 22, 63, 17), std::string(17, ' '));
    }
    EXPECT_EQ(program.state.SkipCount, 0);
    EXPECT_EQ(program.state.DrawingsWanted, 10);
    EXPECT_EQ(CellsAt(program.console.Buffer(), 23, 3, 77), kBlankRow);
}

TEST_F(CountSelection, TwoHundredIsTheLimit) {
    Program& program = Start(FileOf(230), Answer("201") + Answer("200.5") + Answer("200"));
    EXPECT_TRUE(SelectDrawingCount(program));
    ExpectText(machine.terminal.AtWait(4), 23, 3,
               "I can't process more than 200 records  -Try again", 15);
    ExpectText(machine.terminal.AtWait(10), 23, 3,
               "Please enter a whole number of drawings  -Try again", 15);
    EXPECT_EQ(program.state.SkipCount, 30);
}

TEST_F(CountSelection, AskedOncePerRun) {
    Program& program = Start(FileOf(5), Answer("3"));
    EXPECT_TRUE(SelectDrawingCount(program));
    const std::size_t waits = machine.terminal.Waits();
    // New drawings do not change the choice.
    machine.dir.WriteFile("D.DAT", FileOf(8));
    EXPECT_TRUE(SelectDrawingCount(program));
    EXPECT_EQ(machine.terminal.Waits(), waits);
    EXPECT_EQ(program.state.SkipCount, 2);
    EXPECT_EQ(machine.files.Calls(FileCall::OpenForReading), 1);
}

TEST_F(CountSelection, AFileWithoutDrawingsIsNotAskedAbout) {
    // Both hold no drawing: an empty file, and one whose first byte ends the data.
    for (const std::string& bytes : {std::string(), std::string("\x1a 1,2\r\n")}) {
        SCOPED_TRACE(bytes.size());
        TestMachine here({"x", " "});
        here.dir.WriteFile("D.DAT", bytes);
        Program& program = here.NewProgram();
        program.state.DataFileName = "C:D.DAT";
        EXPECT_FALSE(SelectDrawingCount(program));
        const ScreenBuffer& message = here.terminal.AtWait(0);
        ExpectText(message, 23, 3, "There are no drawings in the file  -Press any key to continue",
                   15);
        EXPECT_EQ(CellsAt(message, 22, 3, 77), kBlankRow);
        EXPECT_FALSE(program.state.CountChosen);
        EXPECT_EQ(CellsAt(program.console.Buffer(), 22, 3, 77), kBlankRow);
        EXPECT_EQ(CellsAt(program.console.Buffer(), 23, 3, 77), kBlankRow);
        EXPECT_EQ(program.console.CurrentColour(), 7);
        // The next report counts again.
        EXPECT_FALSE(SelectDrawingCount(program));
        EXPECT_EQ(here.terminal.Waits(), 2u);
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
        program.state.DataFileName = "C:D.DAT";
        try {
            SelectDrawingCount(program);
            ADD_FAILURE() << "the error was swallowed";
        } catch (const RunTimeError& e) {
            EXPECT_EQ(e.Number(), c.error);
        }
        EXPECT_EQ(here.terminal.Waits(), 0u);
    }
}

}  // namespace
}  // namespace drawmark::testing
