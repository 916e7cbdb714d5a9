// drawmark print: the reports an interactive run prints, without the menu. The stream is
// compared with whole runs through the harness; the command itself runs as the real program.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "flow/print_without_menu.h"
#include "runtime/system_clock.h"
#include "support/binary_process.h"
#include "support/harness.h"

namespace drawmark::testing {
namespace {

// Drawings with no pattern to them, the same every time: a small linear congruential
// generator picks six different numbers and a bonus that is none of them.
std::vector<Drawing> ScatteredDrawings(int count) {
    std::uint32_t state = 12345;
    const auto next = [&] {
        state = state * 1103515245u + 12345u;
        return static_cast<int>((state >> 16) % 49) + 1;
    };
    std::vector<Drawing> drawings;
    for (int i = 0; i < count; ++i) {
        std::vector<int> picked;
        while (picked.size() < 7) {
            const int number = next();
            if (std::find(picked.begin(), picked.end(), number) == picked.end()) {
                picked.push_back(number);
            }
        }
        const int bonus = picked.back();
        picked.pop_back();
        drawings.push_back({picked, bonus});
    }
    return drawings;
}

// More than 200, so that the longest count still leaves the oldest out.
const std::string kDataFile = DataFileBytes(ScatteredDrawings(230));

const char* const kTitles[] = {"A: VISUAL REPORT", "B: PERFORMANCE OF EACH",
                               "C: PERFORMANCE OF PAIRED", "D: COMBINATIONS"};

struct PrintCase {
    int drawings;  // 0: no count given, the newest 200
    const char* reports;
};

void PrintTo(const PrintCase& c, std::ostream* out) {
    *out << c.drawings << " " << c.reports;
}

bool Has(const char* reports, char letter) {
    return std::string(reports).find(letter) != std::string::npos;
}

KeyList Answer(int count) {
    return Typed(std::to_string(count)) + keys::kEnter;
}

// The keys of the interactive run: choice 2 answered with the count, 3 and 4 as asked (the
// first of them asks the count when 2 was not chosen), then 9.
KeyList InteractiveKeys(const PrintCase& c) {
    const int count = c.drawings == 0 ? 200 : c.drawings;
    KeyList keys = StartUpKeys();
    const struct {
        char letter;
        const char* choice;
    } kChoices[] = {{'A', "2"}, {'C', "3"}, {'D', "4"}};
    bool asked = false;
    for (const auto& [letter, choice] : kChoices) {
        if (!Has(c.reports, letter)) {
            continue;
        }
        keys = keys + std::string(choice);
        if (!asked) {
            keys = keys + Answer(count);
            asked = true;
        }
    }
    return keys + "9";
}

PrintRequest RequestFor(const PrintCase& c) {
    PrintRequest request;
    request.dataFileName = "C:DRAW.DAT";
    request.drawings = c.drawings;
    request.patternAndCounts = Has(c.reports, 'A');
    request.pairs = Has(c.reports, 'C');
    request.combinations = Has(c.reports, 'D');
    return request;
}

class PrintWithoutMenuTest : public ::testing::TestWithParam<PrintCase> {};

TEST_P(PrintWithoutMenuTest, PrintsTheBytesOfAnInteractiveRun) {
    const PrintCase& c = GetParam();
    TestMachine machine(InteractiveKeys(c));
    machine.dir.WriteFile("DRAW.DAT", kDataFile);
    EXPECT_EQ(machine.Run(), 0);
    EXPECT_EQ(machine.terminal.KeysLeft(), 0u) << "every key answered what it was meant for";

    MemoryPrinter printer;
    const PrintResult result =
        PrintWithoutMenu(printer, machine.files, machine.clock, RequestFor(c));
    EXPECT_EQ(result.outcome, PrintOutcome::Printed);
    EXPECT_EQ(result.drawingsInFile, 230u);
    ASSERT_EQ(printer.bytes.size(), machine.printer.bytes.size());
    EXPECT_TRUE(printer.bytes == machine.printer.bytes) << "the same bytes";
    EXPECT_EQ(printer.closes, 1);

    // The reports asked for and no others, closed by the exit's form feed and reset. One
    // drawing shares numbers with no other: report D then prints not even its header.
    const bool anyCombination = c.drawings != 1;
    for (int report = 0; report < 4; ++report) {
        const bool expected = Has(c.reports, "ABCD"[report]) && (report != 3 || anyCombination);
        EXPECT_EQ(printer.bytes.find(kTitles[report]) != std::string::npos, expected)
            << "report "
            << "ABCD"[report];
    }
    if (std::string(c.reports) != "D" || anyCombination) {
        EXPECT_TRUE(printer.bytes.ends_with("\f\x1b@"));
    } else {
        EXPECT_EQ(printer.bytes, "") << "nothing printed, so no page to eject";
    }
}

std::vector<PrintCase> AllCases() {
    std::vector<PrintCase> cases;
    for (int drawings : {1, 9, 47, 200, 0}) {
        for (const char* reports : {"AB", "C", "D", "ABCD"}) {
            cases.push_back({drawings, reports});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(CountsAndReports, PrintWithoutMenuTest, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) {
                             return std::to_string(info.param.drawings) + "_" + info.param.reports;
                         });

TEST(PrintWithoutMenu, NoCountGivenTakesAllOfAShortFile) {
    TestMachine machine(StartUpKeys() + "2" + Answer(9) + "9");
    machine.dir.WriteFile("DRAW.DAT", DataFileBytes(ScatteredDrawings(9)));
    machine.Run();
    MemoryPrinter printer;
    PrintRequest request = RequestFor({0, "AB"});
    EXPECT_EQ(PrintWithoutMenu(printer, machine.files, machine.clock, request).outcome,
              PrintOutcome::Printed);
    EXPECT_TRUE(printer.bytes == machine.printer.bytes);

    // More than the file holds is refused before anything is printed.
    MemoryPrinter unused;
    request.drawings = 10;
    const PrintResult tooMany = PrintWithoutMenu(unused, machine.files, machine.clock, request);
    EXPECT_EQ(tooMany.outcome, PrintOutcome::TooFewDrawings);
    EXPECT_EQ(tooMany.drawingsInFile, 9u);
    EXPECT_EQ(unused.bytes, "");
}

TEST(PrintCommand, WritesTheStreamToStandardOutputOrAppendsItToThePrinter) {
    TempDir dir;
    dir.WriteFile("DRAW.DAT", kDataFile);
    const CalendarDate today = SystemClock().Today();
    const BinaryOutcome piped =
        RunBinaryIn(dir, "print --drawings 47 --reports BD -o - C:DRAW.DAT");
    FixedClock clock(today);
    if (const CalendarDate after = SystemClock().Today(); after.day != today.day) {
        GTEST_SKIP() << "the date changed during the run";
    }
    EXPECT_EQ(piped.status, 0);
    EXPECT_EQ(piped.err, "");
    PosixFileSystem files(dir.Path().string());
    MemoryPrinter printer;
    PrintWithoutMenu(printer, files, clock, RequestFor({47, "ABD"}));
    EXPECT_TRUE(piped.out == printer.bytes) << "the stream of the same date";

    // Appended after what the printer file held, here the default one; nothing on screen.
    dir.WriteFile("LPT1.PRN", "earlier run\f");
    const BinaryOutcome appended = RunBinaryIn(dir, "print --drawings=47 --reports=db C:DRAW.DAT");
    EXPECT_EQ(appended.status, 0);
    EXPECT_EQ(appended.out + appended.err, "");
    EXPECT_TRUE(dir.ReadFile("LPT1.PRN") == "earlier run\f" + piped.out);
}

TEST(PrintCommand, SpellingsOfTheSameRequestPrintTheSame) {
    TempDir dir;
    dir.WriteFile("DRAW.DAT", DataFileBytes(ScatteredDrawings(12)));
    const struct {
        const char* arguments;
        const char* same;
    } kSame[] = {
        {"--reports A", "--reports AB"},
        {"--reports b", "--reports AB"},
        {"--reports dcba --drawings 12", ""},
        {"--drawings=9 --reports=c", "--drawings 9 --reports C"},
    };
    for (const auto& row : kSame) {
        const BinaryOutcome one =
            RunBinaryIn(dir, std::string("print ") + row.arguments + " -o - C:DRAW.DAT");
        const BinaryOutcome other =
            RunBinaryIn(dir, std::string("print ") + row.same + " -o - C:DRAW.DAT");
        EXPECT_EQ(one.status, 0) << row.arguments << ": " << one.err;
        EXPECT_FALSE(one.out.empty()) << row.arguments;
        EXPECT_TRUE(one.out == other.out) << row.arguments << " prints as " << row.same;
    }
}

TEST(PrintCommand, RefusalsAndFailuresAreOneLineAndPrintNothing) {
    TempDir dir;
    dir.WriteFile("DRAW.DAT", DataFileBytes(ScatteredDrawings(9)));
    dir.WriteFile("EMPTY.DAT", DataFileBytes({}));
    const struct {
        const char* arguments;
        int status;
        const char* message;  // the whole of standard error
    } kRefused[] = {
        {"--printer DRAW.DAT C:DRAW.DAT", 1,
         "drawmark: DRAW.DAT: is the data file C:DRAW.DAT itself; nothing was printed\n"},
        {"--printer ./DRAW.DAT C:DRAW.DAT", 1,
         "drawmark: ./DRAW.DAT: is the data file C:DRAW.DAT itself; nothing was printed\n"},
        {"C:EMPTY.DAT", 1,
         "drawmark: C:EMPTY.DAT: there are no drawings in the file; nothing was printed\n"},
        {"C:NONE.DAT", 1, "drawmark: C:NONE.DAT: no such file\n"},
        {"--drawings 10 C:DRAW.DAT", 1,
         "drawmark: C:DRAW.DAT: holds only 9 drawings, fewer than --drawings 10 asks for; "
         "nothing was printed\n"},
        {"--printer nodir/P.PRN C:DRAW.DAT", 1,
         "drawmark: nodir/P.PRN: printer not ready (cannot be opened or written)\n"},
    };
    for (const auto& row : kRefused) {
        const std::string before = dir.ReadFile("DRAW.DAT");
        const BinaryOutcome outcome = RunBinaryIn(dir, std::string("print ") + row.arguments);
        EXPECT_EQ(outcome.status, row.status) << row.arguments;
        EXPECT_EQ(outcome.err, row.message) << row.arguments;
        EXPECT_EQ(outcome.out, "") << row.arguments;
        EXPECT_FALSE(dir.Exists("LPT1.PRN")) << row.arguments;
        EXPECT_TRUE(dir.ReadFile("DRAW.DAT") == before) << row.arguments;
    }

    const char* const kUsageFaults[] = {
        "--drawings 0 C:DRAW.DAT",
        "--drawings 201 C:DRAW.DAT",
        "--drawings 9x C:DRAW.DAT",
        "--reports ABE C:DRAW.DAT",
        "--reports= C:DRAW.DAT",
        "-o out.prn C:DRAW.DAT",
        "--printer P -o - C:DRAW.DAT",
        "--drawings",
        "",
        "C:DRAW.DAT C:EMPTY.DAT",
        "--printer - C:DRAW.DAT",
        "--pages 1 C:DRAW.DAT",
    };
    for (const char* arguments : kUsageFaults) {
        const BinaryOutcome outcome = RunBinaryIn(dir, std::string("print ") + arguments);
        EXPECT_EQ(outcome.status, 2) << arguments;
        EXPECT_TRUE(outcome.err.starts_with("drawmark print: "))
            << arguments << ": " << outcome.err;
        EXPECT_TRUE(outcome.err.ends_with(" (see drawmark print --help)\n")) << outcome.err;
        EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << "one line, no usage block";
        EXPECT_EQ(outcome.out, "") << arguments;
        EXPECT_FALSE(dir.Exists("LPT1.PRN")) << arguments;
    }
}

// Past the file-size limit the write fails as on a full printer, with its one line, both
// into the printer file and to standard output; the program does not die by the signal.
TEST(PrintCommand, AFileSizeLimitIsAFailedWrite) {
    TempDir dir;
    dir.WriteFile("DRAW.DAT", kDataFile);
    const struct {
        const char* output;
        const char* message;
    } kCases[] = {
        {"--printer P.PRN", "drawmark: P.PRN: out of paper (no space left)\n"},
        {"-o - >P.PRN", "drawmark: standard output: out of paper (no space left)\n"},
    };
    for (const auto& c : kCases) {
        const std::string command = "cd " + ShellQuoted(dir.Path().string()) +
                                    " && ulimit -f 8 && " + ShellQuoted(DRAWMARK_BINARY) +
                                    " print " + c.output + " C:DRAW.DAT 2>.err </dev/null";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << c.output << ": " << status;
        EXPECT_EQ(dir.ReadFile(".err"), c.message);
        std::filesystem::remove(dir.Path() / "P.PRN");
    }
}

TEST(PrintCommand, ClosedStandardOutputEndsQuietly) {
    TempDir dir;
    dir.WriteFile("DRAW.DAT", kDataFile);
    // Nobody reads the pipe: death by SIGPIPE as cat, or a quiet exit.
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    const pid_t pid = StartBinary({"print", "-o", "-", (dir.Path() / "DRAW.DAT").string()},
                                  "/dev/null", "", (dir.Path() / "err").string(), ends[1]);
    ::close(ends[1]);
    ASSERT_GT(pid, 0);
    const int status = WaitForExit(pid);
    EXPECT_TRUE(status == 0 || status == 128 + SIGPIPE) << status;
    EXPECT_EQ(dir.ReadFile("err"), "");

    // No standard output at all.
    const BinaryOutcome closed = RunBinaryIn(dir, "print -o - C:DRAW.DAT", ">&-");
    EXPECT_EQ(closed.status, 0);
    EXPECT_EQ(closed.err, "");
    EXPECT_FALSE(dir.Exists("LPT1.PRN"));

    // Still, a missing or bad data file is the error it is with an output.
    dir.WriteFile("EMPTY.DAT", DataFileBytes({}));
    dir.WriteFile("SMALL.DAT", DataFileBytes(ScatteredDrawings(3)));
    std::filesystem::create_directory(dir.Path() / "sub");
    const struct {
        const char* arguments;
        const char* message;
    } kBad[] = {
        {"print -o - C:NONE.DAT", "drawmark: C:NONE.DAT: no such file\n"},
        {"print -o - C:EMPTY.DAT",
         "drawmark: C:EMPTY.DAT: there are no drawings in the file; nothing was printed\n"},
        {"print -o - --drawings 9 C:SMALL.DAT", nullptr},
        {"print -o - sub", "drawmark: sub: a folder, not a file\n"},
    };
    for (const auto& c : kBad) {
        const BinaryOutcome open = RunBinaryIn(dir, c.arguments);
        const BinaryOutcome shut = RunBinaryIn(dir, c.arguments, ">&-");
        EXPECT_EQ(shut.status, 1) << c.arguments;
        EXPECT_EQ(shut.status, open.status) << c.arguments;
        EXPECT_EQ(shut.err, open.err) << c.arguments;
        if (c.message != nullptr) {
            EXPECT_EQ(shut.err, c.message);
        }
    }
}

}  // namespace
}  // namespace drawmark::testing
