// drawmark backtest as a command of the real program: bad input gives one line (or a
// ticket file's list of faults) and writes nothing; the figures are the same to the byte
// whatever the threads; the JSON, the CSV tables and the page hold what the summary says.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "support/binary_process.h"
#include "support/command_checks.h"
#include "support/harness.h"
#include "support/xml_check.h"

namespace drawmark::testing {
namespace {

// Runs the real program in a temporary directory and judges it by exit status, standard output,
// standard error and the files left behind. Fixture lays down a history and ticket files,
// RunBinaryIn runs one command line there, and the tests compare the outcome with expected text,
// with another run or with figures worked out here. One test feeds bad input, one a faulty ticket
// file, one compares thread counts, one compares the output formats with each other, and the last
// measures line widths. The history is held as a constant so that its bytes on disk can be
// compared with it after a run.
const std::string kData = DataFileBytes(SteppedDrawings(40));

// Drawings as a fair drum gives them, so that the twins weigh a best strategy that is not
// already beyond every one of them.
std::vector<Drawing> FairDrawings(int count) {
    // The fixed seed gives the same drawings on every run with one standard library. The order
    // std::shuffle produces is left to the implementation, so tests must not rely on particular
    // numbers from here.
    std::mt19937_64 random(11);
    std::vector<Drawing> drawings;
    for (int d = 0; d < count; ++d) {
        std::vector<int> drum(49);
        std::iota(drum.begin(), drum.end(), 1);
        std::shuffle(drum.begin(), drum.end(), random);
        // The first six of the shuffled drum are the regular numbers and the seventh is the extra
        // one, so the seven are distinct without a check. Sorting this copy leaves drum[6]
        // untouched.
        std::vector<int> regular(drum.begin(), drum.begin() + 6);
        std::sort(regular.begin(), regular.end());
        drawings.push_back({regular, drum[6]});
    }
    return drawings;
}

// 40 drawings, the mine.txt tickets and their faulty and empty kin.
void Fixture(TempDir& dir) {
    // The commands name this file as C:D.DAT, while the tests read and rewrite it as D.DAT.
    dir.WriteFile("D.DAT", kData);
    // Two good tickets after a comment line, one separated by spaces and one by commas, so that
    // both ways of writing a ticket are read.
    dir.WriteFile("mine.txt", "# my numbers\n1 2 3 4 5 6\n7, 14, 21, 28, 35, 42\n");
    dir.WriteFile("bad.txt", "1 2 3 4 5 6\n1 2 3 4 5 50\n1 1 2 3 4 5\n");
    dir.WriteFile("empty.txt", "# nothing yet\n\n");
}

TEST(BacktestCommand, BadInputGivesOneLineAndWritesNothing) {
    // Status 2 goes with a command line that is wrong in itself, status 1 with one that reads well
    // but fails on the files it names or on what they hold. The twenty-digit window does not fit
    // in 64 bits, yet it is expected to be refused as larger than the history, with status 1, and
    // not as a malformed number.
    const struct {
        const char* arguments;
        int status;
        const char* named;  // what the line must name
    } cases[] = {
        {"backtest C:NONE.DAT", 1, "C:NONE.DAT: no such file"},
        {"backtest --window 0 C:D.DAT", 2, "--window needs a number of drawings from 1 up, not 0"},
        {"backtest --window x C:D.DAT", 2, "--window needs a number of drawings"},
        {"backtest --window 40 --twins 0 C:D.DAT", 1,
         "--window 40: the window must be smaller than the 40 drawings of C:D.DAT"},
        {"backtest --window 99999999999999999999 C:D.DAT", 1, "must be smaller than the 40"},
        {"backtest --tickets 0 C:D.DAT", 2,
         "--tickets needs a number of tickets from 1 to 1000, not 0"},
        {"backtest --tickets 1001 C:D.DAT", 2, "--tickets needs a number of tickets"},
        {"backtest --strategy lucky C:D.DAT", 2,
         "--strategy needs hot, cold, overdue, pairs, repeat, random or fixed:FILE, not lucky"},
        {"backtest --strategy fixed: C:D.DAT", 2, "--strategy fixed: needs a FILE"},
        {"backtest --window 20 --strategy fixed:none.txt C:D.DAT", 1, "none.txt: no such file"},
        {"backtest --window 20 --strategy fixed:empty.txt C:D.DAT", 1,
         "empty.txt: holds no ticket"},
        {"backtest --csv tickets C:D.DAT", 2,
         "--csv needs a TABLE: classes or strategies, not tickets"},
        {"backtest --csv classes --json C:D.DAT", 2, "--csv and --json cannot go together"},
        {"backtest --twins -1 C:D.DAT", 2, "--twins"},
        {"backtest --threads 0 C:D.DAT", 2, "--threads"},
        {"backtest --era 2020-01-01 C:D.DAT", 2, "--era is for a published history"},
        {"backtest", 2, "HISTORY"},
        {"backtest C:D.DAT C:E.DAT", 2, "HISTORY"},
        {"backtest --html - C:D.DAT", 2, "--html needs a FILE"},
        {"backtest --html D.DAT C:D.DAT", 1, "D.DAT: is the history C:D.DAT itself"},
        {"backtest --window 20 --twins 0 --html missing/page.html C:D.DAT", 1,
         "missing/page.html: "},
    };
    TempDir dir;
    Fixture(dir);
    // Taken after Fixture and before the first run. All the cases share the directory, so a file
    // left by one case fails the comparison for that case and for those after it.
    const std::vector<std::string> before = FileNames(dir);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const BinaryOutcome outcome = RunBinaryIn(dir, c.arguments);
        ExpectOneLineRefusal(outcome, "backtest", c.status, c.named);
        EXPECT_EQ(FileNames(dir), before);
        // The list of names cannot show that an existing file was overwritten, so the bytes are
        // compared too. This matters most for the case that gives D.DAT itself as the page to
        // write.
        EXPECT_EQ(dir.ReadFile("D.DAT"), kData);
    }
}

TEST(BacktestCommand, AFaultyTicketFileIsListedLineByLine) {
    TempDir dir;
    Fixture(dir);
    const std::vector<std::string> before = FileNames(dir);
    // A page is asked for as well, so that the comparison of names at the end shows that the
    // refusal comes before any output file is made.
    const BinaryOutcome outcome =
        RunBinaryIn(dir, "backtest --window 20 --html page.html --strategy fixed:bad.txt C:D.DAT");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_NE(outcome.err.find("bad.txt:2: "), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("bad.txt:3: "), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.err.find("bad.txt:1: "), std::string::npos) << outcome.err;
    EXPECT_NE(outcome.err.find("no figures were made"), std::string::npos) << outcome.err;
    EXPECT_EQ(FileNames(dir), before);
}

// Every output, for one thread and for eight: the twins are shared out differently, the
// bytes are the same.
TEST(BacktestCommand, TheSameBytesWhateverTheThreads) {
    TempDir dir;
    Fixture(dir);
    // Replaces the 40 drawings of the fixture with 120 fair ones. With a window of 20, that leaves
    // 100 drawings to match.
    dir.WriteFile("D.DAT", DataFileBytes(FairDrawings(120)));
    for (const char* output : {"", "--json", "--csv strategies", "--csv classes"}) {
        SCOPED_TRACE(output);
        // 61 twins do not divide evenly among eight threads (7 each and 5 over), so the shares
        // must differ in size. The seed is given so that both runs draw the same random numbers.
        const std::string common = std::string("backtest --window 20 --twins 61 --seed 5 ") +
                                   output + " --strategy fixed:mine.txt ";
        // The two runs write pages of different names. With one name the second would replace the
        // first, and the comparison of pages would hold a file against itself.
        const BinaryOutcome one =
            RunBinaryIn(dir, common +
                                 "--strategy hot --strategy pairs --strategy random "
                                 "--threads 1 --html one.html C:D.DAT");
        const BinaryOutcome eight =
            RunBinaryIn(dir, common +
                                 "--strategy hot --strategy pairs --strategy random "
                                 "--threads 8 --html eight.html C:D.DAT");
        // Both runs must succeed before they are compared, since two runs that failed alike would
        // also give equal output.
        ASSERT_EQ(one.status, 0) << one.err;
        ASSERT_EQ(eight.status, 0) << eight.err;
        EXPECT_FALSE(one.out.empty());
        EXPECT_EQ(one.out, eight.out);
        if (std::string(output) == "--json") {
            // Neither none nor all of the twins as far out: a twin walked twice or left out
            // would show.
            const nlohmann::json doc = nlohmann::json::parse(one.out);
            EXPECT_GT(doc["best"]["at_least_as_surprising"].get<int>(), 0);
            EXPECT_LT(doc["best"]["at_least_as_surprising"].get<int>(), 61);
        }
        EXPECT_EQ(dir.ReadFile("one.html"), dir.ReadFile("eight.html"));
    }
}

TEST(BacktestCommand, TheJsonCsvAndPageHoldTheSameFigures) {
    TempDir dir;
    Fixture(dir);
    // A window of 20 leaves 20 of the 40 drawings to match, and two tickets at each make 40
    // tickets a strategy. The checks on counts below rest on these numbers.
    const std::string common = "backtest --window 20 --tickets 2 --twins 40 C:D.DAT";
    const BinaryOutcome text = RunBinaryIn(dir, common + " --html page.html");
    const BinaryOutcome json = RunBinaryIn(dir, common + " --json");
    const BinaryOutcome strategies = RunBinaryIn(dir, common + " --csv strategies");
    const BinaryOutcome classes = RunBinaryIn(dir, common + " --csv classes");
    for (const BinaryOutcome* o : {&text, &json, &strategies, &classes}) {
        ASSERT_EQ(o->status, 0) << o->err;
        EXPECT_EQ(o->err, "");
    }
    const std::vector<std::string> lines = TextLines(text.out);
    for (const std::string& line : lines) {
        // This counts bytes, so a character of several bytes counts more than once. The limit is
        // therefore at least as strict as 80 columns.
        EXPECT_LE(line.size(), 80u) << line;
    }
    // The first lines say what no strategy can do; the JSON's note is the same sentence.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0].rfind("No strategy changes the chance of a ticket", 0), 0u) << lines[0];
    const nlohmann::json doc = nlohmann::json::parse(json.out);
    std::string note;
    // The sentence is wrapped over several lines in the summary and ends at the first empty line.
    // Joining the lines with single spaces gives back the unwrapped text that the JSON holds.
    for (std::size_t i = 0; i < lines.size() && !lines[i].empty(); ++i) {
        note += (note.empty() ? "" : " ") + lines[i];
    }
    EXPECT_EQ(doc["note"], note);
    EXPECT_EQ(doc["window"], 20);
    EXPECT_EQ(doc["tickets_per_drawing"], 2);
    EXPECT_EQ(doc["game"]["format"], "6/49+1");
    EXPECT_EQ(doc["data"]["drawings"], 40);

    const std::vector<std::string> names = {"hot", "cold", "overdue", "pairs", "repeat", "random"};
    ASSERT_EQ(doc["strategies"].size(), names.size());
    // Above any probability, so the first strategy always takes its place. The strict comparison
    // in the loop keeps the earlier strategy when two have the same p.
    double smallest = 2;
    std::string best;
    const std::vector<std::string> strategyRows = TextLines(strategies.out);
    ASSERT_EQ(strategyRows.size(), names.size() + 1);
    EXPECT_EQ(strategyRows[0],
              "name,tickets,drawings,mean_matches,expected_mean,sd,z,p,statistic,df,test_p");
    const std::vector<std::string> classRows = TextLines(classes.out);
    EXPECT_EQ(classRows[0], "who,main,extra,observed,expected");
    // Starts after the header and is not reset for each strategy: the class rows of all strategies
    // follow one another in the order of the JSON. The check after the loop then proves that no
    // row is left over.
    std::size_t classRow = 1;
    for (std::size_t s = 0; s < names.size(); ++s) {
        const nlohmann::json& strategy = doc["strategies"][s];
        SCOPED_TRACE(names[s]);
        EXPECT_EQ(strategy["name"], names[s]);
        EXPECT_EQ(strategy["drawings"], 20);
        EXPECT_EQ(strategy["tickets"], 2);
        // A ticket has six numbers and each is drawn with chance 6/49, so the mean number of
        // matches is 6 · 6/49 = 36/49, about 0.735.
        EXPECT_DOUBLE_EQ(strategy["expected_mean"].get<double>(), 36.0 / 49);
        // Every ticket falls in one class; the expectations are n·P over the same n.
        std::uint64_t observed = 0;
        double expected = 0;
        for (const nlohmann::json& c : strategy["classes"]) {
            observed += c["observed"].get<std::uint64_t>();
            expected += c["expected"].get<double>();
            // Stops the test before the next line would index past the end of the table.
            ASSERT_LT(classRow, classRows.size());
            EXPECT_EQ(classRows[classRow++].rfind(names[s] + "," + c["main"].dump() + ",", 0), 0u);
        }
        // 20 drawings with two tickets each.
        EXPECT_EQ(observed, 40u);
        EXPECT_NEAR(expected, 40, 1e-9);
        EXPECT_EQ(strategyRows[s + 1].rfind(names[s] + ",2,20,", 0), 0u) << strategyRows[s + 1];
        if (strategy["p"].get<double>() < smallest) {
            smallest = strategy["p"].get<double>();
            best = names[s];
        }
    }
    EXPECT_EQ(classRow, classRows.size());
    EXPECT_EQ(doc["best"]["name"], best);
    EXPECT_EQ(doc["best"]["p"].get<double>(), smallest);
    EXPECT_EQ(doc["best"]["twins"], 40);
    // The best strategy counts as one of its own rivals, so 1 is added above and below. With 9 of
    // the 40 twins at least as surprising the result is 10/41, about 0.244, and it can never fall
    // below 1/41.
    EXPECT_DOUBLE_EQ(doc["best"]["corrected_p"].get<double>(),
                     (1 + doc["best"]["at_least_as_surprising"].get<double>()) / 41);

    // Without twins nothing corrects the best p: it is told, not made up.
    const BinaryOutcome none = RunBinaryIn(dir, "backtest --window 20 --twins 0 --json C:D.DAT");
    ASSERT_EQ(none.status, 0) << none.err;
    const nlohmann::json untwinned = nlohmann::json::parse(none.out);
    EXPECT_TRUE(untwinned["best"]["corrected_p"].is_null());
    EXPECT_EQ(untwinned["best"]["twins"], 0);
    EXPECT_NE(untwinned["verdict"].get<std::string>().find("no twins were drawn"),
              std::string::npos);

    const std::string page = dir.ReadFile("page.html");
    for (const std::string& name : names) {
        EXPECT_NE(page.find("<h2>" + name + "</h2>"), std::string::npos) << name;
    }
    EXPECT_NE(page.find("No strategy changes the chance of a ticket"), std::string::npos);
    // Where xmllint is not installed, the page is checked only for the texts above.
    if (HaveXmllint()) {
        EXPECT_EQ(XmlFaults(dir.Path() / "page.html"), "");
    }
}

// Every line of the summary fits 80 columns, for a game whose classes have long names, and a
// strategy whose name is long.
TEST(BacktestCommand, EveryLineOfTheSummaryFits80Columns) {
    TempDir dir;
    std::mt19937_64 random(2);
    // Eleven columns: the date, seven numbers and three supplementary ones. The --columns option
    // below must name the same positions, counted from 1.
    std::string csv = "date,a,b,c,d,e,f,g,s,t,u\n";
    for (int d = 0; d < 40; ++d) {
        std::vector<int> drum(47);
        std::iota(drum.begin(), drum.end(), 1);
        std::shuffle(drum.begin(), drum.end(), random);
        std::array<char, 16> date{};
        // Months of 28 days keep every date valid and in rising order: d = 27 gives 2023-01-28, d
        // = 28 gives 2023-02-01 and d = 39 gives 2023-02-12.
        std::snprintf(date.data(), date.size(), "2023-%02d-%02d", 1 + d / 28, 1 + d % 28);
        csv += date.data();
        for (int i = 0; i < 10; ++i) {
            csv += ',';
            csv += std::to_string(drum[static_cast<std::size_t>(i)]);
        }
        csv += "\n";
    }
    dir.WriteFile("seven.csv", csv);
    // With fixed: in front this makes 58 characters, which leaves 22 of the 80 columns for
    // anything else on the same line.
    const std::string tickets = "a-ticket-file-with-a-rather-long-name-of-its-own.txt";
    dir.WriteFile(tickets, "1 2 3 4 5 6 7\n");
    const BinaryOutcome outcome =
        RunBinaryIn(dir,
                    "backtest --game oz-lotto --columns date=1,numbers=2-8,supplementary=9-11 "
                    "--window 10 --twins 5 --strategy fixed:" +
                        tickets +
                        " --strategy hot --strategy cold --strategy overdue "
                        "--strategy pairs --strategy repeat --strategy random "
                        "seven.csv");
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    // Makes sure that a long class name really stands in the summary. Without it the check of the
    // widths could pass with nothing long to fit.
    EXPECT_NE(outcome.out.find("2+3 supplementary"), std::string::npos) << outcome.out;
    for (const std::string& line : TextLines(outcome.out)) {
        std::size_t columns = 0;
        for (const char c : line) {
            // Counts UTF-8 characters, not bytes: a continuation byte has 10 as its top two bits
            // and is left out, so a two-byte character such as · counts as one column.
            columns += (static_cast<unsigned char>(c) & 0xc0) != 0x80 ? 1 : 0;
        }
        EXPECT_LE(columns, 80u) << line;
    }
}

}  // namespace
}  // namespace drawmark::testing
