// drawmark stats on a history that names the machine and the ball set of each drawing: the
// tests in the summary and the document, the columns that name them, and what is said
// where a history names none.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "stats/random_twins.h"
#include "support/binary_process.h"
#include "support/harness.h"

namespace drawmark::testing {
namespace {

// Fair drawings of 6/49 with a bonus, one a day from 2020-01-01, under two machines and
// three ball sets; drawing 5 names no machine. With machines false the last two columns are
// left off; with oneMachine every drawing names Arthur.
std::string History(bool machines, bool oneMachine = false) {
    // The header and the rows must agree on the machines flag: with it each line has ten fields,
    // without it eight.
    std::string csv =
        std::string("date,n1,n2,n3,n4,n5,n6,bonus") + (machines ? ",machine,set\n" : "\n");
    // The seed is fixed and the generator is used for the numbers alone, so History(true) and
    // History(false) hold the same drawings and differ only in the last two columns.
    TwinGenerator generator(42);
    for (int i = 0; i < 120; ++i) {
        // Seven numbers come from one draw: the first six fill n1 to n6 and the seventh is the
        // bonus.
        const int* drawn = generator.DrawMain(7);
        char date[16];
        // Every month is cut to 28 days, so each date exists and the dates only rise: i = 27 gives
        // 2020-01-28, i = 28 gives 2020-02-01 and the last, i = 119, gives 2020-05-08.
        std::snprintf(date, sizeof date, "2020-%02d-%02d", 1 + i / 28, 1 + i % 28);
        csv += date;
        for (int k = 0; k < 7; ++k) {
            csv += ',';
            csv += std::to_string(drawn[k]);
        }
        if (machines) {
            csv += ',';
            // The comma before this is written even for drawing 5, so its machine field is empty
            // and the set stays in the tenth column. With two machines that leaves 60 drawings for
            // Arthur and 59 for Merlin.
            if (i != 5) {
                csv += oneMachine || i % 2 == 0 ? "Arthur" : "Merlin";
            }
            csv += ',';
            // The sets go round 1, 2, 3, which gives each of them 40 of the 120 drawings.
            csv += std::to_string(1 + i % 3);
        }
        csv += "\n";
    }
    return csv;
}

nlohmann::json Json(const BinaryOutcome& outcome) {
    // An EXPECT, since an ASSERT cannot be used in a function that returns a value. After a failed
    // run the parse still goes ahead, and throws if the output is not JSON.
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    return nlohmann::json::parse(outcome.out);
}

TEST(StatsMachines, TheHistorysMachinesAndBallSetsAreTested) {
    TempDir dir;
    dir.WriteFile("h.csv", History(true));
    const nlohmann::json document = Json(RunBinaryIn(dir, "stats --json --twins 99 h.csv"));
    const nlohmann::json& machines = document["tests"]["machines"];
    EXPECT_EQ(machines["labels"], (std::vector<std::string>{"Arthur", "Merlin"}));
    // 120 drawings less the one without a machine. That drawing still names its ball set, so the
    // sets below count all 120.
    EXPECT_EQ(machines["drawings"], 119);
    EXPECT_EQ(machines["unlabelled"], 1);
    EXPECT_EQ(machines["permutations"], 99);
    EXPECT_GT(machines["statistic"].get<double>(), 0);
    const double p = machines["p"].get<double>();
    // With 99 permutations p can only be a whole number of hundredths, from 0.01 to 1. The
    // comparison allows a few units in the last place because a product such as 0.29 * 100 is not
    // exactly 29 in doubles.
    EXPECT_DOUBLE_EQ(p * 100, std::round(p * 100)) << "p is (1 + k) / 100";
    const nlohmann::json& sets = document["tests"]["ball_sets"];
    EXPECT_EQ(sets["labels"], (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(sets["drawings"], 120);
    EXPECT_EQ(sets["unlabelled"], 0);

    const BinaryOutcome text = RunBinaryIn(dir, "stats --twins 99 h.csv");
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("  machines "), std::string::npos) << text.out;
    EXPECT_NE(text.out.find(" over 2 machines, p = "), std::string::npos) << text.out;
    // The words as read, whatever the line they wrap onto.
    std::string words;
    // Each run of blanks and line ends becomes one space and those at the start are dropped, so
    // the sentence below is found wherever the summary breaks it.
    for (const char c : text.out) {
        if (c != ' ' && c != '\n') {
            words += c;
        } else if (!words.empty() && words.back() != ' ') {
            words += ' ';
        }
    }
    EXPECT_NE(words.find("by 99 permutations; 1 drawing without a machine left out"),
              std::string::npos)
        << text.out;
    EXPECT_NE(text.out.find(" over 3 ball sets, p = "), std::string::npos) << text.out;
}

TEST(StatsMachines, ThePermutationsGiveTheSameBytesWhateverTheThreads) {
    TempDir dir;
    dir.WriteFile("h.csv", History(true));
    const BinaryOutcome one = RunBinaryIn(dir, "stats --json --twins 500 --threads 1 h.csv");
    const BinaryOutcome eight = RunBinaryIn(dir, "stats --json --twins 500 --threads 8 h.csv");
    EXPECT_EQ(one.status, 0) << one.err;
    EXPECT_EQ(one.out, eight.out);
    // Another seed has to change the document; otherwise the equality above would hold even if the
    // permutations had no effect on it.
    EXPECT_NE(one.out, RunBinaryIn(dir, "stats --json --twins 500 --seed 2 h.csv").out);
}

TEST(StatsMachines, WhatIsNotTestedIsSaid) {
    TempDir dir;
    dir.WriteFile("plain.csv", History(false));
    // Here the ball sets still vary while the machine does not, so one test must be left out and
    // the other made from the same file.
    dir.WriteFile("one.csv", History(true, true));
    const struct {
        const char* file;
        const char* machines;  // the text's words
        const char* sets;
    } kCases[] = {
        {"plain.csv", "left out: the history names no machines",
         "left out: the history names no ball sets"},
        {"one.csv", "left out: one machine only, Arthur", " over 3 ball sets, p = "},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.file);
        const nlohmann::json document =
            Json(RunBinaryIn(dir, std::string("stats --json --twins 9 ") + c.file));
        EXPECT_TRUE(document["tests"]["machines"].is_null());
        const BinaryOutcome text = RunBinaryIn(dir, std::string("stats --twins 9 ") + c.file);
        EXPECT_NE(text.out.find(c.machines), std::string::npos) << text.out;
        EXPECT_NE(text.out.find(c.sets), std::string::npos) << text.out;
    }
    // A data file names neither.
    EXPECT_EQ(RunBinaryIn(dir, "import plain.csv C:D.DAT").status, 0);
    // D.DAT was imported from plain.csv, yet the words expected below speak of a data file and not
    // of a history: the reason given depends on the kind of input.
    const nlohmann::json data = Json(RunBinaryIn(dir, "stats --json --twins 0 C:D.DAT"));
    EXPECT_TRUE(data["tests"]["machines"].is_null());
    EXPECT_TRUE(data["tests"]["ball_sets"].is_null());
    const BinaryOutcome text = RunBinaryIn(dir, "stats --twins 0 C:D.DAT");
    EXPECT_NE(text.out.find("left out: a data file names no machines"), std::string::npos)
        << text.out;
}

TEST(StatsMachines, ColumnsCanNameTheMachineAndTheSet) {
    TempDir dir;
    // Headers the reader does not know: the columns are given.
    std::string csv = History(true);
    // Only the text before the first line end is replaced, so the rows stay as they were. The ten
    // new names stand over the same ten columns, which --columns counts from 1.
    csv.replace(0, csv.find('\n'), "when,a,b,c,d,e,f,g,drum,balls");
    dir.WriteFile("h.csv", csv);
    const nlohmann::json document = Json(RunBinaryIn(
        dir, "stats --json --twins 9 --columns date=1,numbers=2-7,bonus=8,machine=9,set=10 h.csv"));
    EXPECT_EQ(document["tests"]["machines"]["labels"],
              (std::vector<std::string>{"Arthur", "Merlin"}));
    EXPECT_EQ(document["tests"]["ball_sets"]["labels"], (std::vector<std::string>{"1", "2", "3"}));
}

// A machine or set column past the file's last is one line naming it; nothing is written.
TEST(StatsMachines, AColumnTheFileDoesNotHaveIsOneLine) {
    TempDir dir;
    dir.WriteFile("h.csv", History(false));
    // Without machines the file has eight columns, so 9 is the first number past the end and 12
    // lies well beyond it.
    const struct {
        const char* columns;
        const char* named;
    } kCases[] = {
        {"date=1,numbers=2-7,bonus=8,machine=9",
         "--columns machine=9: the file has no such column"},
        {"date=1,numbers=2-7,bonus=8,set=12", "--columns set=12: the file has no such column"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.columns);
        const BinaryOutcome outcome =
            RunBinaryIn(dir, std::string("stats --html p.html --columns ") + c.columns + " h.csv");
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
        EXPECT_NE(outcome.err.find(c.named), std::string::npos) << outcome.err;
        EXPECT_FALSE(dir.Exists("p.html"));
    }
}

// The British history names the machine and the ball set of every drawing. The statistics
// were worked again apart from the program, from the CSV (a few lines of Python).
TEST(StatsMachines, TheBritishHistorysMachinesAndBallSets) {
    const std::filesystem::path csv =
        std::filesystem::path(DRAWMARK_REAL_DATA) / "games" / "uk_lotto_machines.csv";
    if (!std::filesystem::exists(csv)) {
        GTEST_SKIP() << "no " << csv << " (give the folder with cmake -DDRAWMARK_REAL_DATA=...)";
    }
    TempDir dir;
    const std::string name = ShellQuoted(csv.string());
    const nlohmann::json old =
        Json(RunBinaryIn(dir, "stats --json --twins 99 --game uk-lotto --era 2000-01-01 " + name));
    const nlohmann::json& machines = old["tests"]["machines"];
    EXPECT_EQ(machines["labels"],
              (std::vector<std::string>{"Guinevere", "Arthur", "Lancelot", "Merlin", "Galahad",
                                        "Vyvyan", "Amethyst", "Moonstone", "Opal", "Topaz", "Pearl",
                                        "Garnet", "Sapphire"}));
    EXPECT_EQ(machines["drawings"], 2065);
    // The statistic comes from the history alone and the permutations only serve p, so it can be
    // held to a fixed value; the tolerance leaves room for a different order of summing.
    EXPECT_NEAR(machines["statistic"].get<double>(), 485.0171977477877, 1e-9);
    EXPECT_EQ(old["tests"]["ball_sets"]["labels"].size(), 14u);
    EXPECT_EQ(old["tests"]["ball_sets"]["labels"][0], "A");

    const nlohmann::json newest =
        Json(RunBinaryIn(dir, "stats --json --twins 99 --game uk-lotto " + name));
    EXPECT_EQ(newest["tests"]["machines"]["labels"],
              (std::vector<std::string>{"Guinevere", "Arthur", "Lancelot", "Merlin"}));
    EXPECT_NEAR(newest["tests"]["machines"]["statistic"].get<double>(), 160.45481290299642, 1e-9);
    EXPECT_EQ(newest["tests"]["ball_sets"]["drawings"], 760);
    EXPECT_NEAR(newest["tests"]["ball_sets"]["statistic"].get<double>(), 492.72275859032874, 1e-9);
}

}  // namespace
}  // namespace drawmark::testing
