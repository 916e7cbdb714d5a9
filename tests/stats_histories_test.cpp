// drawmark stats on histories as lotteries publish them, for any game: the era taken and
// those left out, the game in every output, and every refusal as one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/binary_process.h"
#include "support/harness.h"

namespace drawmark::testing {
namespace {

const std::filesystem::path kGames = std::filesystem::path(DRAWMARK_REAL_DATA) / "games";

// Powerball in the New York layout: three drawings of 5/69+1/26, one of 5/59+1/35.
const char kPowerballLike[] =
    "Draw Date,Winning Numbers,Multiplier\n"
    "01/21/2023,05 14 19 46 64 22,4\n"
    "01/18/2023,06 15 22 42 47 26,3\n"
    "01/16/2023,01 02 03 04 05 06,2\n"
    "01/11/2013,01 02 03 04 59 35,2\n";

nlohmann::json Json(const BinaryOutcome& outcome) {
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    return nlohmann::json::parse(outcome.out);
}

TEST(StatsHistories, TheNewestEraIsCountedAndTheOthersAreNamed) {
    TempDir dir;
    dir.WriteFile("pb.csv", kPowerballLike);
    const nlohmann::json newest =
        Json(RunBinaryIn(dir, "stats --json --twins 0 --game powerball pb.csv"));
    EXPECT_EQ(newest["game"]["name"], "powerball");
    EXPECT_EQ(newest["game"]["format"], "5/69+1/26");
    EXPECT_EQ(newest["game"]["era_from"], "2015-10-07");
    ASSERT_EQ(newest["game"]["left_out_eras"].size(), 1u);
    EXPECT_EQ(newest["game"]["left_out_eras"][0]["format"], "5/59+1/35");
    EXPECT_EQ(newest["game"]["left_out_eras"][0]["drawings"], 1);
    EXPECT_EQ(newest["data"]["drawings"], 3);
    EXPECT_EQ(newest["data"]["first"]["date"], "2023-01-16");
    EXPECT_EQ(newest["data"]["newest"]["main"], (std::vector<int>{5, 14, 19, 46, 64}));
    EXPECT_EQ(newest["data"]["newest"]["extras"][0], (std::vector<int>{22}));
    EXPECT_FALSE(newest.contains("numbers")) << "the 6/49 table is 6/49's alone";
    ASSERT_EQ(newest["pools"].size(), 2u);
    const nlohmann::json& main = newest["pools"][0];
    EXPECT_EQ(main["name"], "main");
    EXPECT_EQ(main["draws"], 5);
    EXPECT_EQ(main["high"], 69);
    EXPECT_EQ(main["numbers"].size(), 69u);
    EXPECT_EQ(main["numbers"][4]["count"], 2) << "5 came twice";
    EXPECT_DOUBLE_EQ(main["numbers"][4]["expected"].get<double>(), 3 * 5.0 / 69);
    EXPECT_EQ(main["numbers"][4]["gap"], 0);
    EXPECT_EQ(main["test"]["df"], 68);
    const nlohmann::json& ball = newest["pools"][1];
    EXPECT_EQ(ball["name"], "powerball");
    EXPECT_EQ(ball["same_drum"], false);
    EXPECT_EQ(ball["numbers"].size(), 26u);
    EXPECT_TRUE(ball["numbers"][0]["gap"].is_null());
    EXPECT_EQ(ball["numbers"][5]["count"], 1) << "the 6 of 2023-01-16";
    // Exact chances: a count of 2 where 3·5/69 is expected, P(X >= 2) doubled.
    const double p = 5.0 / 69;
    const double atLeastTwo = 3 * p * p * (1 - p) + p * p * p;
    EXPECT_NEAR(main["numbers"][4]["p"].get<double>(), 2 * atLeastTwo, 1e-12);
    // The drawings as wholes: three drawings are too few for any of the five tests.
    for (const char* test : {"min_distance", "odd", "low", "sum", "repeats"}) {
        EXPECT_TRUE(newest["tests"][test].is_null()) << test;
    }

    // --era takes the era in force on that date; the newer one is then left out.
    const nlohmann::json older =
        Json(RunBinaryIn(dir, "stats --json --twins 0 --game powerball --era 2013-06-01 pb.csv"));
    EXPECT_EQ(older["game"]["format"], "5/59+1/35");
    EXPECT_EQ(older["data"]["drawings"], 1);
    EXPECT_EQ(older["game"]["left_out_eras"][0]["format"], "5/69+1/26");

    // --since and --until bound the drawings: only one of the newest era's is left.
    const nlohmann::json bounded = Json(RunBinaryIn(
        dir,
        "stats --json --twins 0 --game powerball --since 2023-01-17 --until 2023-01-20 pb.csv"));
    EXPECT_EQ(bounded["data"]["drawings"], 1);
    EXPECT_EQ(bounded["game"]["left_out_eras"].size(), 0u);

    // The text names the game, its era and what was left out.
    const BinaryOutcome text = RunBinaryIn(dir, "stats --twins 0 --game powerball pb.csv");
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("Game: powerball, 5/69+1/26, the era from 2015-10-07\n"
                            "Left out: 1 drawing of 5/59+1/35, the era from 2012-01-15\n"),
              std::string::npos)
        << text.out;
    // Three drawings expect a count under 5: the z is marked, its column a blank wider.
    EXPECT_NE(text.out.find(" No  Powerball       z       p\n"), std::string::npos) << text.out;
    // Powerball 6 came once in 3: P(X >= 1) = 1 - (25/26)^3, twice that 0.22.
    EXPECT_NE(text.out.find("  6          1  +2.66?    0.22\n"), std::string::npos) << text.out;
}

TEST(StatsHistories, ABadHistoryOrOptionIsRefusedAndNothingIsWritten) {
    const struct {
        const char* arguments;
        int status;
        const char* named;  // what the last line must name
    } kCases[] = {
        {"stats --game lotto pb.csv", 2, "no game is called 'lotto'"},
        {"stats --game 5/69+ pb.csv", 2, "the game format '5/69+'"},
        {"stats --game powerball --since 2023-01-20 --until 2023-01-01 pb.csv", 2,
         "--since 2023-01-20 comes after --until 2023-01-01"},
        {"stats --game powerball --since yesterday pb.csv", 2, "--since needs a DATE"},
        {"stats --game powerball --era 2001-01-01 pb.csv", 1, "has no era before 2009-01-07"},
        {"stats --game powerball --era 2010-01-01 pb.csv", 1,
         "holds no drawing of the era 5/59+1/39 from 2009-01-07"},
        {"stats --game powerball --since 2024-01-01 pb.csv", 1,
         "holds no drawing between --since and --until"},
        {"stats --game powerball --drawings 4 pb.csv", 1,
         "--drawings 4: pb.csv holds only 3 drawings of the era 5/69+1/26 from 2015-10-07"},
        {"stats pb.csv", 1, "was read as 6/49 with a bonus; for another game give --game"},
        {"stats --game 20/80 --csv shared keno.csv", 1, "left out for more than 8 main numbers"},
        {"stats --since 2020-01-01 C:D.DAT", 2, "--since is for a published history"},
        {"stats --game powerball C:D.DAT", 2, "--game powerball is for a published history"},
    };
    TempDir dir;
    dir.WriteFile("pb.csv", kPowerballLike);
    dir.WriteFile("keno.csv",
                  "date,numbers\n2025-01-01,1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20\n");
    const std::string data = DataFileBytes(SteppedDrawings(3));
    dir.WriteFile("D.DAT", data);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.arguments);
        const BinaryOutcome outcome = RunBinaryIn(dir, std::string(c.arguments) + " --html p.html");
        EXPECT_EQ(outcome.status, c.status) << outcome.err;
        EXPECT_EQ(outcome.out, "");
        EXPECT_NE(outcome.err.find(c.named), std::string::npos) << outcome.err;
        EXPECT_FALSE(dir.Exists("p.html"));
    }
    EXPECT_EQ(dir.ReadFile("D.DAT"), data);
}

