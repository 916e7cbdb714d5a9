// Whole runs with a file or printer failure in the middle of the work: the prompt the user
// sees, the data file's bytes, and what reached the printer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/harness.h"
#include "support/screen_checks.h"

namespace drawmark::testing {
namespace {

std::size_t PromptsShown(const ScriptedTerminal& terminal, const std::string& prompt) {
    std::size_t shown = 0;
    for (std::size_t k = 0; k < terminal.Waits(); ++k) {
        shown += CellsAt(terminal.AtWait(k), 22, 3, prompt.size()) == prompt ? 1 : 0;
    }
    return shown;
}

std::string Prompt(const std::string& message) {
    return message + std::string(25 - message.size(), ' ') + "-Press  R=Retry  A=Abort";
}

// Drawings in which report D finds shared numbers and report C fills many cells.
std::vector<Drawing> SomeDrawings(int count) {
    std::vector<Drawing> drawings;
    for (int i = 0; i < count; ++i) {
        const int base = 1 + (i * 7) % 40;
        drawings.push_back({{base, base + 1, base + 2, 44, 46, 48}, 49 - (i % 3)});
    }
    return drawings;
}

KeyList Answers(const std::vector<std::string>& values) {
    KeyList keys;
    for (const std::string& value : values) {
        keys = keys + Typed(value + "\r");
    }
    return keys;
}

TEST(FaultRuns, AFullDiskWhileADrawingIsAppended) {
    const std::string before = DataFileBytes(SomeDrawings(3));
    TestMachine machine(StartUpKeys() + "1" + Answers({"3", "10", "22", "30", "41", "49", "17"}) +
                        "y" + "a");
    machine.dir.WriteFile("DRAW.DAT", before);
    machine.files.Fail(FileCall::Write, 1, ErrorNumber::DiskFull);
    EXPECT_EQ(machine.Run(), 0);

    EXPECT_EQ(PromptsShown(machine.terminal, Prompt("Disk full")), 1u);
    EXPECT_EQ(machine.dir.ReadFile("DRAW.DAT"), before) << "the drawing is wholly absent";
    EXPECT_EQ(machine.printer.bytes, "");
    EXPECT_EQ(machine.terminal.LastShown().Text(), ScreenBuffer().Text());
}

// A read of the data file fails during a report's load (the last read a good run makes);
// Retry then starts over and the user leaves at the menu.
TEST(FaultRuns, AReadErrorInTheMiddleOfEachReportsLoad) {
    const std::string file = DataFileBytes(SomeDrawings(900));
    for (const std::string choice : {"2", "3", "4"}) {
        SCOPED_TRACE("menu choice " + choice);
        const KeyList report = StartUpKeys() + choice + Typed("200\r");

        TestMachine good(report + "9");
        good.dir.WriteFile("DRAW.DAT", file);
        good.Run();
        const int reads = good.files.Calls(FileCall::Read);
        ASSERT_GE(reads, 2);

        TestMachine machine(report + "r" + StartUpKeys() + "9");
        machine.dir.WriteFile("DRAW.DAT", file);
        machine.files.Fail(FileCall::Read, reads, ErrorNumber::DiskMediaError);
        EXPECT_EQ(machine.Run(), 0);

        EXPECT_EQ(PromptsShown(machine.terminal, Prompt("ERR # 72")), 1u);
        EXPECT_EQ(machine.dir.ReadFile("DRAW.DAT"), file);
        const std::string& printed = machine.printer.bytes;
        EXPECT_EQ(good.printer.bytes.substr(0, printed.size()), printed)
            << "what was printed is the start of the good run's pages";
        if (choice == "2") {
            EXPECT_NE(printed.find("A: VISUAL REPORT"), std::string::npos);
            EXPECT_EQ(printed.find("B: PERFORMANCE"), std::string::npos)
                << "report B is not printed from a half-loaded file";
        } else {
            EXPECT_EQ(printed, "") << "reports C and D load before they print";
        }
        const ScriptedTerminal& terminal = machine.terminal;
        EXPECT_EQ(CellsAt(terminal.AtWait(terminal.Waits() - 1), 7, 39, 4), "MENU")
            << "the fresh run reached the menu";
    }
}

// The printer stops halfway through report C or D. Retry starts a fresh run that prints the
// whole report again from page 1; Abort leaves through the exit, whose form feed fails too,
// and a second Abort ends at once.
TEST(FaultRuns, ThePrinterFailsInTheMiddleOfReportsCAndD) {
    const std::string file = DataFileBytes(SomeDrawings(40));
    for (const std::string choice : {"3", "4"}) {
        const KeyList report = StartUpKeys() + choice + Typed("40\r");
        TestMachine good(report + "9");
        good.dir.WriteFile("DRAW.DAT", file);
        good.Run();
        const std::string& whole = good.printer.bytes;
        ASSERT_GT(whole.size(), 1000u);
        const std::size_t half = whole.size() / 2;

        for (const bool retry : {true, false}) {
            SCOPED_TRACE("menu choice " + choice + (retry ? ", Retry" : ", Abort"));
            TestMachine machine(retry ? report + "r" + report + "9" : report + "a" + "a");
            machine.dir.WriteFile("DRAW.DAT", file);
            machine.printer.FailFrom(half, ErrorNumber::OutOfPaper, retry ? 1 : -1);
            EXPECT_EQ(machine.Run(), 0);

            EXPECT_EQ(PromptsShown(machine.terminal, Prompt("Printer not ready")), retry ? 1u : 2u);
            EXPECT_EQ(machine.printer.bytes,
                      retry ? whole.substr(0, half) + whole : whole.substr(0, half));
            EXPECT_EQ(machine.dir.ReadFile("DRAW.DAT"), file);
            EXPECT_EQ(machine.terminal.LastShown().Text(), ScreenBuffer().Text());
        }
    }
}

}  // namespace
}  // namespace drawmark::testing
