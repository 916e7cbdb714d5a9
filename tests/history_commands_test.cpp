// drawmark import and export run as commands of the real program: what they print, their
// exit status, and that bad input never changes the data file.
#include "app/history_commands.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "runtime/posix_file_system.h"
#include "support/binary_process.h"
#include "support/harness.h"

namespace drawmark::testing {
namespace {

const std::string kHistory =
    "Draw Date;Ball 1;Ball 2;Ball 3;Ball 4;Ball 5;Ball 6;Bonus Ball\r\n"
    "2025-11-08;1;2;3;4;5;6;49\r\n"
    "2025-11-05;41;10;3;49;30;22;17\r\n";

TEST(HistoryCommands, ImportThenExport) {
    TempDir dir;
    dir.WriteFile("h.csv", kHistory);
    const BinaryOutcome dry = RunBinaryIn(dir, "import --dry-run h.csv C:D.DAT");
    EXPECT_EQ(dry.status, 0);
    EXPECT_EQ(dry.out,
              "Would append 2 drawings, 2025-11-05 to 2025-11-08, from h.csv to C:D.DAT (0 "
              "drawings there before)\n");
    EXPECT_FALSE(dir.Exists("D.DAT"));

    const BinaryOutcome first = RunBinaryIn(dir, "import h.csv C:D.DAT");
    EXPECT_EQ(first.status, 0);
    EXPECT_EQ(first.err, "");
    EXPECT_EQ(dir.ReadFile("D.DAT"),
              DataFileBytes({{{3, 10, 22, 30, 41, 49}, 17}, {{1, 2, 3, 4, 5, 6}, 49}}));
    const BinaryOutcome again = RunBinaryIn(dir, "import h.csv C:D.DAT");
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.out,
              "C:D.DAT is already current: nothing to append from h.csv (2 drawings in the "
              "history, 2 in C:D.DAT)\n");

    // --append-all appends anyway, but says what the data file held already.
    const struct {
        std::string arguments;
        std::string out;
    } all[] = {
        {"import --append-all --dry-run h.csv C:D.DAT",
         "Would append 2 drawings, 2025-11-05 to 2025-11-08, from h.csv to C:D.DAT (2 drawings "
         "there before); all of them are already in C:D.DAT, which would then hold them twice\n"},
        {"import --append-all --dry-run h3.csv C:D.DAT",
         "Would append 3 drawings, 2025-11-05 to 2025-11-12, from h3.csv to C:D.DAT (2 drawings "
         "there before); the first 2 of them (2025-11-05 to 2025-11-08) are already in C:D.DAT, "
         "which would then hold them twice\n"},
        {"import --append-all --dry-run other.csv C:D.DAT",
         "Would append 1 drawing, 2025-11-12 to 2025-11-12, from other.csv to C:D.DAT (2 "
         "drawings there before)\n"},
    };
    dir.WriteFile("h3.csv", kHistory + "2025-11-12;7;14;21;28;35;42;1\r\n");
    dir.WriteFile("other.csv", "date,n1,n2,n3,n4,n5,n6,bonus\n2025-11-12,7,14,21,28,35,42,1\n");
    for (const auto& c : all) {
        const BinaryOutcome outcome = RunBinaryIn(dir, c.arguments);
        EXPECT_EQ(outcome.status, 0) << c.arguments;
        EXPECT_EQ(outcome.out, c.out);
    }
    const BinaryOutcome twice = RunBinaryIn(dir, "import --append-all h.csv C:D.DAT");
    EXPECT_EQ(twice.out,
              "Appended 2 drawings, 2025-11-05 to 2025-11-08, from h.csv to C:D.DAT (2 drawings "
              "there before); all of them were already in C:D.DAT, which now holds them twice\n");
    EXPECT_EQ(dir.ReadFile("D.DAT"), DataFileBytes({{{3, 10, 22, 30, 41, 49}, 17},
                                                    {{1, 2, 3, 4, 5, 6}, 49},
                                                    {{3, 10, 22, 30, 41, 49}, 17},
                                                    {{1, 2, 3, 4, 5, 6}, 49}}));
    std::filesystem::remove(dir.Path() / "h3.csv");
    std::filesystem::remove(dir.Path() / "other.csv");
    dir.WriteFile("D.DAT",
                  DataFileBytes({{{3, 10, 22, 30, 41, 49}, 17}, {{1, 2, 3, 4, 5, 6}, 49}}));

