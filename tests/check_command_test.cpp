// drawmark check: a player's tickets matched against a tiny history whose every class was
// counted by hand, the exact chances beside them, and bad input refused with one line and
// nothing written.
#include "app/check_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "runtime/posix_file_system.h"
#include "support/binary_process.h"
#include "support/command_checks.h"
#include "support/harness.h"
#include "support/xml_check.h"
#include "tickets/ticket_check.h"

namespace drawmark::testing {
namespace {

// Five drawings of 6/49 with a bonus, oldest first.
const char kHistory[] =
    "date,n1,n2,n3,n4,n5,n6,bonus\n"
    "2020-01-01,1,2,3,4,5,6,7\n"
    "2020-01-08,1,2,3,10,11,12,4\n"
    "2020-01-15,20,21,22,23,24,25,1\n"
    "2020-01-22,1,2,3,4,5,9,6\n"
    "2020-01-29,30,31,32,33,34,35,36\n";

// By hand, line 2 against the five drawings: 6 (the whole first drawing); 3 and the bonus 4
// among its other numbers; none and the bonus 1; 5 and the bonus 6; none.
// Line 4: none; 3 (10, 11, 12; the bonus 4 is not its); none; none; none.
const char kTickets[] =
    "# two tickets\n"
    "1 2 3 4 5 6\n"
    "\n"
    "10,11,12,13,14,15  # the other\n";

constexpr double kAll = 13983816;  // C(49,6)

std::vector<Drawing> HistoryDrawings() {
    return {{{1, 2, 3, 4, 5, 6}, 7},
            {{1, 2, 3, 10, 11, 12}, 4},
            {{20, 21, 22, 23, 24, 25}, 1},
            {{1, 2, 3, 4, 5, 9}, 6},
            {{30, 31, 32, 33, 34, 35}, 36}};
}

// The observed count of a class in a document's list of classes.
std::uint64_t Observed(const nlohmann::json& classes, int main, int bonus) {
    for (const auto& c : classes) {
        if (c["main"] == main && c["extra"] == nlohmann::json::array({bonus})) {
            return c["observed"];
        }
    }
    ADD_FAILURE() << "no class " << main << "+" << bonus;
    return 0;
}

TEST(CheckCommand, CountsEveryClassAsCountedByHandWithTheBestAndItsChance) {
    TempDir dir;
    dir.WriteFile("h.csv", kHistory);
    dir.WriteFile("t.txt", kTickets);
    const BinaryOutcome run = RunBinaryIn(dir, "check --json t.txt h.csv");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const nlohmann::json d = nlohmann::json::parse(run.out);
    EXPECT_EQ(d["game"]["format"], "6/49+1");
    EXPECT_EQ(d["data"]["drawings"], 5);
    ASSERT_EQ(d["tickets"].size(), 2u);

    const nlohmann::json& a = d["tickets"][0];
    EXPECT_EQ(a["line"], 2);
    EXPECT_EQ(a["numbers"], nlohmann::json::array({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(a["extras"], nlohmann::json::parse("[[]]"));
    EXPECT_EQ(Observed(a["classes"], 6, 0), 1u);
    EXPECT_EQ(Observed(a["classes"], 5, 1), 1u);
    EXPECT_EQ(Observed(a["classes"], 3, 1), 1u);
    EXPECT_EQ(Observed(a["classes"], 0, 1), 1u);
    EXPECT_EQ(Observed(a["classes"], 0, 0), 1u);
    EXPECT_EQ(Observed(a["classes"], 3, 0), 0u);
    EXPECT_EQ(a["best"]["main"], 6);
    EXPECT_EQ(a["best"]["drawings"], nlohmann::json::array({"2020-01-01"}));
    // Nothing is below 6 only for the jackpot: 1 − (1 − p)^5 = 5p − 10p² + 10p³ − ..., p =
    // 1/C(49,6), the series for the digits that 1 − (1 − p)^5 loses.
    const double p = 1 / kAll;
    EXPECT_NEAR(a["best"]["chance"].get<double>(), 5 * p - 10 * p * p + 10 * p * p * p, 1e-25);
    EXPECT_EQ(a["equals"], nlohmann::json::array({"2020-01-01"}));

    const nlohmann::json& b = d["tickets"][1];
    EXPECT_EQ(b["line"], 4);
    EXPECT_EQ(Observed(b["classes"], 0, 0), 4u);
    EXPECT_EQ(Observed(b["classes"], 3, 0), 1u);
    EXPECT_EQ(b["best"]["main"], 3);
    EXPECT_EQ(b["best"]["extra"], nlohmann::json::array({0}));
    EXPECT_EQ(b["best"]["drawings"], nlohmann::json::array({"2020-01-08"}));
    // At least 3 main numbers: (C(6,3)C(43,3) + C(6,4)C(43,2) + C(6,5)C(43,1) + 1)/C(49,6).
    const double three = (246820.0 + 13545 + 258 + 1) / kAll;
    EXPECT_NEAR(b["best"]["chance"].get<double>(), 1 - std::pow(1 - three, 5), 1e-12);
    EXPECT_EQ(b["equals"], nlohmann::json::array());

    // The expectations: n·P(class), every ticket alike; all the tickets: 2n·P.
    for (const auto& c : a["classes"]) {
        if (c["main"] == 3 && c["extra"] == nlohmann::json::array({0})) {
            EXPECT_NEAR(c["expected"].get<double>(), 5 * 246820 / kAll * 40 / 43, 1e-12);
        }
    }
    EXPECT_EQ(d["all"]["tickets"], 2);
    EXPECT_EQ(Observed(d["all"]["classes"], 0, 0), 5u);
    EXPECT_EQ(Observed(d["all"]["classes"], 3, 0), 1u);
    for (const auto& c : d["all"]["classes"]) {
        if (c["main"] == 5 && c["extra"] == nlohmann::json::array({1})) {
            EXPECT_NEAR(c["expected"].get<double>(), 10 * 6 / kAll, 1e-15);
        }
    }
    EXPECT_TRUE(d["note"].get<std::string>().starts_with("No ticket changes its chance"));
}

TEST(CheckCommand, TheSummaryNamesTheBestDrawingsAndAWholeDrawingByDate) {
    TempDir dir;
    dir.WriteFile("h.csv", kHistory);
    dir.WriteFile("t.txt", kTickets);
    const BinaryOutcome run = RunBinaryIn(dir, "check t.txt h.csv");
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = TextLines(run.out);
    ASSERT_GT(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Verdict: nothing here is beyond what chance gives.");
    EXPECT_TRUE(lines[1].starts_with("No ticket changes its chance")) << lines[1];
    for (const std::string wanted :
         {"Line 2: 1 2 3 4 5 6", "  best 6, in 1 drawing: 2020-01-01",
          "  the whole drawing of 2020-01-01, so most likely copied from it: its best class",
          "    is left out of the verdict", "Line 4: 10 11 12 13 14 15",
          "  best 3, in 1 drawing: 2020-01-08",
          "Tickets: t.txt, 2 tickets, each matched against 5 drawings"}) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), wanted), lines.end()) << wanted;
    }
    for (const std::string& line : lines) {
        EXPECT_LE(line.size(), 80u) << line;
    }

    // A data file's drawings have no dates: their line numbers stand in.
    dir.WriteFile("D.DAT", DataFileBytes(HistoryDrawings()));
    const BinaryOutcome data = RunBinaryIn(dir, "check --drawings 4 t.txt C:D.DAT");
    ASSERT_EQ(data.status, 0) << data.err;
    EXPECT_NE(data.out.find("  best 5+bonus, in 1 drawing: line 4\n"), std::string::npos)
        << data.out;
    const BinaryOutcome json = RunBinaryIn(dir, "check --json t.txt C:D.DAT");
    const nlohmann::json d = nlohmann::json::parse(json.out);
    EXPECT_EQ(d["tickets"][0]["best"]["drawings"], nlohmann::json::array({1}));
    EXPECT_EQ(d["tickets"][0]["equals"], nlohmann::json::array({1}));
    EXPECT_EQ(d["game"]["format"], "6/49+1");
}

TEST(CheckCommand, ADrumOfItsOwnIsMatchedByTheNumbersPickedFromIt) {
    TempDir dir;
    dir.WriteFile("pb.csv",
                  "2023-01-16,1,2,3,4,5,22\n"
                  "2023-01-18,5,14,19,46,64,22\n"
                  "2023-01-21,5,14,19,40,41,9\n");
    // The first ticket: one (5) and its powerball 22; all five and 22, the whole drawing;
    // three and no powerball. The second: all five but no powerball; one (5); one (5).
    dir.WriteFile("t.txt", "5 14 19 46 64 + 22\n1 2 3 4 5 + 23\n");
    const std::string options = "--game 5/69+1/26 --columns date=1,numbers=2-6,extra1=7 ";
    const BinaryOutcome run = RunBinaryIn(dir, "check --json " + options + "t.txt pb.csv");
    ASSERT_EQ(run.status, 0) << run.err;
    const nlohmann::json d = nlohmann::json::parse(run.out);
    const nlohmann::json& a = d["tickets"][0];
    EXPECT_EQ(a["extras"], nlohmann::json::parse("[[22]]"));
    EXPECT_EQ(Observed(a["classes"], 1, 1), 1u);
    EXPECT_EQ(Observed(a["classes"], 5, 1), 1u);
    EXPECT_EQ(Observed(a["classes"], 3, 0), 1u);
    EXPECT_EQ(a["best"]["extra"], nlohmann::json::array({1}));
    EXPECT_EQ(a["equals"], nlohmann::json::array({"2023-01-18"}));
    // The jackpot: 1 in C(69,5)·26.
    EXPECT_NEAR(a["best"]["chance"].get<double>() / (3.0 / 292201338), 1, 1e-6);
    const nlohmann::json& b = d["tickets"][1];
    EXPECT_EQ(Observed(b["classes"], 5, 0), 1u);
    EXPECT_EQ(Observed(b["classes"], 1, 0), 2u);
    EXPECT_EQ(b["equals"], nlohmann::json::array()) << "five main numbers are not the drawing";

    const BinaryOutcome text = RunBinaryIn(dir, "check " + options + "t.txt pb.csv");
    EXPECT_NE(text.out.find("Line 1: 5 14 19 46 64 + 22\n  best 5+1, in 1 drawing: 2023-01-18\n"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find("Line 2: 1 2 3 4 5 + 23\n  best 5+0, in 1 drawing: 2023-01-16\n"),
              std::string::npos)
        << text.out;
}

TEST(CheckCommand, TheTablesHoldOneRowATicketAndOneATicketAndClass) {
    TempDir dir;
    dir.WriteFile("h.csv", kHistory);
    dir.WriteFile("t.txt", kTickets);
    const BinaryOutcome tickets = RunBinaryIn(dir, "check --csv tickets t.txt h.csv");
    ASSERT_EQ(tickets.status, 0) << tickets.err;
    const std::vector<std::string> rows = TextLines(tickets.out);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], "line,numbers,extras,best_main,best_extra,best_chance,statistic,df,p");
    EXPECT_TRUE(rows[1].starts_with("2,1 2 3 4 5 6,,6,0,")) << rows[1];
    EXPECT_TRUE(rows[2].starts_with("4,10 11 12 13 14 15,,3,0,")) << rows[2];
    const BinaryOutcome classes = RunBinaryIn(dir, "check --csv classes t.txt h.csv");
    const std::vector<std::string> lines = TextLines(classes.out);
    EXPECT_EQ(lines[0], "who,main,extra,observed,expected");
    // 13 classes of 6/49 with a bonus, for each ticket and for all.
    ASSERT_EQ(lines.size(), 1u + 3 * 13);
    EXPECT_TRUE(lines[1].starts_with("2,0,0,1,")) << lines[1];
    EXPECT_TRUE(lines[27].starts_with("all,0,0,5,")) << lines[27];
}

TEST(CheckCommand, TicketsFromStandardInputAndAPageThatIsWellFormed) {
    TempDir dir;
    dir.WriteFile("h.csv", kHistory);
    PosixFileSystem files(dir.Path().string(), PosixFileSystem::kLockWaitMs, NameBytes::Host);
    std::string out, messages;
    const CommandOutput output{[&](std::string_view text) { out += text; },
                               [&](std::string_view text) { messages += text; }};
    const std::vector<std::string> words{"--html", "page.html", "-", "h.csv"};
    EXPECT_EQ(RunCheckCommand(files, ReadArguments(CheckCommandOptions(), "check", words), output,
                              [] { return std::string(kTickets); }),
              0)
        << messages;
    EXPECT_EQ(messages, "");
    EXPECT_NE(out.find("Tickets: standard input, 2 tickets"), std::string::npos) << out;
    const std::string page = dir.ReadFile("page.html");
    EXPECT_NE(page.find("<svg"), std::string::npos);
    EXPECT_NE(page.find("Line 2: 1 2 3 4 5 6"), std::string::npos);
    if (HaveXmllint()) {
        EXPECT_EQ(XmlFaults(dir.Path() / "page.html"), "");
    }
}

TEST(CheckCommand, TheClassesChiSquareAsWorkedByHand) {
    // 2 of 4: no number matched 1/6 of the time, one 4/6, both 1/6. Over 60 drawings 10, 40
    // and 10 are expected; 16, 34, 10 give (36/10 + 36/40) = 4.5 on 2 df, p = e^(-2.25).
    const std::vector<ClassChance> classes = MatchClassChances(ParseGameFormat("2/4"));
    ASSERT_EQ(classes.size(), 3u);
    const std::optional<CategoryTest> test = ClassTest({16, 34, 10}, classes, 60);
    ASSERT_TRUE(test.has_value());
    EXPECT_NEAR(test->statistic, 4.5, 1e-12);
    EXPECT_EQ(test->df, 2);
    EXPECT_NEAR(test->p, std::exp(-2.25), 1e-12);
    // Over 24 drawings both ends expect 4: merged inward until one category is left, and
    // then there is no test.
    EXPECT_FALSE(ClassTest({4, 16, 4}, classes, 24).has_value());
    // Over 36 the ends expect 6 and stay apart.
    const std::optional<CategoryTest> kept = ClassTest({6, 24, 6}, classes, 36);
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->df, 2);
    EXPECT_NEAR(kept->statistic, 0, 1e-12);
}

