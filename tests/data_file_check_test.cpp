// A file that holds a CSV's bytes is no data file: the report choices say so instead of
// counting it, and nothing is ever written to it; a data file edited by hand still counts.
// The command lines leave blanks after the last drawing out, where the interactive program
// and print keep the format's input-past-end error.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "drawings/drawing_count.h"
#include "support/binary_process.h"
#include "support/harness.h"
#include "support/program_on_terminal.h"
#include "support/run_time_errors.h"

namespace drawmark::testing {
namespace {

using namespace std::string_literals;

const std::string kLine1 = DrawingLineBytes({1, 2, 3, 4, 5, 6}, 49);
const std::string kLine2 = DrawingLineBytes({7, 8, 9, 10, 11, 12}, 13);
const std::string kCsv = "date,n1,n2,n3,n4,n5,n6,bonus\r\n2025-11-05,3,10,22,30,41,49,17\r\n";

// Whether any screen the run showed held text on the row.
bool EverShown(const ScriptedTerminal& terminal, int row, const std::string& text) {
    for (std::size_t k = 0; k < terminal.Waits(); ++k) {
        if (terminal.AtWait(k).RowText(row).find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(DataFileCheck, EveryReportChoiceOnACsvSaysSoWithoutCounting) {
    for (const char* choice : {"2", "3", "4"}) {
        SCOPED_TRACE(choice);
        TestMachine machine(StartUpKeys("C:DRAW.DAT") + choice + "a");
        machine.dir.WriteFile("DRAW.DAT", kCsv);
        machine.Run();
        const ScreenBuffer& last = machine.terminal.AtWait(machine.terminal.Waits() - 1);
        EXPECT_NE(last.RowText(22).find("Not a drawing file       -Press  R=Retry  A=Abort"),
                  std::string::npos)
            << last.RowText(22);
        EXPECT_NE(last.RowText(23).find("drawmark import reads a CSV history"), std::string::npos);
        EXPECT_FALSE(EverShown(machine.terminal, 22, "We have")) << "no count is offered";
        EXPECT_EQ(machine.dir.ReadFile("DRAW.DAT"), kCsv);
    }
}

// Each byte a CSV has and a data file has not, alone among the system's lines.
TEST(DataFileCheck, OneCsvByteAnywhereInTheDataRefusesTheCount) {
    std::string lines;
    for (int i = 0; i < 40; ++i) {
        lines += kLine1;
    }
    for (char foreign : {'0', '5', '9', ',', ';', '\t', '"'}) {
        // Into the first, a middle and the last byte of the data, across buffer edges.
        for (std::size_t at : {std::size_t{0}, std::size_t{1000}, lines.size() - 1}) {
            SCOPED_TRACE(std::string("byte ") + foreign + " at " + std::to_string(at));
            std::string bytes = lines;
            bytes[at] = foreign;
            TempDir dir;
            dir.WriteFile("F.DAT", bytes + "\x1a");
            PosixFileSystem files(dir.Path().string());
            for (std::size_t buffer : {std::size_t{64}, std::size_t{100}, std::size_t{64 * 1024}}) {
                std::unique_ptr<InputFile> file = files.OpenForReading("C:F.DAT");
                EXPECT_TRUE(RaisesRunTimeError(
                    13, [&] { CountItems(*file, buffer, CountRules{.refuseForeignBytes = true}); }))
                    << "buffer " << buffer;
            }
        }
    }
}

TEST(DataFileCheck, WhatADataFileHoldsPassesTheCheck) {
    const struct {
        const char* what;
        std::string bytes;
        std::uint64_t items;
    } cases[] = {
        {"the program's lines", kLine1 + kLine2 + "\x1a", 2},
        {"short lines and lower-case marks", " x - b\r\n - X\r\n\x1a", 2},
        {"odd marks beyond ASCII", " \x82 \xdb X\r\n\x1a", 1},
        {"NULs and an LF in a line", " X\0\n B\r\n\x1a"s, 1},
        {"a CSV after the 0x1A, never read", kLine1 + "\x1a" + kCsv, 1},
        {"an empty file", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.WriteFile("F.DAT", c.bytes);
        PosixFileSystem files(dir.Path().string());
        std::uint64_t total = ~std::uint64_t{0};
        EXPECT_EQ(
            RunTimeErrorOf([&] {
                total = CountItems(files, "C:F.DAT", CountRules{.refuseForeignBytes = true}).total;
            }),
            0);
        EXPECT_EQ(total, c.items);
    }
}

// The real program, on a terminal: choice 2 on a CSV.
TEST(DataFileCheck, TheProgramSaysSoOnItsMessageLine) {
    TempDir dir;
    dir.WriteFile("D.DAT", kCsv);
    const int terminal = OpenTerminal();
    ASSERT_GE(terminal, 0);
    const pid_t pid = StartProgram({"--printer", "LPT1.PRN"}, dir, terminal);
    ASSERT_GT(pid, 0);
    TypeKeys(terminal, "  C:D.DAT\r2");
    std::string shown;
    const bool said = ReadUntil(terminal, shown, "Not a drawing file");
    EXPECT_TRUE(said) << shown;
    EXPECT_EQ(shown.find("We have"), std::string::npos);
    if (!said) {
        ::kill(pid, SIGKILL);
    }
    TypeKeys(terminal, "a");
    EXPECT_EQ(WaitForExit(pid), 0);
    close(terminal);
    EXPECT_EQ(dir.ReadFile("D.DAT"), kCsv);
    EXPECT_FALSE(dir.Exists("LPT1.PRN") && !dir.ReadFile("LPT1.PRN").empty());
}

TEST(DataFileCheck, PrintOfACsvSaysItIsNoDrawingFile) {
    TempDir dir;
    dir.WriteFile("D.DAT", kCsv);
    const BinaryOutcome run = RunBinaryIn(dir, "print -o - D.DAT");
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "drawmark: D.DAT: not a drawing file (it holds digits or commas, as a CSV does); "
              "drawmark import reads a CSV history\n");
}

// Blanks before the 0x1A: the command lines that read the data file leave them out; print,
// like the interactive program, keeps the format's error 62.
TEST(BlanksAfterTheLastDrawing, AreLeftOutByExportAndStatsAndFailPrint) {
    TempDir dir;
    dir.WriteFile("D.DAT", kLine1 + kLine2 + "   \x1a");
    const BinaryOutcome exported = RunBinaryIn(dir, "export D.DAT -");
    EXPECT_EQ(exported.status, 0) << exported.err;
    EXPECT_EQ(exported.out,
              "drawing,n1,n2,n3,n4,n5,n6,bonus\n1,1,2,3,4,5,6,49\n2,7,8,9,10,11,12,13\n");
    const BinaryOutcome stats = RunBinaryIn(dir, "stats D.DAT");
    EXPECT_EQ(stats.status, 0) << stats.err;
    EXPECT_NE(stats.out.find("Data: D.DAT, 2 drawings used, 0 lines left out"), std::string::npos)
        << stats.out;
    const BinaryOutcome printed = RunBinaryIn(dir, "print -o - D.DAT");
    EXPECT_NE(printed.status, 0);
    EXPECT_NE(printed.err.find("input past end"), std::string::npos) << printed.err;
}

TEST(BlanksAfterTheLastDrawing, StillFailTheInteractiveCount) {
    TestMachine machine(StartUpKeys("C:DRAW.DAT") + "2" + "a");
    machine.dir.WriteFile("DRAW.DAT", kLine1 + "  \x1a");
    machine.Run();
    const ScreenBuffer& last = machine.terminal.AtWait(machine.terminal.Waits() - 1);
    EXPECT_NE(last.RowText(22).find("ERR # 62"), std::string::npos) << last.RowText(22);
}

}  // namespace
}  // namespace drawmark::testing