    const std::string csv =
        "drawing,n1,n2,n3,n4,n5,n6,bonus\n1,3,10,22,30,41,49,17\n"
        "2,1,2,3,4,5,6,49\n";
    const BinaryOutcome toOutput = RunBinaryIn(dir, "export C:D.DAT");
    EXPECT_EQ(toOutput.status, 0);
    EXPECT_EQ(toOutput.out, csv);
    EXPECT_EQ(toOutput.err, "");
    const BinaryOutcome toDash = RunBinaryIn(dir, "export C:D.DAT -");
    EXPECT_EQ(toDash.status, 0);
    EXPECT_EQ(toDash.out, csv) << "- is standard output, not a file named -";
    EXPECT_EQ(toDash.err, "");
    dir.WriteFile("out.csv", "old");
    const BinaryOutcome toFile = RunBinaryIn(dir, "export C:D.DAT out.csv");
    EXPECT_EQ(toFile.status, 0);
    EXPECT_EQ(dir.ReadFile("out.csv"), csv);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        ++files;
    }
    EXPECT_EQ(files, 3u) << "h.csv, D.DAT and out.csv; no temporary file is left";

    // A line hand-edited to seven marks and a stray LF before the end-of-data byte: left out
    // and told, so that the rest imports back to the same drawings.
    const std::string lines = dir.ReadFile("D.DAT");
    dir.WriteFile("E.DAT", lines.substr(0, 102) + DrawingLineBytes({2, 4, 6, 8, 10, 12, 14}, 16) +
                               lines.substr(102, 102) + "\n\x1a");
    const BinaryOutcome edited = RunBinaryIn(dir, "export C:E.DAT E.csv");
    EXPECT_EQ(edited.status, 0);
    EXPECT_EQ(edited.out, "Exported 2 drawings from C:E.DAT to E.csv\n");
    EXPECT_EQ(edited.err,
              "drawmark: warning: C:E.DAT: left out 2 items that are no whole drawing of six "
              "regular numbers and a bonus (items 2, 4)\n");
    const BinaryOutcome back = RunBinaryIn(dir, "import E.csv C:F.DAT");
    EXPECT_EQ(back.status, 0) << back.err;
    EXPECT_EQ(dir.ReadFile("F.DAT"), lines);
}