TEST(CheckCommand, BadInputGivesOneLineOrTheListAndWritesNothing) {
    const struct {
        const char* arguments;
        int status;
        const char* named;
    } cases[] = {
        {"check --html p.html none.txt h.csv", 1, "drawmark: none.txt: no such file"},
        {"check --html p.html empty.txt h.csv", 1, "empty.txt: is empty"},
        {"check --html p.html comments.txt h.csv", 1, "comments.txt: holds no ticket"},
        {"check --html p.html t.txt none.csv", 1, "none.csv: no such file"},
        {"check --html p.html powerball.txt h.csv", 1,
         "powerball.txt:1: a + begins the numbers of a drum of its own, and 6/49+1 has none"},
        {"check --game powerball --html p.html t.txt h.csv", 1, "h.csv:"},
        {"check --since 2020-01-01 --html p.html t.txt C:D.DAT", 2, "--since is for a published"},
        {"check --csv pairs t.txt h.csv", 2, "--csv needs a TABLE: classes or tickets"},
        {"check --csv classes --json t.txt h.csv", 2, "--csv and --json cannot go together"},
        {"check --html - t.txt h.csv", 2, "--html needs a FILE"},
        {"check --html h.csv t.txt h.csv", 1, "h.csv: is h.csv itself"},
        {"check --html t.txt t.txt h.csv", 1, "t.txt: is t.txt itself"},
        {"check --twins 5 t.txt h.csv", 2, "unknown option"},
        {"check t.txt", 2, "needs TICKETS and a DATAFILE or HISTORY"},
        {"check --drawings 9 t.txt h.csv", 1, "--drawings 9: h.csv holds only 5 drawings"},
    };
    TempDir dir;
    dir.WriteFile("h.csv", kHistory);
    dir.WriteFile("D.DAT", DataFileBytes(HistoryDrawings()));
    dir.WriteFile("t.txt", kTickets);
    dir.WriteFile("empty.txt", "");
    dir.WriteFile("comments.txt", "# later\n\n");
    dir.WriteFile("powerball.txt", "5 14 19 46 64 + 22\n");
    const std::vector<std::string> before = FileNames(dir);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const BinaryOutcome outcome = RunBinaryIn(dir, c.arguments);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.out, "");
        EXPECT_NE(outcome.err.find(c.named), std::string::npos) << outcome.err;
        if (std::string(c.arguments).find("--game") == std::string::npos) {
            EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
        }
        EXPECT_EQ(FileNames(dir), before);
    }

    // A list of faults, each at its line, and their sum.
    dir.WriteFile("bad.txt", "1 2 3 4 5 50\n1 2 3 4 5 6\n1 1 2 3 4 5\n");
    const BinaryOutcome list = RunBinaryIn(dir, "check bad.txt h.csv");
    EXPECT_EQ(list.status, 1);
    EXPECT_EQ(list.out, "");
    EXPECT_EQ(list.err,
              "bad.txt:1: the main number 50 is not from 1 to 49 (6/49+1)\n"
              "bad.txt:3: the main number 1 comes twice\n"
              "bad.txt: 2 faults; nothing was checked\n");
}

}  // namespace
}  // namespace drawmark::testing