TEST(StatsHistories, RowsThatDoNotFitTheirEraAreListedAtFileAndLine) {
    TempDir dir;
    dir.WriteFile("oz.csv",
                  "Draw date,Winning Number 1,Winning Number 2,Winning Number 3,Winning Number 4,"
                  "Winning Number 5,Winning Number 6,Winning Number 7,Supplementary Number 1,"
                  "Supplementary Number 2,Supplementary Number 3\n"
                  "17/05/2022,1,2,3,4,5,6,48,8,9,10\n"
                  "24/05/2022,1,2,3,4,5,6,,8,9,\n");
    const BinaryOutcome outcome = RunBinaryIn(dir, "stats --game oz-lotto oz.csv");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err,
              "oz.csv:2: the main number 48 is not from 1 to 47 (the 7/47+3 era from 2022-05-17)\n"
              "oz.csv:3: the row holds 6 main numbers, the 7/47+3 era from 2022-05-17 draws 7\n"
              "oz.csv:3: the row holds 2 supplementary numbers, the 7/47+3 era from 2022-05-17 "
              "draws 3\n"
              "oz.csv: 3 faults; no figures were made\n");
}

// Every real download, read as its game: the drawings of all its eras add up to its rows,
// the newest era is the one counted, and the summary, CSV and JSON agree on the count.
TEST(StatsHistories, TheRealDownloadsGiveFiguresForTheirNewestEra) {
    if (!std::filesystem::exists(kGames / "us_powerball.csv")) {
        GTEST_SKIP() << "no real histories in " << kGames;
    }
    const struct {
        const char* file;
        const char* game;
        const char* format;
    } kCases[] = {
        {"us_powerball.csv", "powerball", "5/69+1/26"},
        {"us_mega_millions.csv", "mega-millions", "5/70+1/24"},
        {"euromillions.csv", "euromillions", "5/50+2/12"},
        {"uk_lotto_machines.csv", "uk-lotto", "6/59+1"},
        {"australia_oz_lotto.csv", "oz-lotto", "7/47+3"},
    };
    TempDir dir;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.file);
        std::ifstream raw(kGames / c.file);
        std::size_t rows = 0;
        for (std::string line; std::getline(raw, line);) {
            rows += line.find_first_not_of(" ,\r") != std::string::npos ? 1 : 0;
        }
        --rows;  // the header
        const std::string path = ShellQuoted((kGames / c.file).string());
        const nlohmann::json json = Json(
            RunBinaryIn(dir, std::string("stats --json --twins 10 --game ") + c.game + " " + path));
        EXPECT_EQ(json["game"]["format"], c.format);
        std::size_t drawings = json["data"]["drawings"].get<std::size_t>();
        for (const auto& era : json["game"]["left_out_eras"]) {
            drawings += era["drawings"].get<std::size_t>();
        }
        EXPECT_EQ(drawings, rows);
        const BinaryOutcome csv = RunBinaryIn(
            dir, std::string("stats --csv numbers --twins 0 --game ") + c.game + " " + path);
        EXPECT_EQ(csv.status, 0) << csv.err;
        std::size_t csvRows = 0;
        for (const auto& pool : json["pools"]) {
            csvRows += pool["numbers"].size();
        }
        const bool six = std::string(c.format) == "6/49+1";
        EXPECT_EQ(static_cast<std::size_t>(std::count(csv.out.begin(), csv.out.end(), '\n')),
                  1 + (six ? 49 : csvRows));
    }
}