TEST(HistoryCommands, BadInputGetsOneLineAndLeavesTheDataFileAlone) {
    TempDir dir;
    const std::string data = DataFileBytes({{{7, 14, 21, 28, 35, 42}, 1}});
    std::filesystem::create_directory(dir.Path() / "folder.csv");
    std::string random(4096, '\0');
    std::uint32_t seed = 7;
    for (char& c : random) {
        seed = seed * 1103515245u + 12345u;
        c = static_cast<char>(seed >> 24);
    }
    dir.WriteFile("random.csv", random);
    dir.WriteFile("long.csv", "date,n1,n2,n3,n4,n5,n6,bonus\n2025-11-05,1,2,3,4,5,6," +
                                  std::string(1 << 20, '7'));
    dir.WriteFile("bad.csv", "date,n1,n2,n3,n4,n5,n6,bonus\n2025-11-05,1,2,3,4,5,6,77\n");
    dir.WriteFile("h.csv", kHistory);
    dir.WriteFile("my h.csv", kHistory);
    std::filesystem::create_symlink("loop.csv", dir.Path() / "loop.csv");

    struct Case {
        std::string arguments;
        std::string message;
        int status;
    };
    const Case cases[] = {
        {"import missing.csv C:D.DAT", "drawmark: missing.csv: no such file; nothing was written",
         1},
        {"import folder.csv C:D.DAT",
         "drawmark: folder.csv: a folder, not a file; nothing was written", 1},
        {"import nodir/h.csv C:D.DAT",
         "drawmark: nodir/h.csv: the folder nodir does not exist; nothing was written", 1},
        {"import h.csv C:nodir/sub/D.DAT",
         "drawmark: C:nodir/sub/D.DAT: the folder nodir does not exist; nothing was "
         "written",
         1},
        {"import loop.csv C:D.DAT",
         "drawmark: loop.csv: a loop of symbolic links; nothing was written", 1},
        {"import long.csv C:D.DAT", "long.csv:2: the line is longer than 64 KiB", 1},
        {"import bad.csv C:D.DAT", "bad.csv:2: 77 is not a number from 1 to 49", 1},
        {"import h.csv C:D.DAT",
         "drawmark: C:D.DAT: its newest drawing is not found in h.csv; nothing was written (if it "
         "holds "
         "other drawings than this history, --append-all appends the whole history after them)",
         1},
        {"import --append-all h.csv h.csv",
         "drawmark: h.csv: its last lines are no drawings, so it is no data file; nothing was "
         "written",
         1},
        {"import h.csv",
         "drawmark import: needs HISTORY.csv and DATAFILE (see drawmark import --help)", 2},
        {"import -x h.csv C:D.DAT",
         "drawmark import: unknown option: -x (see drawmark import --help)", 2},
        {"import --columns= h.csv C:D.DAT",
         "drawmark import: --columns needs a LAYOUT such as date=1,numbers=3-8,bonus=9 (see "
         "drawmark import --help)",
         2},
        {"export --dry-run C:D.DAT",
         "drawmark export: unknown option: --dry-run (see drawmark export --help)", 2},
        {"import --columns date=1 h.csv C:D.DAT",
         "drawmark import: --columns wants date=N,numbers=A-B,bonus=N with column numbers from 1 "
         "and "
         "six number columns, not 'date=1' (see drawmark import --help)",
         2},
        {"import --columns date=1,numbers=2-7,bonus=1 h.csv C:D.DAT",
         "drawmark import: --columns gives column 1 to both the date and the bonus, in "
         "'date=1,numbers=2-7,bonus=1' (see drawmark import --help)",
         2},
        {"import --columns numbers=2-7,date=2,bonus=8 h.csv C:D.DAT",
         "drawmark import: --columns gives column 2 to both the date and a number, in "
         "'numbers=2-7,date=2,bonus=8' (see drawmark import --help)",
         2},
        {"import --columns=drawing=1,numbers=2-7,bonus=7 h.csv C:D.DAT",
         "drawmark import: --columns gives column 7 to both the bonus and a number, in "
         "'drawing=1,numbers=2-7,bonus=7' (see drawmark import --help)",
         2},
        // The two names swapped: said, with the command as it was probably meant.
        {"import C:D.DAT h.csv",
         "drawmark: C:D.DAT: is a data file, not a CSV history; nothing was written (the names "
         "the other way round? drawmark import h.csv C:D.DAT)",
         1},
        {"import --dry-run D.DAT --columns date=1,numbers=2-7,bonus=8 'my h.csv'",
         "drawmark: D.DAT: is a data file, not a CSV history; nothing was written (the names the "
         "other way round? drawmark import --dry-run 'my h.csv' --columns "
         "date=1,numbers=2-7,bonus=8 D.DAT)",
         1},
        {"import --append-all D.DAT D.DAT",
         "drawmark: D.DAT: is a data file, not a CSV history; nothing was written", 1},
        {"export C:NONE.DAT", "drawmark: C:NONE.DAT: no such file", 1},
        {"export C:D.DAT nodir/out.csv", "drawmark: nodir/out.csv: the folder nodir does not exist",
         1},
        {"export C:D.DAT D.DAT",
         "drawmark: D.DAT: is the data file C:D.DAT itself; nothing was written", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        dir.WriteFile("D.DAT", data);
        const BinaryOutcome outcome = RunBinaryIn(dir, c.arguments);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.err, c.message + "\n") << "one line, no usage block";
        EXPECT_EQ(dir.ReadFile("D.DAT"), data);
    }
    EXPECT_EQ(dir.ReadFile("h.csv"), kHistory) << "no drawing was written into the CSV";

    const BinaryOutcome noise = RunBinaryIn(dir, "import random.csv C:D.DAT");
    EXPECT_EQ(noise.status, 1);
    EXPECT_EQ(noise.err.find("random.csv:1: this is no text file: it holds the byte 0x"), 0u)
        << noise.err;
    EXPECT_EQ(noise.err.find('\n'), noise.err.size() - 1) << "one line";
    EXPECT_EQ(dir.ReadFile("D.DAT"), data);

    // A data file another program holds locked.
    const std::string path = (dir.Path() / "D.DAT").string();
    const int fd = ::open(path.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    // Run in this process, so that the lock is waited for briefly, not for seconds.
    PosixFileSystem waitingBriefly(dir.Path().string(), 50, NameBytes::Host);
    BinaryOutcome locked;
    const std::vector<std::string> words{"--append-all", "h.csv", "C:D.DAT"};
    locked.status =
        RunImportCommand(waitingBriefly, ReadArguments(ImportCommandOptions(), "import", words),
                         {[&](std::string_view text) { locked.out += text; },
                          [&](std::string_view text) { locked.err += text; }});
    ::close(fd);
    EXPECT_EQ(locked.status, 1);
    EXPECT_EQ(locked.err, "drawmark: C:D.DAT: in use by another program; nothing was written\n");
    EXPECT_EQ(dir.ReadFile("D.DAT"), data);
}

std::vector<std::string> Entries(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool HasTemporaryOf(const TempDir& dir, const std::string& name) {
    for (const std::string& entry : Entries(dir)) {
        if (entry.starts_with(name + ".") && entry != name + ".stale1") {
            return true;
        }
    }
    return false;
}

// Every signal that ends a program and can be caught, sent while export writes its
// temporary file, and a file-size limit: the old file stays and no temporary file is left.
// (SIGXFSZ is ignored, so that a file-size limit is a failed write: the second half.)
// One left by a kill -9 (the stale one) is no hindrance.
TEST(HistoryCommands, AnInterruptedExportLeavesNoTemporaryFile) {
    TempDir dir;
    dir.WriteFile("D.DAT", DataFileBytes(SteppedDrawings(300000)));
    dir.WriteFile("out.csv.stale1", "left by kill -9");
    const std::string out = (dir.Path() / "out.csv").string();
    // The ones that dump core leave no core file among the entries.
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE, SIGPWR,
                       SIGIO, SIGSYS, SIGTRAP, SIGRTMIN + 1}) {
        SCOPED_TRACE(strsignal(signal));
        dir.WriteFile("out.csv", "old");
        const pid_t pid = StartBinary({"export", (dir.Path() / "D.DAT").string(), out}, "/dev/null",
                                      "/dev/null", "/dev/null");
        ASSERT_GT(pid, 0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!HasTemporaryOf(dir, "out.csv") && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        ASSERT_TRUE(HasTemporaryOf(dir, "out.csv")) << "the export never began";
        ::kill(pid, signal);
        EXPECT_EQ(WaitForExit(pid), 128 + signal) << "ended by the signal, not by the end";
        EXPECT_EQ(Entries(dir), (std::vector<std::string>{"D.DAT", "out.csv", "out.csv.stale1"}));
        EXPECT_EQ(dir.ReadFile("out.csv"), "old");
    }

    // A full disk, as a file-size limit with its signal ignored makes it.
    dir.WriteFile("out.csv", "old");
    const std::string command = "cd " + ShellQuoted(dir.Path().string()) + " && ulimit -f 64 && " +
                                ShellQuoted(DRAWMARK_BINARY) +
                                " export D.DAT out.csv 2>&1 >/dev/null </dev/null | head -c 200 "
                                ">.err";
    std::system(command.c_str());
    EXPECT_EQ(dir.ReadFile(".err"),
              "drawmark: out.csv: disk full (the file-size limit is reached)\n");
    std::filesystem::remove(dir.Path() / ".err");
    EXPECT_EQ(Entries(dir), (std::vector<std::string>{"D.DAT", "out.csv", "out.csv.stale1"}));
    EXPECT_EQ(dir.ReadFile("out.csv"), "old");

    const BinaryOutcome whole = RunBinaryIn(dir, "export C:D.DAT out.csv");
    EXPECT_EQ(whole.status, 0);
    EXPECT_EQ(whole.out, "Exported 300000 drawings from C:D.DAT to out.csv\n");
}

// The entries of dir that begin with name + "." and are none of known.
std::vector<std::string> NewTemporariesOf(const TempDir& dir, const std::string& name,
                                          const std::vector<std::string>& known) {
    std::vector<std::string> found;
    for (const std::string& entry : Entries(dir)) {
        if (entry.starts_with(name + ".") &&
            std::find(known.begin(), known.end(), entry) == known.end()) {
            found.push_back(entry);
        }
    }
    return found;
}

// A kill -9 cannot be caught, so its temporary file stays; the next write of the same output
// removes it, but never one a live program is writing, nor a file of the user's that only
// looks alike.
TEST(HistoryCommands, TheNextWriteRemovesWhatAKillLeft) {
    TempDir dir;
    dir.WriteFile("D.DAT", DataFileBytes(SteppedDrawings(300000)));
    dir.WriteFile("out.csv", "old");
    dir.WriteFile("out.csv.backup", "the user's");
    dir.WriteFile("page.html.backup", "the user's");
    // As a live export or stats run holds its temporary file while writing it.
    std::vector<int> held;
    for (const char* name : {"out.csv.tmp-Held01", "page.html.tmp-Held01"}) {
        const int fd = ::open(dir.WriteFile(name, "being written").c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::flock(fd, LOCK_EX), 0);
        held.push_back(fd);
    }
    const std::vector<std::string> known{"out.csv.backup", "out.csv.tmp-Held01"};
    const pid_t pid =
        StartBinary({"export", (dir.Path() / "D.DAT").string(), (dir.Path() / "out.csv").string()},
                    "/dev/null", "/dev/null", "/dev/null");
    ASSERT_GT(pid, 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (NewTemporariesOf(dir, "out.csv", known).empty() &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    ::kill(pid, SIGKILL);
    EXPECT_EQ(WaitForExit(pid), 128 + SIGKILL);
    ASSERT_EQ(NewTemporariesOf(dir, "out.csv", known).size(), 1u) << "the kill's leftover";
    EXPECT_EQ(dir.ReadFile("out.csv"), "old");

    const BinaryOutcome next = RunBinaryIn(dir, "export C:D.DAT out.csv");
    EXPECT_EQ(next.status, 0) << next.err;
    EXPECT_EQ(NewTemporariesOf(dir, "out.csv", known), std::vector<std::string>{});
    EXPECT_EQ(dir.ReadFile("out.csv.tmp-Held01"), "being written");
    EXPECT_EQ(dir.ReadFile("out.csv.backup"), "the user's");

    // The page of stats: a leftover as a kill leaves it, its lock gone with its maker.
    dir.WriteFile("S.DAT", DataFileBytes(SteppedDrawings(30)));
    dir.WriteFile("page.html.tmp-Killed", "half a page");
    const BinaryOutcome page = RunBinaryIn(dir, "stats --twins 0 --html page.html C:S.DAT");
    EXPECT_EQ(page.status, 0) << page.err;
    EXPECT_FALSE(dir.Exists("page.html.tmp-Killed"));
    EXPECT_EQ(dir.ReadFile("page.html.tmp-Held01"), "being written");
    EXPECT_EQ(dir.ReadFile("page.html.backup"), "the user's");
    EXPECT_TRUE(dir.Exists("page.html"));
    for (const int fd : held) {
        ::close(fd);
    }
}

// A reader that goes away (| head) ends the export as it ends cat: quietly, by the signal or
// with status 0. A full output is still an error.
TEST(HistoryCommands, AClosedPipeEndsTheExportQuietly) {
    TempDir dir;
    dir.WriteFile("D.DAT", DataFileBytes(SteppedDrawings(20000)));
    const std::string data = (dir.Path() / "D.DAT").string();
    const std::string err = (dir.Path() / "err").string();
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);  // nobody reads
    const pid_t pid = StartBinary({"export", data}, "/dev/null", "", err, ends[1]);
    ::close(ends[1]);
    const int status = WaitForExit(pid);
    EXPECT_TRUE(status == 0 || status == 128 + SIGPIPE) << status;
    EXPECT_EQ(dir.ReadFile("err"), "");

    const pid_t full = StartBinary({"export", data}, "/dev/null", "/dev/full", err);
    EXPECT_EQ(WaitForExit(full), 1);
    EXPECT_EQ(dir.ReadFile("err"), "drawmark: standard output: write failed\n");
}

// Names on the command line are the system's own UTF-8, not typed code page 437 bytes.
TEST(HistoryCommands, NamesBeyondAsciiAreTakenAsTheyAre) {
    TempDir dir;
    dir.WriteFile("año.csv", kHistory);
    EXPECT_EQ(RunBinaryIn(dir, "import año.csv C:lotto-ü.dat").status, 0);
    EXPECT_EQ(dir.ReadFile("lotto-ü.dat"),
              DataFileBytes({{{3, 10, 22, 30, 41, 49}, 17}, {{1, 2, 3, 4, 5, 6}, 49}}));
    EXPECT_EQ(RunBinaryIn(dir, "export lotto-ü.dat salida-ñ.csv").status, 0);
    EXPECT_EQ(dir.ReadFile("salida-ñ.csv").substr(0, 33), "drawing,n1,n2,n3,n4,n5,n6,bonus\n1");
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        ++files;
    }
    EXPECT_EQ(files, 3u) << "no file under a misread name";
}

TEST(HistoryCommands, HelpListsTheCommands) {
    TempDir dir;
    const BinaryOutcome help = RunBinaryIn(dir, "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("drawmark import [--dry-run]"), std::string::npos);
    EXPECT_NE(help.out.find("drawmark export DATAFILE [OUT.csv]"), std::string::npos);
}

}  // namespace
}  // namespace drawmark::testing
