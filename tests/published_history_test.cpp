// Histories as lotteries publish them: every layout rule on a small crafted file, every fault,
// and the five real downloads with the eras of their dates.
#include "history/published_history.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/harness.h"

namespace drawmark::testing {
namespace {

const std::filesystem::path kGames = std::filesystem::path(DRAWMARK_REAL_DATA) / "games";

class PublishedHistoryTest : public ::testing::Test {
  protected:
    TempDir dir;
    FaultInjectingFileSystem files{dir.Path().string()};

    PublishedHistory Read(std::string_view csv, std::string_view game,
                          const PublishedReadOptions& options = {}) {
        dir.WriteFile("h.csv", csv);
        return ReadPublishedHistory(files, "h.csv", "h.csv", ChooseGame(game), options);
    }
};

// A drawing as the test writes it: date, main numbers, then each extra draw's numbers.
std::string Shown(const PublishedDrawing& d) {
    std::string text = d.date.IsoText();
    for (int n : d.main) {
        text += ' ';
        text += std::to_string(n);
    }
    for (const auto& extra : d.extras) {
        text += " +";
        for (int n : extra) {
            text += ' ';
            text += std::to_string(n);
        }
    }
    if (!d.machine.empty()) {
        text += " [";
        text += d.machine;
        text += '/';
        text += d.ballSet;
        text += ']';
    }
    return text;
}

std::vector<std::string> ShownAll(const PublishedHistory& history) {
    std::vector<std::string> shown;
    for (const PublishedDrawing& d : history.drawings) {
        shown.push_back(Shown(d));
    }
    return shown;
}

TEST_F(PublishedHistoryTest, ReadsEveryLayoutOfTheDownloads) {
    const struct {
        std::string_view what, game, csv;
        std::vector<std::string> drawings;
    } kCases[] = {
        {"the main numbers and the powerball in one field, newest first",
         "5/69+1/26",
         "Draw Date,Winning Numbers,Multiplier\n"
         "01/21/2023,05 14 19 46 64 22,4\n"
         "01/18/2023,06 15 22 42 47 26,3\n",
         {"2023-01-18 6 15 22 42 47 + 26", "2023-01-21 5 14 19 46 64 + 22"}},
        {"one field with '|' and '-', the extra in a column of its own",
         "5/70+1/24",
         "Draw Date,Winning Numbers,Mega Ball\n"
         "2025-05-06,1|2|3|4|70,24\n"
         "2025-05-09,10-20-30-40-50,1\n",
         {"2025-05-06 1 2 3 4 70 + 24", "2025-05-09 10 20 30 40 50 + 1"}},
        {"quoted, zero-padded fields, stars by their name",
         "euromillions",
         "Date,Number 1,Number 2,Number 3,Number 4,Number 5,Star 1,Star 2\n"
         "\"2023-01-13\",\"04\",\"13\",\"25\",\"33\",\"37\",\"05\",\"10\"\n",
         {"2023-01-13 4 13 25 33 37 + 5 10"}},
        {"semicolons, D.M.Y, leading blanks",
         "6/49+1",
         "Datum; Zahl 1;N1; N2; N3; N4; N5; N6; Bonus\n"
         "05.11.2025; x; 1; 2; 3; 4; 5; 6; 7\n",
         {"2025-11-05 1 2 3 4 5 6 + 7"}},
        {"tabs and DD-Mon-YYYY",
         "7/47+3",
         "Draw date\tWinning Number 1\tWinning Number 2\tWinning Number 3\tWinning Number "
         "4\tWinning Number 5\tWinning Number 6\tWinning Number 7\tSupp 1\tSupp 2\tSupp 3\n"
         "17-May-2022\t1\t2\t3\t4\t5\t6\t47\t8\t9\t10\n",
         {"2022-05-17 1 2 3 4 5 6 47 + 8 9 10"}},
        {"the date in three fields beside a weekday, machines and ball sets",
         "uk-lotto",
         "No., Day,DD,MMM,YYYY, N1,N2,N3,N4,N5,N6,BN,   Jackpot, Wins,   Machine  ,Set\n"
         "2825, Wed,18,Jan,2023, 44,37,23,11,36,26,53,   5393437,    0,  Guinevere ,  2 \n"
         "2, Wed,23,Nov,1994, 1,2,3,4,5,49,6,   1,    0,  Arthur ,  1 \n",
         {"1994-11-23 1 2 3 4 5 49 + 6 [Arthur/1]",
          "2023-01-18 44 37 23 11 36 26 + 53 [Guinevere/2]"}},
        {"three numeric date fields",
         "6/49",
         "day,month,year,n1,n2,n3,n4,n5,n6\n5,11,2025,1,2,3,4,5,6\n",
         {"2025-11-05 1 2 3 4 5 6"}},
        {"several drawings on one date keep their order, newest first turned round",
         "20/80",
         "date,numbers\n"
         "2025-01-02,1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 80\n"
         "2025-01-01,21 22 23 24 25 26 27 28 29 30 31 32 33 34 35 36 37 38 39 40\n"
         "2025-01-01,41 42 43 44 45 46 47 48 49 50 51 52 53 54 55 56 57 58 59 60\n",
         {"2025-01-01 41 42 43 44 45 46 47 48 49 50 51 52 53 54 55 56 57 58 59 60",
          "2025-01-01 21 22 23 24 25 26 27 28 29 30 31 32 33 34 35 36 37 38 39 40",
          "2025-01-02 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 80"}},
        {"a column the game has no draw for is passed over",
         "6/59+1",
         "Draw Date,Winning Numbers,Bonus #,Extra #\n2023-01-04,1 2 3 4 5 59,6,07 08 09 10\n",
         {"2023-01-04 1 2 3 4 5 59 + 6"}},
        {"a same-drum draw and one of its own",
         "6/90+1+1/90",
         "date,n1,n2,n3,n4,n5,n6,jolly,superstar\n2025-01-02,1,2,3,4,5,6,7,1\n",
         {"2025-01-02 1 2 3 4 5 6 + 7 + 1"}},
    };
    for (const auto& c : kCases) {
        const PublishedHistory history = Read(c.csv, c.game);
        EXPECT_EQ(history.faults, std::vector<std::string>{}) << c.what;
        EXPECT_EQ(ShownAll(history), c.drawings) << c.what;
    }
}

TEST_F(PublishedHistoryTest, ColumnsGivenByHandForAFileWithoutAHeader) {
    PublishedReadOptions options;
    options.columns = "date=1,numbers=3-7,stars=8-9,machine=10";
    const PublishedHistory history =
        Read("2023-01-13,x,4,13,25,33,37,5,10,M1\n2023-01-17,x,1,2,3,4,50,1,12,M2\n",
             "euromillions", options);
    EXPECT_EQ(history.faults, std::vector<std::string>{});
    EXPECT_EQ(ShownAll(history), (std::vector<std::string>{"2023-01-13 4 13 25 33 37 + 5 10 [M1/]",
                                                           "2023-01-17 1 2 3 4 50 + 1 12 [M2/]"}));
    EXPECT_TRUE(history.hasMachines);
    EXPECT_FALSE(history.hasBallSets);

    // A header row is passed over when none of its number columns holds a number.
    options.columns = "date=1,numbers=2-7,extra1=8";
    EXPECT_EQ(
        Read("when,a,b,c,d,e,f,g\n2025-11-05,1,2,3,4,5,6,7\n", "6/49+1", options).drawings.size(),
        1u);
}

TEST_F(PublishedHistoryTest, SinceAndUntilPassOverRowsUnchecked) {
    PublishedReadOptions options;
    options.since = CalendarDate{2025, 1, 2};
    options.until = CalendarDate{2025, 1, 3};
    const PublishedHistory history = Read(
        "date,numbers\n"
        "2025-01-01,1 1 1 1 1 1\n"
        "2025-01-02,1 2 3 4 5 6\n"
        "2025-01-03,7 8 9 10 11 12\n"
        "2025-01-04,99 99\n",
        "6/49", options);
    EXPECT_EQ(history.faults, std::vector<std::string>{});
    EXPECT_EQ(history.drawings.size(), 2u);
    EXPECT_EQ(history.passedOver, 2u);
}

TEST_F(PublishedHistoryTest, EachRowIsCheckedAgainstTheEraOfItsDate) {
    const struct {
        std::string_view what, game, csv;
        std::vector<std::string> faults;
    } kCases[] = {
        {"out of range, a repeat, a missing number, no number",
         "6/49+1",
         "date,n1,n2,n3,n4,n5,n6,bonus\n"
         "2025-01-01,1,2,3,4,5,50,7\n"
         "2025-01-02,1,2,3,4,5,5,7\n"
         "2025-01-03,1,2,3,4,5,,7\n"
         "2025-01-04,1,2,3,4,5,six,7\n"
         "2025-01-05,1,2,3,4,5,6,6\n",
         {"h.csv:2: the main number 50 is not from 1 to 49 (6/49+1)",
          "h.csv:3: the main number 5 comes twice",
          "h.csv:4: the row holds 5 main numbers, 6/49+1 draws 6",
          "h.csv:5: 'six' among the main numbers is not a whole number",
          "h.csv:6: the extra1 number 6 is drawn already as a main or extra number"}},
        {"a date that does not parse",
         "6/49",
         "date,numbers\n2025-13-01,1 2 3 4 5 6\n",
         {"h.csv:2: '2025-13-01' is not a date"}},
        {"a 6/45 row in the 7/45 era, and one before the first era",
         "oz-lotto",
         "Draw date,Winning Number 1,Winning Number 2,Winning Number 3,Winning Number 4,Winning "
         "Number 5,Winning Number 6,Winning Number 7,Supplementary Number 1,Supplementary Number "
         "2,Supplementary Number 3\n"
         "18/10/2005,1,2,3,4,5,6,,7,8,\n"
         "01/01/1990,1,2,3,4,5,6,,7,8,\n"
         "17/05/2022,1,2,3,4,5,6,46,7,8,\n",
         {"h.csv:2: the row holds 6 main numbers, the 7/45+2 era from 2005-10-18 draws 7",
          "h.csv:3: the drawing of 1990-01-01 comes before the first era of oz-lotto, from "
          "1994-02-22",
          "h.csv:4: the row holds 2 supplementary numbers, the 7/47+3 era from 2022-05-17 draws "
          "3"}},
        {"an own drum out of range and a repeat within it",
         "5/50+2/12",
         "date,numbers,star 1,star 2\n2025-01-01,1 2 3 4 5,13,1\n2025-01-02,1 2 3 4 5,2,2\n",
         {"h.csv:2: the extra1 number 13 is not from 1 to 12 (5/50+2/12)",
          "h.csv:3: the extra1 number 2 comes twice"}},
    };
    for (const auto& c : kCases) {
        const PublishedHistory history = Read(c.csv, c.game);
        EXPECT_EQ(history.faults, c.faults) << c.what;
        EXPECT_EQ(history.faultCount, c.faults.size()) << c.what;
        EXPECT_TRUE(history.drawings.empty()) << c.what;
    }
}

TEST_F(PublishedHistoryTest, AHeaderThatCannotBeReadIsShownWithTheColumnsThatWould) {
    const PublishedHistory noNumbers = Read("when,what\n2025-01-01,x\n", "5/69+1/26");
    ASSERT_EQ(noNumbers.faults.size(), 1u);
    EXPECT_EQ(noNumbers.faults[0],
              "h.csv:1: the header names no date column (or day, month and year): \"when\", "
              "\"what\"; name its columns with --columns date=1,numbers=2-6,extra1=7");
    const PublishedHistory noStars =
        Read("date,n1,n2,n3,n4,n5\n2025-01-01,1,2,3,4,5\n", "euromillions");
    ASSERT_EQ(noStars.faults.size(), 1u);
    EXPECT_NE(noStars.faults[0].find("no column of the stars draw"), std::string::npos);
    EXPECT_NE(noStars.faults[0].find("--columns date=1,numbers=2-6,stars=7-8"), std::string::npos);
}

std::string Iso(int year, int month, int day) {
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

// The ISO date of a raw row of a real download, read here by the file's own form.
std::string RawIsoDate(std::string_view file, const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, ',');) {
        field.erase(0, field.find_first_not_of(" \""));
        field.erase(field.find_last_not_of(" \"") + 1);
        fields.push_back(field);
    }
    if (file == "euromillions.csv") {
        return fields[0];
    }
    if (file == "uk_lotto_machines.csv") {
        const std::string months = "JanFebMarAprMayJunJulAugSepOctNovDec";
        const int month = static_cast<int>(months.find(fields[3])) / 3 + 1;
        return Iso(std::stoi(fields[4]), month, std::stoi(fields[2]));
    }
    const std::string& date = file == "australia_oz_lotto.csv" ? fields[1] : fields[0];
    const bool monthFirst = file != "australia_oz_lotto.csv";
    const int a = std::stoi(date.substr(0, 2)), b = std::stoi(date.substr(3, 2));
    return Iso(std::stoi(date.substr(6, 4)), monthFirst ? a : b, monthFirst ? b : a);
}

// The real downloads: every row read, each with the era its date falls in, both counted here
// from the files' own text.
TEST(PublishedHistoryReal, TheFiveDownloadsReadWithTheirEras) {
    if (!std::filesystem::exists(kGames / "us_powerball.csv")) {
        GTEST_SKIP() << "no real histories in " << kGames;
    }
    const struct {
        std::string_view file, game;
        std::vector<std::string> eraStarts;  // as the lotteries' rules give them
    } kCases[] = {
        {"us_powerball.csv", "powerball", {"2009-01-07", "2012-01-15", "2015-10-07"}},
        {"us_mega_millions.csv",
         "mega-millions",
         {"2002-05-17", "2005-06-22", "2013-10-22", "2017-10-31", "2025-04-08"}},
        {"euromillions.csv", "euromillions", {"2004-02-13", "2011-05-10", "2016-09-27"}},
        {"uk_lotto_machines.csv", "uk-lotto", {"1994-11-19", "2015-10-10"}},
        {"australia_oz_lotto.csv", "oz-lotto", {"1994-02-22", "2005-10-18", "2022-05-17"}},
    };
    for (const auto& c : kCases) {
        std::vector<std::size_t> perEra(c.eraStarts.size(), 0);
        std::ifstream raw(kGames / c.file);
        std::string line;
        std::getline(raw, line);  // the header
        while (std::getline(raw, line)) {
            if (line.find_first_not_of(" ,\r") == std::string::npos) {
                continue;
            }
            const std::string date = RawIsoDate(c.file, line);
            std::size_t era = 0;
            while (era + 1 < c.eraStarts.size() && c.eraStarts[era + 1] <= date) {
                ++era;
            }
            ++perEra[era];
        }
        PosixFileSystem files("", 0, NameBytes::Host);
        const ChosenGame game = ChooseGame(c.game);
        const PublishedHistory history =
            ReadPublishedHistory(files, (kGames / c.file).string(), c.file, game, {});
        EXPECT_EQ(history.faultCount, 0u)
            << c.file << ": " << (history.faults.empty() ? "" : history.faults[0]);
        std::vector<std::size_t> read(game.eras.size(), 0);
        for (std::size_t i = 0; i < history.drawings.size(); ++i) {
            const PublishedDrawing& d = history.drawings[i];
            ++read[d.era];
            EXPECT_EQ(d.main.size(), static_cast<std::size_t>(game.eras[d.era].format.mainCount));
            if (i > 0) {
                EXPECT_LE(history.drawings[i - 1].date, d.date) << c.file;
            }
        }
        EXPECT_EQ(read, perEra) << c.file;
    }
}

}  // namespace
}  // namespace drawmark::testing