// Every line of the summary fits 80 columns, whatever the file's name and the game: a long
// name on a line of its own, shortened in the middle; twenty numbers a drawing wrapped.
TEST(StatsHistories, EveryLineOfTheSummaryFitsEightyColumns) {
    TempDir dir;
    std::string keno = "date,numbers\n";
    for (int d = 1; d <= 28; ++d) {
        keno += "2025-01-" + std::string(d < 10 ? "0" : "") + std::to_string(d) + ",";
        for (int k = 0; k < 20; ++k) {
            keno += std::to_string((d * 7 + k * 3) % 80 + 1) + (k < 19 ? " " : "\n");
        }
    }
    const std::string longName = std::string(120, 'n') + "\xc3\xa9.csv";
    dir.WriteFile(longName, keno);
    dir.WriteFile("pb.csv", kPowerballLike);
    // Two extra draws from the main drum: four pools of the main drum's numbers, too many
    // for one table.
    dir.WriteFile("two.csv",
                  "date,n1,n2,n3,n4,n5,n6,e1,e2\n"
                  "2025-01-01,1,2,3,4,5,6,7,8\n2025-01-02,9,10,11,12,13,14,15,16\n");
    const std::string twoExtras =
        "stats --twins 5 --game 6/49+1+1 --columns date=1,numbers=2-7,extra1=8,extra2=9 two.csv";
    for (const std::string& arguments :
         {"stats --twins 5 --game 20/80 " + longName,
          std::string("stats --twins 5 --game powerball pb.csv"), twoExtras}) {
        SCOPED_TRACE(arguments);
        const BinaryOutcome outcome = RunBinaryIn(dir, arguments);
        ASSERT_EQ(outcome.status, 0) << outcome.err;
        std::size_t lines = 0;
        for (const std::string& line : TextLines(outcome.out)) {
            ++lines;
            std::size_t columns = 0;
            for (unsigned char c : line) {
                columns += (c & 0xc0) != 0x80 ? 1 : 0;  // one a UTF-8 sequence
            }
            EXPECT_LE(columns, 80u) << line;
        }
        EXPECT_GT(lines, 20u);
    }
    const BinaryOutcome two = RunBinaryIn(dir, twoExtras);
    EXPECT_NE(two.out.find("\n No  Regular       z       p  Extra1       z       p  Extra2       z"
                           "       p\n"),
              std::string::npos)
        << two.out;
    EXPECT_NE(two.out.find("\n No   Total       z       p\n"), std::string::npos) << two.out;
    const BinaryOutcome named = RunBinaryIn(dir, "stats --twins 5 --game 20/80 " + longName);
    EXPECT_NE(named.out.find("\xe2\x80\xa6"), std::string::npos) << "the name shortened";
    EXPECT_NE(named.out.find("nn\xc3\xa9.csv\n"), std::string::npos) << "its end kept";
    EXPECT_NE(named.out.find("\n  28 drawings used, 0 lines left out, checksum "),
              std::string::npos);
}

}  // namespace
}  // namespace drawmark::testing
