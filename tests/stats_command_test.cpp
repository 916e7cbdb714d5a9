// drawmark stats as a command of the real program: what it prints, its exit status, and that
// bad input gives one line, leaves no output file and never changes the data file.
#include "app/stats_command.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "support/binary_process.h"
#include "support/command_checks.h"
#include "support/fault_injection.h"
#include "support/harness.h"
#include "support/xml_check.h"

namespace drawmark::testing {
namespace {

const std::string kData = DataFileBytes(SteppedDrawings(5));

TEST(StatsCommand, BadInputGivesOneLineAndLeavesEverythingAsItWas) {
    const struct {
        const char* arguments;
        int status;
        const char* named;  // what the line must name
    } cases[] = {
        {"stats C:NONE.DAT", 1, "C:NONE.DAT: no such file"},
        {"stats sub", 1, "sub: a folder, not a file"},
        {"stats C:EMPTY.DAT", 1, "C:EMPTY.DAT: holds no drawing lines"},
        {"stats C:END.DAT", 1, "C:END.DAT: holds no drawing lines"},
        {"stats C:ODD.DAT", 1, "C:ODD.DAT: its newest line is no whole drawing"},
        {"stats --drawings 2 C:MIXED.DAT", 1, "C:MIXED.DAT: none of its newest 2 lines is a whole"},
        {"stats --drawings 0 C:D.DAT", 2, "--drawings"},
        {"stats --drawings 6 C:D.DAT", 1, "--drawings 6: C:D.DAT holds only 5 drawings"},
        // Past the largest whole number is still a count the file does not hold.
        {"stats --drawings 99999999999999999999 C:D.DAT", 1,
         "--drawings 99999999999999999999: C:D.DAT holds only 5 drawings"},
        {"stats --drawings x C:D.DAT", 2, "--drawings"},
        {"stats --twins -1 C:D.DAT", 2, "--twins needs a whole number of 0 or more, not -1"},
        {"stats --twins abc C:D.DAT", 2, "--twins"},
        // A larger count is almost surely a typo, and would run for hours.
        {"stats --twins 1000001 C:D.DAT", 2,
         "--twins takes at most 1000000 random histories, not 1000001"},
        {"stats --twins 99999999999999999999 C:D.DAT", 2, "--twins takes at most 1000000"},
        {"stats --twins C:D.DAT", 2, "--twins"},
        {"stats --seed -3 C:D.DAT", 2, "--seed"},
        {"stats --threads 0 C:D.DAT", 2,
         "--threads needs a number of threads from 1 to 1024, not 0"},
        {"stats --threads many C:D.DAT", 2, "--threads needs a number of threads"},
        {"stats --seed=1e3 C:D.DAT", 2, "--seed"},
        {"stats --csv cells C:D.DAT", 2, "--csv"},
        {"stats --csv numbers --json C:D.DAT", 2, "--csv and --json"},
        {"stats --csv twins --twins 0 C:D.DAT", 2, "--csv twins needs twins"},
        {"stats --colour C:D.DAT", 2, "--colour"},
        {"stats", 2, "DATAFILE"},
        {"stats C:D.DAT C:E.DAT", 2, "DATAFILE"},
        {"stats --html missing/page.html C:D.DAT", 1, "missing/page.html: "},
        {"stats --html - C:D.DAT", 2, "--html needs a FILE"},
        {"stats --html D.DAT C:D.DAT", 1, "D.DAT: is the data file C:D.DAT itself"},
    };
    TempDir dir;
    dir.WriteFile("D.DAT", kData);
    dir.WriteFile("EMPTY.DAT", "");
    dir.WriteFile("END.DAT", "\x1a");
    std::string odd = DrawingLineBytes({1, 2, 3, 4, 5, 6}, 7);
    odd[2 * 8 - 1] = 'B';  // two bonus marks
    dir.WriteFile("ODD.DAT", odd + "\x1a");
    dir.WriteFile("MIXED.DAT", DrawingLineBytes({1, 2, 3, 4, 5, 6}, 7) + odd + odd + "\x1a");
    std::filesystem::create_directory(dir.Path() / "sub");
    const std::vector<std::string> before = FileNames(dir);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const BinaryOutcome outcome = RunBinaryIn(dir, c.arguments);
        ExpectOneLineRefusal(outcome, "stats", c.status, c.named);
        EXPECT_EQ(dir.ReadFile("D.DAT"), kData);
        EXPECT_EQ(FileNames(dir), before);
    }
}

// A disk that fills while the page is written: the one line, and neither the page nor its
// temporary file left behind.
TEST(StatsCommand, FullDiskLeavesNoPage) {
    TempDir dir;
    dir.WriteFile("D.DAT", kData);
    FaultInjectingFileSystem files(dir.Path().string());
    files.Fail(FileCall::Write, 1, ErrorNumber::DiskFull);
    std::string out, messages;
    const CommandOutput output{[&](std::string_view text) { out += text; },
                               [&](std::string_view text) { messages += text; }};
    const std::vector<std::string> words{"--html", "page.html", "C:D.DAT"};
    EXPECT_EQ(RunStatsCommand(files, ReadArguments(StatsCommandOptions(), "stats", words), output),
              1);
    EXPECT_EQ(messages, "drawmark: page.html: disk full; no page was written\n");
    EXPECT_EQ(out, "");
    EXPECT_EQ(FileNames(dir), std::vector<std::string>{"D.DAT"});
    EXPECT_EQ(dir.ReadFile("D.DAT"), kData);
}

// A name from the command line reaches the terminal with its control bytes shown as escapes,
// on the summary's Data: line and in every refusal of stats' own.
TEST(StatsCommand, NamesReachTheTerminalEscaped) {
    const std::string data = "D\x1b[2J\n.DAT";  // clears the screen, breaks the line
    const std::string shown = "D\\x1b[2J\\n.DAT";
    TempDir dir;
    dir.WriteFile(data, kData);
    dir.WriteFile("E\x07.DAT", "");
    std::string odd = DrawingLineBytes({1, 2, 3, 4, 5, 6}, 7);
    odd[2 * 8 - 1] = 'B';
    dir.WriteFile("O\r.DAT", odd + "\x1a");
    const struct {
        std::string arguments;
        int status;
        std::string out;  // what the output must hold
        std::string err;  // the whole error line
    } cases[] = {
        {"stats --twins 0 " + ShellQuoted(data), 0,
         "\nData: " + shown + "\n  5 drawings used, 0 lines left out", ""},
        {"stats " + ShellQuoted("E\x07.DAT"), 1, "",
         "drawmark: E\\x07.DAT: holds no drawing lines\n"},
        {"stats " + ShellQuoted("O\r.DAT"), 1, "",
         "drawmark: O\\r.DAT: its newest line is no whole drawing of six regular numbers and a "
         "bonus\n"},
        {"stats --drawings 6 " + ShellQuoted(data), 1, "",
         "drawmark: --drawings 6: " + shown + " holds only 5 drawings\n"},
        {"stats --html " + ShellQuoted(data) + " " + ShellQuoted(data), 1, "",
         "drawmark: " + shown + ": is the data file " + shown + " itself; nothing was written\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const BinaryOutcome outcome = RunBinaryIn(dir, c.arguments);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_NE(outcome.out.find(c.out), std::string::npos) << outcome.out;
        EXPECT_EQ(outcome.err, c.err);
        for (const char byte : outcome.out) {
            EXPECT_TRUE(byte == '\n' || static_cast<unsigned char>(byte) >= 0x20)
                << "a raw control byte " << static_cast<int>(byte);
        }
    }
    EXPECT_EQ(dir.ReadFile(data), kData);
}

TEST(StatsCommand, WritesWhatItIsAskedFor) {
    TempDir dir;
    dir.WriteFile("D.DAT", kData);

    const BinaryOutcome newest = RunBinaryIn(dir, "stats --drawings 2 --twins 0 C:D.DAT");
    EXPECT_EQ(newest.status, 0);
    EXPECT_EQ(newest.err, "");
    EXPECT_EQ(newest.out.rfind("Verdict: ", 0), 0u);
    EXPECT_NE(newest.out.find("Data: C:D.DAT, 2 drawings used, 0 lines left out"),
              std::string::npos);
    // SteppedDrawings: drawing 4 (from 0) holds 5, 12, 19, 26, 33, 40 and the bonus 47.
    EXPECT_NE(newest.out.find("newest: 5 12 19 26 33 40 bonus 47"), std::string::npos);
    EXPECT_NE(newest.out.find("Random twins: none"), std::string::npos);

    const BinaryOutcome page = RunBinaryIn(dir, "stats --json --html page.html C:D.DAT");
    EXPECT_EQ(page.status, 0);
    const nlohmann::json document = nlohmann::json::parse(page.out);
    EXPECT_EQ(document["data"]["drawings"], 5);
    EXPECT_EQ(document["twins"]["count"], 1000);
    EXPECT_EQ(document["twins"]["seed"], 1);
    EXPECT_NE(dir.ReadFile("page.html").find("<svg"), std::string::npos);
    if (HaveXmllint()) {
        EXPECT_EQ(XmlFaults(dir.Path() / "page.html"), "");
    }

    // The same seed gives the same twins, byte for byte; another seed other ones.
    const BinaryOutcome first = RunBinaryIn(dir, "stats --csv twins --twins 300 --seed 77 C:D.DAT");
    const BinaryOutcome again = RunBinaryIn(dir, "stats --csv=twins --twins=300 --seed=77 C:D.DAT");
    const BinaryOutcome other = RunBinaryIn(dir, "stats --csv twins --twins 300 --seed 78 C:D.DAT");
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(first.out.rfind("count,seed,hottest,coldest,chi_square,longest_gap,largest_pair\n"
                              "300,77,",
                              0),
              0u);
    EXPECT_EQ(first.out, again.out);
    EXPECT_NE(first.out, other.out);

    const BinaryOutcome help = RunBinaryIn(dir, "--help");
    EXPECT_NE(help.out.find("drawmark stats [--drawings N]"), std::string::npos);
}

// The twins are shared out among the threads, each drawn from a seed of its own: every output
// is the same to the byte whatever the number of threads, for a data file and for a game of
// a same-drum and an own-drum extra draw, every figure weighed.
TEST(StatsCommand, EveryOutputIsTheSameOnAnyNumberOfThreads) {
    TempDir dir;
    dir.WriteFile("D.DAT", DataFileBytes(SteppedDrawings(40)));
    std::string history = "date,n1,n2,n3,n4,n5,n6,bonus,reintegro\n";
    for (const Drawing& d : SteppedDrawings(60)) {
        history += "2020-01-01";
        for (const int number : d.regular) {
            history += ',';
            history += std::to_string(number);
        }
        history += ',';
        history += std::to_string(d.bonus);
        history += ',';
        history += std::to_string(d.bonus % 10);
        history += '\n';
    }
    dir.WriteFile("h.csv", history);
    for (const char* data :
         {"C:D.DAT", "--game 6/49+1+1/0-9 --columns date=1,numbers=2-7,extra1=8,extra2=9 h.csv"}) {
        SCOPED_TRACE(data);
        const std::string stats = std::string("stats --json --twins 101 ") + data;
        const BinaryOutcome one = RunBinaryIn(dir, stats + " --threads 1");
        ASSERT_EQ(one.status, 0) << one.err;
        const nlohmann::json document = nlohmann::json::parse(one.out);
        EXPECT_GE(document["verdict"]["figures"].get<int>(), 18);
        for (const char* threads : {"2", "8", "101", "200"}) {
            const BinaryOutcome many = RunBinaryIn(dir, stats + " --threads " + threads);
            EXPECT_EQ(many.status, 0) << many.err;
            EXPECT_TRUE(many.out == one.out) << threads << " threads";
        }
        const BinaryOutcome otherSeed = RunBinaryIn(dir, stats + " --seed 2");
        EXPECT_FALSE(otherSeed.out == one.out) << "the seed changes the twins";
    }
}

// With one drawing every twin's figures equal the real ones in exact arithmetic (every
// chi-square of the regular counts is 48): each percentile is half of the twins, not what
// the rounding of the sums makes of it.
TEST(StatsCommand, OneDrawingTiesWithEveryTwin) {
    TempDir dir;
    dir.WriteFile("D.DAT", DataFileBytes(SteppedDrawings(5)));
    const BinaryOutcome run = RunBinaryIn(dir, "stats --json --drawings 1 --twins 300 C:D.DAT");
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json document = nlohmann::json::parse(run.out);
    for (const char* figure : {"hottest", "coldest", "chi_square", "longest_gap", "largest_pair"}) {
        EXPECT_EQ(document["twins"]["percentiles"][figure].get<double>(), 50) << figure;
    }
    // And the summary says so in the singular where it is one.
    const BinaryOutcome text = RunBinaryIn(dir, "stats --drawings 1 --twins 1 C:D.DAT");
    ASSERT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("Random twins: 1 history of 1 fair drawing, seed 1\n"),
              std::string::npos)
        << text.out;
}

}  // namespace
}  // namespace drawmark::testing
