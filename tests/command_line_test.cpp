// The program's options, run as the real binary.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/binary_process.h"
#include "support/harness.h"

namespace drawmark::testing {
namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

Outcome RunWith(const std::vector<std::string>& arguments, const char* outPath = nullptr) {
    TempDir dir;
    const std::string out = outPath ? outPath : (dir.Path() / "out").string();
    const pid_t pid = StartBinary(arguments, "/dev/null", out, (dir.Path() / "err").string());
    EXPECT_GT(pid, 0);
    const int status = WaitForExit(pid);
    return {status, outPath ? "" : dir.ReadFile("out"), dir.ReadFile("err")};
}

TEST(CommandLine, HelpAndVersion) {
    const Outcome help = RunWith({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: drawmark [--printer PATH]\n", 0), 0u) << help.out;
    EXPECT_EQ(help.err, "");
    const Outcome h = RunWith({"-h"});
    EXPECT_EQ(h.status, 0);
    EXPECT_EQ(h.out, help.out);

    const Outcome version = RunWith({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string("DRAWMARK ") + DRAWMARK_VERSION + "\n");

    // Each command's own help: its usage lines, then its options.
    const struct {
        const char* command;
        const char* usage;
        const char* option;
    } commands[] = {
        {"import",
         "Usage: drawmark import [--dry-run] [--append-all] [--columns LAYOUT]\n"
         "                       [--day-first | --month-first] HISTORY.csv DATAFILE\n",
         "    --columns LAYOUT  name the columns"},
        {"export", "Usage: drawmark export DATAFILE [OUT.csv]\n", "    -h, --help    show this"},
        {"print",
         "Usage: drawmark print [--drawings N] [--reports LETTERS] [--printer PATH | -o -]\n"
         "                      DATAFILE\n",
         "    -o -          write the bytes to standard output"},
        {"stats",
         "Usage: drawmark stats [--drawings N] [--twins K] [--seed S] [--threads N]\n"
         "                      [--csv TABLE | --json] [--html FILE] DATAFILE\n",
         "    --twins K     compare with K random histories"},
        {"check",
         "Usage: drawmark check [--drawings N] [--csv TABLE | --json] [--html FILE]\n"
         "                      [--game NAME|FORMAT] [--era DATE] [--since DATE]\n",
         "    --csv TABLE   one table as CSV: classes or tickets"},
        {"backtest",
         "Usage: drawmark backtest [--window W] [--tickets T] [--strategy NAME]...\n"
         "                         [--twins K] [--seed S] [--threads N]\n",
         "    --strategy NAME  hot, cold, overdue, pairs, repeat, random or fixed:FILE"},
    };
    for (const auto& c : commands) {
        const Outcome own = RunWith({c.command, "--help"});
        EXPECT_EQ(own.status, 0) << c.command;
        EXPECT_EQ(own.out.rfind(c.usage, 0), 0u) << own.out;
        EXPECT_NE(own.out.find(c.option), std::string::npos) << own.out;
        EXPECT_EQ(own.out.find("--version"), std::string::npos) << "not the program's help";
        EXPECT_EQ(own.err, "");
        EXPECT_EQ(RunWith({c.command, "-h"}).out, own.out) << c.command;
        EXPECT_EQ(RunWith({"--help", c.command}).out, own.out) << c.command;
        EXPECT_EQ(RunWith({"-h", c.command}).out, own.out) << c.command;
        // Its usage lines are those the program's help lists.
        EXPECT_NE(help.out.find(std::string(c.usage).substr(7)), std::string::npos) << c.command;
    }
}

TEST(CommandLine, ABadOptionGetsOneLine) {
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"-x"}, "drawmark: unknown option: -x (see drawmark --help)\n"},
        {{"imports"}, "drawmark: unknown command: imports (see drawmark --help)\n"},
        {{"--printer", "P", "stats", "C:D"},
         "drawmark: the command stats comes first, before any option (see drawmark stats "
         "--help)\n"},
        {{"--help", "import", "h.csv"},
         "drawmark: the command import comes first, before any option (see drawmark import "
         "--help)\n"},
        {{"--printer", "P", "--colour"},
         "drawmark: unknown option: --colour (see drawmark --help)\n"},
        {{"--printer"}, "drawmark: --printer needs a PATH (see drawmark --help)\n"},
        {{"--printer="}, "drawmark: --printer needs a PATH (see drawmark --help)\n"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = RunWith(c.arguments);
        EXPECT_EQ(outcome.status, 2) << c.message;
        EXPECT_EQ(outcome.err, c.message);
        EXPECT_EQ(outcome.out, "");
    }
}

// Every line any help prints fits a terminal of 80 columns.
TEST(CommandLine, EveryHelpLineFits80Columns) {
    const std::vector<std::string> helps[] = {
        {"--help"},          {"import", "--help"}, {"export", "--help"},  {"print", "--help"},
        {"stats", "--help"}, {"check", "--help"},  {"backtest", "--help"}};
    for (const std::vector<std::string>& help : helps) {
        const Outcome outcome = RunWith(help);
        EXPECT_EQ(outcome.status, 0);
        ASSERT_FALSE(outcome.out.empty());
        std::size_t start = 0;
        while (start < outcome.out.size()) {
            const std::size_t end = outcome.out.find('\n', start);
            ASSERT_NE(end, std::string::npos) << "each line ends";
            EXPECT_LE(end - start, 80u)
                << help.front() << ": " << outcome.out.substr(start, end - start);
            start = end + 1;
        }
    }
}

// A usage fault reads the same in every command: one line naming it and that command's help.
TEST(CommandLine, AUsageFaultIsOneLineInEveryCommand) {
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"import", "-x", "h.csv", "C:D"},
         "drawmark import: unknown option: -x (see drawmark import --help)\n"},
        {{"export", "-x", "C:D"},
         "drawmark export: unknown option: -x (see drawmark export --help)\n"},
        {{"print", "-x", "C:D"},
         "drawmark print: unknown option: -x (see drawmark print --help)\n"},
        {{"stats", "-x", "C:D"},
         "drawmark stats: unknown option: -x (see drawmark stats --help)\n"},
        {{"check", "-x", "t.txt", "C:D"},
         "drawmark check: unknown option: -x (see drawmark check --help)\n"},
        {{"backtest", "-x", "C:D"},
         "drawmark backtest: unknown option: -x (see drawmark backtest --help)\n"},
        {{"import", "h.csv"},
         "drawmark import: needs HISTORY.csv and DATAFILE (see drawmark import --help)\n"},
        {{"export"},
         "drawmark export: needs DATAFILE and at most one OUT.csv (see drawmark "
         "export --help)\n"},
        {{"print"}, "drawmark print: needs one DATAFILE (see drawmark print --help)\n"},
        {{"stats"}, "drawmark stats: needs one DATAFILE or HISTORY (see drawmark stats --help)\n"},
        {{"check", "t.txt"},
         "drawmark check: needs TICKETS and a DATAFILE or HISTORY (see drawmark check --help)\n"},
        {{"print", "--drawings", "0", "C:D"},
         "drawmark print: --drawings takes a number from 1 to 200: 0 (see drawmark print "
         "--help)\n"},
        {{"stats", "--twins", "x", "C:D"},
         "drawmark stats: --twins needs a whole number of 0 or more, not x (see drawmark stats "
         "--help)\n"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = RunWith(c.arguments);
        EXPECT_EQ(outcome.status, 2) << c.message;
        EXPECT_EQ(outcome.err, c.message);
        EXPECT_EQ(outcome.out, "");
    }
}

