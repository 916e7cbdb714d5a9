// What an append reports as written reads back as written, whatever state a hand-edited or
// foreign file is in: each starting file gets one drawing by import's append and by the
// interactive entry (in the harness and in the real program), and a read must then give its
// old items and the new one, the new line exactly the program's own. A file that cannot take
// a line safely, or that is a CSV, is refused and left as it was.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <csignal>
#include <span>
#include <string>
#include <vector>

#include "drawings/drawing_file.h"
#include "support/binary_process.h"
#include "support/harness.h"
#include "support/program_on_terminal.h"
#include "support/run_time_errors.h"

namespace drawmark::testing {
namespace {

using namespace std::string_literals;

const std::string kEnd = "\x1a";
const std::string kOld1 = DrawingLineBytes({1, 2, 3, 4, 5, 6}, 49);
const std::string kOld2 = DrawingLineBytes({7, 8, 9, 10, 11, 12}, 13);
const std::string kNew = DrawingLineBytes({3, 10, 22, 30, 41, 49}, 17);
// The cells of a line without any line end.
const std::string kCells1 = kOld1.substr(0, 98);
const std::string kCells2 = kOld2.substr(0, 98);
const std::string kLineEnd = "\n\r\r\n";

struct StartingFile {
    const char* what;
    std::string before;
    std::string after;  // empty when refused
    int error = 0;      // the refusal's number
};

void PrintTo(const StartingFile& file, std::ostream* out) {
    *out << file.what;
}

const std::vector<StartingFile> kFiles = {
    {"the program's own file", kOld1 + kOld2 + kEnd, kOld1 + kOld2 + kNew + kEnd},
    {"no 0x1A", kOld1 + kOld2, kOld1 + kOld2 + kNew + kEnd},
    {"several 0x1A in the last bytes", kOld1 + kEnd + "ab" + kEnd, kOld1 + kNew + kEnd},
    {"a 0x1A and more in the last bytes", kOld1 + kEnd + "junk" + kEnd + "\r\n",
     kOld1 + kNew + kEnd},
    {"a killed append's lines after a 0x1A far back", kOld1 + kEnd + (kNew + kNew).substr(1),
     kOld1 + kNew + kEnd},
    {"a killed append's line end and lines after a 0x1A far back",
     kCells1 + kEnd + kLineEnd.substr(1) + kNew + kNew, kCells1 + kLineEnd + kNew + kEnd},
    {"CR-only lines", kCells1 + "\r" + kCells2 + "\r",
     kCells1 + "\r" + kCells2 + "\r" + kNew + kEnd},
    {"the program's lines, the last without its end", kOld1 + kCells2,
     kOld1 + kCells2 + kLineEnd + kNew + kEnd},
    {"CR LF lines, the last without its end", kCells1 + "\r\n" + kCells2,
     kCells1 + "\r\n" + kCells2 + kLineEnd + kNew + kEnd},
    {"the last line without its end before a 0x1A", kOld1 + kCells2 + kEnd,
     kOld1 + kCells2 + kLineEnd + kNew + kEnd},
    {"the last line ended by one LF", kCells1 + "\r\n" + kCells2 + "\n",
     kCells1 + "\r\n" + kCells2 + "\n" + kLineEnd + kNew + kEnd},
    {"blanks before the 0x1A", kOld1 + kOld2 + "   " + kEnd, kOld1 + kOld2 + "   " + kNew + kEnd},
    {"blanks at the end of a file without 0x1A", kOld1 + "  ", kOld1 + "  " + kNew + kEnd},
    // (Its last line a drawing: import refuses a file none of whose last lines is one.)
    {"short lines and odd marks", " x - b\r\n -\x82 X\r\n" + kOld1 + kEnd,
     " x - b\r\n -\x82 X\r\n" + kOld1 + kNew + kEnd},
    {"LF-only lines", kCells1 + "\n" + kCells2 + "\n", "", 54},
    {"LF CR lines", kCells1 + "\n\r" + kCells2 + "\n\r", "", 54},
    {"a 0x1A far from the end", kOld1 + kEnd + std::string(200, 'a'), "", 54},
    {"several 0x1A, the first far from the end", kOld1 + kEnd + kOld2 + kOld2 + kEnd, "", 54},
    {"an open quote", kOld1 + "\"abc", "", 13},
    {"a CSV history", "date,n1,n2\r\n2025-11-05,1,2\r\n", "", 13},
    {"a digit", kOld1 + " 1 - X\r\n", "", 13},
    {"a tab", kOld1 + "\t- X\r\n", "", 13},
    {"a semicolon", "X;B\r\n", "", 13},
};

// Every item of the file as the reader gives them; a read that fails fails the test.
std::vector<std::string> ReadBack(FileSystem& files, std::string_view name) {
    std::vector<std::string> items;
    DrawingReader reader(files, name);
    while (!reader.AtEnd()) {
        items.push_back(reader.ReadItem());
    }
    reader.Close();
    return items;
}

// What the old file held, by a reader that leaves blanks at its end out.
std::vector<std::string> OldItems(const std::string& bytes) {
    TempDir dir;
    dir.WriteFile("OLD.DAT", bytes);
    PosixFileSystem files(dir.Path().string());
    std::vector<std::string> items;
    DrawingReader reader(files, "C:OLD.DAT");
    while (!reader.AtDataEnd()) {
        items.push_back(reader.ReadItem());
    }
    return items;
}

PatternCells NewCells() {
    return CellsOf({3, 10, 22, 30, 41, 49}, 17);
}

class AppendReadBack : public ::testing::TestWithParam<StartingFile> {
  protected:
    // The file after the append holds what the case says and reads as the old items and
    // the new one; a refused one is as it was.
    void ExpectAppended(TempDir& dir, int error) {
        const StartingFile& c = GetParam();
        EXPECT_EQ(error, c.error);
        if (c.error != 0) {
            EXPECT_EQ(dir.ReadFile("D.DAT"), c.before) << "nothing written";
            return;
        }
        EXPECT_EQ(dir.ReadFile("D.DAT"), c.after);
        PosixFileSystem files(dir.Path().string());
        std::vector<std::string> wanted = OldItems(c.before);
        wanted.push_back(kNew.substr(1, 97));
        EXPECT_EQ(ReadBack(files, "C:D.DAT"), wanted);
    }
};

// The import's way: the size it read first, then the append.
TEST_P(AppendReadBack, ByImportsAppend) {
    const StartingFile& c = GetParam();
    TempDir dir;
    dir.WriteFile("D.DAT", c.before);
    PosixFileSystem files(dir.Path().string());
    const PatternCells cells = NewCells();
    bool appended = false;
    const int error = RunTimeErrorOf([&] {
        appended = AppendDrawingLines(files, "C:D.DAT", std::span<const PatternCells>(&cells, 1),
                                      c.before.size());
    });
    EXPECT_EQ(appended, error == 0);
    ExpectAppended(dir, error);
}

// The menu's entry, with the refusal on the message line and Abort.
TEST_P(AppendReadBack, ByTheEntry) {
    const StartingFile& c = GetParam();
    TestMachine machine(StartUpKeys("C:D.DAT") + "1" + Typed("3\r10\r22\r30\r41\r49\r17\r") + "y" +
                        (c.error == 0 ? "9" : "a"));
    machine.dir.WriteFile("D.DAT", c.before);
    machine.Run();
    const ScreenBuffer& last = machine.terminal.AtWait(machine.terminal.Waits() - 1);
    const bool refused = last.RowText(22).find("-Press  R=Retry  A=Abort") != std::string::npos;
    EXPECT_EQ(refused, c.error != 0) << last.RowText(22);
    if (c.error == 13) {
        EXPECT_NE(last.RowText(22).find("Not a drawing file"), std::string::npos);
        EXPECT_NE(last.RowText(23).find("drawmark import reads a CSV history"), std::string::npos);
    } else if (c.error == 54) {
        EXPECT_NE(last.RowText(22).find("Cannot add to this file"), std::string::npos);
    }
    ExpectAppended(machine.dir, refused ? c.error : 0);
}

// The real program: import --append-all of a history holding the new drawing.
TEST_P(AppendReadBack, ByTheProgramsImport) {
    const StartingFile& c = GetParam();
    TempDir dir;
    dir.WriteFile("D.DAT", c.before);
    dir.WriteFile("h.csv",
                  "Draw Date;Ball 1;Ball 2;Ball 3;Ball 4;Ball 5;Ball 6;Bonus Ball\r\n"
                  "2025-11-05;41;10;3;49;30;22;17\r\n");
    const BinaryOutcome run = RunBinaryIn(dir, "import --append-all h.csv C:D.DAT");
    if (c.error == 0) {
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out.rfind("Appended 1 drawing", 0), 0u) << run.out;
    } else {
        EXPECT_NE(run.status, 0);
        // Import's own look at the last lines may say so first, before the append's check.
        const bool said =
            c.error == 13
                ? run.err.find("drawmark: C:D.DAT: not a drawing file") != std::string::npos ||
                      run.err.find("drawmark: C:D.DAT: its last lines are no drawings") !=
                          std::string::npos
                : run.err.find("drawmark: C:D.DAT: cannot be added to safely") != std::string::npos;
        EXPECT_TRUE(said) << run.err;
        EXPECT_NE(run.err.find("nothing was written"), std::string::npos) << run.err;
    }
    ExpectAppended(dir, run.status == 0 ? 0 : c.error);
}

// The real program on a terminal: the drawing typed at the menu and confirmed.
TEST_P(AppendReadBack, ByTheProgramsEntry) {
    const StartingFile& c = GetParam();
    TempDir dir;
    dir.WriteFile("D.DAT", c.before);
    const int terminal = OpenTerminal();
    ASSERT_GE(terminal, 0);
    const pid_t pid = StartProgram({"--printer", "LPT1.PRN"}, dir, terminal);
    ASSERT_GT(pid, 0);
    std::string shown;
    TypeKeys(terminal, "  C:D.DAT\r1");
    TypeKeys(terminal, "3\r10\r22\r30\r41\r49\r17\r");
    ASSERT_TRUE(ReadUntil(terminal, shown, "Verify if the numbers are correct"));
    shown.clear();
    TypeKeys(terminal, "y");
    const bool answered = ReadUntil(
        terminal, shown,
        c.error == 0 ? "Press a number please"
                     : (c.error == 13 ? "Not a drawing file" : "Cannot add to this file"));
    EXPECT_TRUE(answered) << shown;
    if (!answered) {
        ::kill(pid, SIGKILL);
    }
    TypeKeys(terminal, c.error == 0 ? "9" : "a");
    EXPECT_EQ(WaitForExit(pid), 0);
    close(terminal);
    ExpectAppended(dir, c.error);
}

INSTANTIATE_TEST_SUITE_P(StartingFiles, AppendReadBack, ::testing::ValuesIn(kFiles),
                         [](const ::testing::TestParamInfo<StartingFile>& info) {
                             std::string name;
                             for (const char* p = info.param.what; *p != '\0'; ++p) {
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return name;
                         });

}  // namespace
}  // namespace drawmark::testing