// A name from the command line reaches the terminal with its control bytes as escapes, in
// every command's lines: no name can move the cursor or recolour the terminal.
TEST(CommandLine, EveryNameIsShownSafely) {
    TempDir dir;
    dir.WriteFile("D.DAT", DataFileBytes({{{3, 10, 22, 30, 41, 49}, 17}}));
    const std::string odd = "h\n\x1b[31m.csv";
    dir.WriteFile(odd, "date,n1,n2,n3,n4,n5,n6,bonus\n2025-11-05,1,2,3,4,5,6,77\n");
    const std::string missing = ShellQuoted("C:a\nb\x1b]0;title\x07.DAT");
    const std::string shown = "C:a\\nb\\x1b]0;title\\x07.DAT";
    const struct {
        std::string arguments;
        std::string err;
        std::string out;
    } cases[] = {
        {"export " + missing, "drawmark: " + shown + ": no such file\n", ""},
        {"import h.csv " + missing, "drawmark: h.csv: no such file; nothing was written\n", ""},
        {"import " + ShellQuoted(odd) + " C:D.DAT",
         "h\\n\\x1b[31m.csv:2: 77 is not a number from 1 to 49\n", ""},
        {"print -o - " + missing, "drawmark: " + shown + ": no such file\n", ""},
        {"stats " + missing, "drawmark: " + shown + ": no such file\n", ""},
        {"export C:D.DAT " + ShellQuoted("no\ndir/out.csv"),
         "drawmark: no\\ndir/out.csv: the folder no\\ndir does not exist\n", ""},
        {"export C:D.DAT " + ShellQuoted("o\x1b.csv"), "",
         "Exported 1 drawing from C:D.DAT to o\\x1b.csv\n"},
        {"import " + ShellQuoted("-x\x1b") + " h.csv C:D.DAT",
         "drawmark import: unknown option: -x\\x1b (see drawmark import --help)\n", ""},
        {ShellQuoted("-\x1b"), "drawmark: unknown option: -\\x1b (see drawmark --help)\n", ""},
        {ShellQuoted("stat\x1bs"), "drawmark: unknown command: stat\\x1bs (see drawmark --help)\n",
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const BinaryOutcome outcome = RunBinaryIn(dir, c.arguments);
        EXPECT_EQ(outcome.err, c.err);
        EXPECT_EQ(outcome.out, c.out);
    }
}

TEST(CommandLine, HelpThatCannotBeWrittenFails) {
    const std::vector<std::string> texts[] = {
        {"--help"}, {"--version"}, {"import", "--help"}, {"export", "-h"}};
    for (const std::vector<std::string>& option : texts) {
        SCOPED_TRACE(::testing::PrintToString(option));
        const Outcome full = RunWith(option, "/dev/full");
        EXPECT_EQ(full.status, 1);
        EXPECT_NE(full.err.find("No space left"), std::string::npos) << full.err;

        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        ::close(ends[0]);  // nobody reads
        TempDir dir;
        const pid_t pid =
            StartBinary(option, "/dev/null", "", (dir.Path() / "err").string(), ends[1]);
        ::close(ends[1]);
        EXPECT_EQ(WaitForExit(pid), 1) << "an error, not a signal";
        EXPECT_NE(dir.ReadFile("err").find("Broken pipe"), std::string::npos);
    }
}

}  // namespace
}  // namespace drawmark::testing
