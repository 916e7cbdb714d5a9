// drawmark import: the layouts and forms a history may come in, the checks of every row,
// keeping a data file current, and the one all-or-nothing append.
#include "history/history_import.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "drawings/drawing_check.h"
#include "history/history_export.h"
#include "support/harness.h"

namespace drawmark::testing {
namespace {

using namespace std::string_literals;

const std::filesystem::path kRealData = DRAWMARK_REAL_DATA;

const char* const kRealFiles[] = {
    "canada_lotto_649.csv", "hongkong_mark_six.csv",  "south_africa_lotto_6of49.csv",
    "spain_bonoloto.csv",   "spain_la_primitiva.csv", "uk_national_lottery_lotto_6of49.csv",
};

// The rows of a real history, read plainly: every one is date,n1,...,n6,bonus.
struct RealRow {
    std::string date;
    Drawing drawing;
};
std::vector<RealRow> RealRows(const std::filesystem::path& path) {
    std::ifstream csv(path);
    std::string line;
    std::getline(csv, line);
    std::vector<RealRow> rows;
    while (std::getline(csv, line)) {
        std::istringstream fields(line);
        RealRow row;
        std::getline(fields, row.date, ',');
        std::string field;
        for (int i = 0; i < 6 && std::getline(fields, field, ','); ++i) {
            row.drawing.regular.push_back(std::stoi(field));
        }
        std::getline(fields, field, ',');
        row.drawing.bonus = std::stoi(field);
        rows.push_back(row);
    }
    return rows;
}

class HistoryImport : public ::testing::Test {
  protected:
    TempDir dir;
    FaultInjectingFileSystem files{dir.Path().string()};

    ImportResult Import(std::string_view csv, const ImportOptions& options = {}) {
        dir.WriteFile("h.csv", csv);
        return ImportHistory(files, "h.csv", "C:D.DAT", options);
    }
    std::string Data() const { return dir.Exists("D.DAT") ? dir.ReadFile("D.DAT") : "(none)"; }
};

// A small history's text, one row per line, with a header.
std::string Csv(std::initializer_list<std::string_view> lines, std::string_view end = "\n") {
    std::string text;
    for (std::string_view line : lines) {
        text += std::string(line) + std::string(end);
    }
    return text;
}

const Drawing kA{{3, 10, 22, 30, 41, 49}, 17};
const Drawing kB{{1, 2, 3, 4, 5, 6}, 49};
const Drawing kC{{7, 14, 21, 28, 35, 42}, 1};

struct Case {
    const char* what;
    std::string csv;
    std::vector<Drawing> appended;    // oldest first; empty when faults are expected
    std::vector<std::string> faults;  // every line, as the import names them
    ImportOptions options = {};
};

TEST_F(HistoryImport, SmallHistoriesAndTheirOutcomes) {
    ImportOptions dayFirst;
    dayFirst.history.dayMonth = DayMonthOrder::DayFirst;
    ImportOptions columns;
    std::string unused;
    columns.history.columns = ParseColumnsOption("date=2,numbers=3-8,bonus=1", unused);

    const std::string header = "date,n1,n2,n3,n4,n5,n6,bonus";
    const std::vector<Case> cases = {
        {"n1 to n6 and bonus",
         Csv({header, "2025-11-05,3,10,22,30,41,49,17", "2025-11-08,1,2,3,4,5,6,49"}),
         {kA, kB},
         {}},
        {"ball and bonus ball, with a column that is ignored",
         Csv({"Draw Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Ball 6,Bonus Ball,Jackpot",
              "2025-11-05,41,10,3,49,30,22,17,1000000"}),
         {kA},
         {}},
        {"the official layout with draw and sequence numbers",
         Csv({"PRODUCT,DRAW NUMBER,SEQUENCE NUMBER,DRAW DATE,NUMBER DRAWN 1,NUMBER DRAWN 2,"
              "NUMBER DRAWN 3,NUMBER DRAWN 4,NUMBER DRAWN 5,NUMBER DRAWN 6,BONUS NUMBER",
              "649,1,0,2025-11-05,3,10,22,30,41,49,17"}),
         {kA},
         {}},
        {"winning number and extra number, case and blanks in names",
         Csv({"  DrawDate , Winning Number 1,winning number 2,WINNING NUMBER 3,winning_number_4,"
              "winning-number-5,Winning Number 6 , Extra Number ",
              "2025-11-05, 3 ,10,22,30,41,49, 17 "}),
         {kA},
         {}},
        {"Spanish names, semicolons",
         Csv({"Fecha;N1;N2;N3;N4;N5;N6;Complementario;Reintegro",
              "05/11/2025;3;10;22;30;41;49;17;4", "13/11/2025;1;2;3;4;5;6;49;0"}),
         {kA, kB},
         {}},
        {"bonus number, a byte-order mark and tabs",
         "\xef\xbb\xbf" + Csv({"date\tnumber 1\tnumber 2\tnumber 3\tnumber 4\tnumber 5\tnumber "
                               "6\tbonus number",
                               "2025-11-05\t3\t10\t22\t30\t41\t49\t17"}),
         {kA},
         {}},
        {"quotes with separators, doubled quotes and a line end inside",
         Csv({"\"date\",\"n1\",\"n2\",\"n3\",\"n4\",\"n5\",\"n6\",\"bonus\",\"note\"",
              "\"2025-11-05\",\"3\",10,22,30,41,49,17,\"a, \"\"b\"\"; c\"",
              "2025-11-08,1,2,3,4,5,6,49,\"two\nlines\""}),
         {kA, kB},
         {}},
        {"CR LF line ends",
         Csv({header, "2025-11-05,3,10,22,30,41,49,17", "2025-11-08,1,2,3,4,5,6,49"}, "\r\n"),
         {kA, kB},
         {}},
        {"LF CR line ends count one line each",
         Csv({header, "2025-11-05,3,10,22,30,41,49,17", "2025-11-08,1,2,3,4,5,6,50"}, "\n\r"),
         {},
         {"h.csv:3: 50 is not a number from 1 to 49"}},
        {"every date form; 13/11 puts the day first",
         Csv({header, "2025-11-05,3,10,22,30,41,49,17", "2025/11/06,1,2,3,4,5,6,49",
              "7-Nov-2025,7,14,21,28,35,42,1", "08/11/2025,3,10,22,30,41,49,17",
              "13/11/2025,1,2,3,4,5,6,49"}),
         {kA, kB, kC, kA, kB},
         {}},
        {"11/13 puts the month first",
         Csv({header, "11/05/2025,3,10,22,30,41,49,17", "11/13/2025,1,2,3,4,5,6,49",
              "11/06/2025,7,14,21,28,35,42,1"}),
         {kA, kC, kB},
         {}},
        {"ambiguous day and month",
         Csv({header, "05/11/2025,3,10,22,30,41,49,17", "06/11/2025,1,2,3,4,5,6,49"}),
         {},
         {"h.csv: dates such as 05/11/2025 can be day/month/year or month/day/year; give "
          "--day-first or --month-first"}},
        {"ambiguous day and month, the order given",
         Csv({header, "05/11/2025,3,10,22,30,41,49,17", "06/11/2025,1,2,3,4,5,6,49"}),
         {kA, kB},
         {},
         dayFirst},
        {"newest first, and a blank line at the end",
         Csv({header, "2025-11-08,1,2,3,4,5,6,49", "2025-11-06,7,14,21,28,35,42,1",
              "2025-11-05,3,10,22,30,41,49,17", ""}),
         {kA, kC, kB},
         {}},
        {"identical numbers on two dates are accepted",
         Csv({header, "1992-01-08,10,16,21,24,25,31,7", "2020-09-05,10,16,21,24,25,31,7"}),
         {{{10, 16, 21, 24, 25, 31}, 7}, {{10, 16, 21, 24, 25, 31}, 7}},
         {}},
        {"columns given by hand, no header",
         Csv({"17,2025-11-05,3,10,22,30,41,49"}),
         {kA},
         {},
         columns},
        {"columns given by hand, a header whose names are no numbers",
         Csv({"bonus,when,a,b,c,d,e,f", "17,2025-11-05,3,10,22,30,41,49"}),
         {kA},
         {},
         columns},
        {"columns given by hand, a faulty first row is no header",
         Csv({"17,2025-11-05,3,1O,22,30,41,49", "49,2025-11-08,1,2,3,4,5,6"}),
         {},
         {"h.csv:1: '1O' is not a whole number"},
         columns},
        {"a missing column",
         Csv({"date,n1,n2,n3,n4,n5,n6", "2025-11-05,3,10,22,30,41,49"}),
         {},
         {"h.csv:1: the columns cannot be recognised (no column for a bonus); the header holds "
          "\"date\", \"n1\", \"n2\", \"n3\", \"n4\", \"n5\", \"n6\"; name them with --columns "
          "date=1,numbers=2-7,bonus=8"}},
        {"an empty file", "", {}, {"h.csv: the file is empty"}},
        {"a header only", Csv({header}), {}, {"h.csv: no drawings after the header"}},
        {"every row fault with its line, all of them",
         Csv({header, "2025-11-01,3,10,22,30,41,50,17", "2025-11-02,0,10,22,30,41,49,17",
              "2025-11-03,3,10,x,30,41,49,17", "2025-11-04,3,10,,30,41,49,17",
              "2025-11-05,3,10,22,30,41,41,17", "2025-11-06,3,10,22,30,41,49,10",
              "2025-11-31,3,10,22,30,41,49,17", ",3,10,22,30,41,49,17", "2025-11-09,3,10,22",
              "2025-11-10,3,10,22,30,41,49,17.5", "2025-11-11,3,10,22,30,41,49,17"}),
         {},
         {"h.csv:2: 50 is not a number from 1 to 49", "h.csv:3: 0 is not a number from 1 to 49",
          "h.csv:4: 'x' is not a whole number", "h.csv:5: number 3 is missing",
          "h.csv:6: 41 is given twice", "h.csv:7: the bonus 10 is also one of the six numbers",
          "h.csv:8: '2025-11-31' is not a date", "h.csv:9: the date is missing",
          "h.csv:10: the row has 4 fields, the columns need 8",
          "h.csv:11: '17.5' is not a whole number"}},
        {"a last row cut short",
         Csv({header, "2025-11-05,3,10,22,30,41,49,17"}) + "2025-11-08,1,2,3,4,5,6,4",
         {},
         {"h.csv:3: the last row has no line end, as in a file cut short (if the file is "
          "whole, end it with a line end)"}},
        {"a last row closed by the old end-of-text byte",
         Csv({header, "2025-11-05,3,10,22,30,41,49,17"}) + "2025-11-08,1,2,3,4,5,6,49\x1a",
         {kA, kB},
         {}},
        {"the end-of-text byte with blanks and line ends after it",
         Csv({header, "2025-11-05,3,10,22,30,41,49,17", "2025-11-08,1,2,3,4,5,6,49"}) +
             "\x1a\r\n \t\n",
         {kA, kB},
         {}},
        {"the end-of-text byte between rows",
         Csv({header, "2025-11-05,3,10,22,30,41,49,17"}) + "\x1a\n" +
             Csv({"2025-11-08,1,2,3,4,5,6,49"}),
         {},
         {"h.csv:3: a 0x1A end-of-file byte in the middle of the file"}},
        {"the end-of-text byte inside a row",
         Csv({header, "2025-11-05,3,10\x1a,22,30,41,49,17", "2025-11-08,1,2,3,4,5,6,49"}),
         {},
         {"h.csv:2: a 0x1A end-of-file byte in the middle of the file"}},
        {"a duplicate date",
         Csv({header, "2025-11-05,3,10,22,30,41,49,17", "2025-11-08,1,2,3,4,5,6,49",
              "2025-11-05,7,14,21,28,35,42,1"}),
         {},
         {"h.csv:4: the date 2025-11-05 is also on line 2"}},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(dir.Path() / "D.DAT");
        const ImportResult result = Import(c.csv, c.options);
        EXPECT_EQ(result.history.faults, c.faults);
        if (c.faults.empty()) {
            EXPECT_EQ(result.outcome, ImportOutcome::Appended);
            EXPECT_EQ(Data(), DataFileBytes(c.appended));
        } else {
            EXPECT_EQ(result.outcome, ImportOutcome::Faulty);
            EXPECT_EQ(Data(), "(none)") << "nothing is written, not even an empty file";
        }
    }
}

TEST_F(HistoryImport, FaultsAreListedUpToTheStoredNumberAndAllCounted) {
    std::string csv = "date,n1,n2,n3,n4,n5,n6,bonus\n";
    for (int i = 0; i < 1500; ++i) {
        csv +=
            "2025-11-05,3,10,22,30,41,49,50\n";  // a bad bonus and, after the first, a date twice
    }
    const ImportResult result = Import(csv);
    EXPECT_EQ(result.history.faultCount, 1500u + 1499u);
    ASSERT_EQ(result.history.faults.size(), History::kStoredFaults);
    EXPECT_EQ(result.history.faults[0], "h.csv:2: 50 is not a number from 1 to 49");
    EXPECT_EQ(result.history.faults[1], "h.csv:3: 50 is not a number from 1 to 49");
    EXPECT_EQ(result.history.faults[2], "h.csv:3: the date 2025-11-05 is also on line 2");
}

// Menu choice 1 and import share one rule: the lines are byte for byte the same.
TEST(DrawingCheck, TheCellsOfADrawingAndWhatKeepsNumbersFromBeingOne) {
    const DrawingCheck good = CheckDrawing({41, 10, 3, 49, 30, 22, 17});
    EXPECT_TRUE(good.Valid());
    EXPECT_EQ(DrawingTextOf(good.cells), DrawingText({3, 10, 22, 30, 41, 49}, 17));

    EXPECT_EQ(CheckDrawing({1, 2, 3, 4, 5, 6, 6}).faults,
              std::vector<std::string>{"the bonus 6 is also one of the six numbers"});
    EXPECT_EQ(CheckDrawing({1, 1, 3, 4, 5, 50, 7}).faults,
              (std::vector<std::string>{"1 is given twice", "50 is not a number from 1 to 49"}));
}

TEST_F(HistoryImport, EachRealHistoryImportsWithoutFault) {
    if (!std::filesystem::exists(kRealData)) {
        GTEST_SKIP() << "no real histories in " << kRealData;
    }
    for (const char* name : kRealFiles) {
        SCOPED_TRACE(name);
        const std::vector<RealRow> rows = RealRows(kRealData / name);
        ASSERT_FALSE(rows.empty());
        const std::string dataName = std::string("C:") + name + ".DAT";
        const ImportResult result = ImportHistory(files, (kRealData / name).string(), dataName, {});
        EXPECT_EQ(result.history.faults, std::vector<std::string>{});
        EXPECT_EQ(result.outcome, ImportOutcome::Appended);
        EXPECT_EQ(result.added, rows.size());
        EXPECT_EQ(result.first, rows.front().date);
        EXPECT_EQ(result.last, rows.back().date);
        EXPECT_EQ(CountDrawings(files, dataName), rows.size());
        const std::string bytes = dir.ReadFile(std::string(name) + ".DAT");
        EXPECT_EQ(bytes.size(), 102 * rows.size() + 1);
        // The newest drawing is the last line, with its marks at its numbers.
        const Drawing& newest = rows.back().drawing;
        EXPECT_EQ(bytes.substr(bytes.size() - 103),
                  DrawingLineBytes(newest.regular, newest.bonus) + "\x1a");
    }
}

TEST_F(HistoryImport, ExportThenImportGivesTheSameDataFile) {
    const std::vector<Drawing> drawings = {kA, kB, kC, kA};
    dir.WriteFile("D.DAT", DataFileBytes(drawings));
    const ExportResult exported = ExportDrawingsToFile(files, "C:D.DAT", "C:OUT.CSV");
    EXPECT_EQ(exported.drawings, 4u);
    EXPECT_EQ(exported.leftOut, 0u);
    EXPECT_EQ(dir.ReadFile("OUT.CSV"),
              "drawing,n1,n2,n3,n4,n5,n6,bonus\n1,3,10,22,30,41,49,17\n2,1,2,3,4,5,6,49\n"
              "3,7,14,21,28,35,42,1\n4,3,10,22,30,41,49,17\n");
    const ImportResult result = ImportHistory(files, "C:OUT.CSV", "C:NEW.DAT", {});
    EXPECT_EQ(result.outcome, ImportOutcome::Appended);
    EXPECT_EQ(result.first, "drawing 1");
    EXPECT_EQ(dir.ReadFile("NEW.DAT"), dir.ReadFile("D.DAT"));

    if (std::filesystem::exists(kRealData)) {
        ImportHistory(files, (kRealData / "spain_bonoloto.csv").string(), "C:REAL.DAT", {});
        ExportDrawingsToFile(files, "C:REAL.DAT", "C:REAL.CSV");
        ImportHistory(files, "C:REAL.CSV", "C:AGAIN.DAT", {});
        EXPECT_EQ(dir.ReadFile("AGAIN.DAT"), dir.ReadFile("REAL.DAT"));
    }
}

TEST_F(HistoryImport, AFailedExportLeavesTheOldFileAndNoTemporaryOne) {
    dir.WriteFile("D.DAT", DataFileBytes({kA, kB}));
    for (FileCall call : {FileCall::Write, FileCall::Sync}) {
        SCOPED_TRACE(static_cast<int>(call));
        dir.WriteFile("OUT.CSV", "old");
        files.Fail(call, 1, ErrorNumber::DiskFull);
        try {
            ExportDrawingsToFile(files, "C:D.DAT", "C:OUT.CSV");
            ADD_FAILURE() << "the failure was not raised";
        } catch (const NamedFileError& error) {
            EXPECT_EQ(error.Number(), 61);
            EXPECT_EQ(error.FileName(), "C:OUT.CSV");
        }
        files.Repair();
        EXPECT_EQ(dir.ReadFile("OUT.CSV"), "old");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                                std::filesystem::directory_iterator()),
                  2);
    }
}

// Only whole drawings are exported, so that import takes back all that export wrote; every
// item left out is counted and the first ones named by their number in the file.
TEST_F(HistoryImport, ExportLeavesOutWhatIsNoWholeDrawingAndImportTakesItBack) {
    // A seventh X, two X and three B, an empty line (CR LF alone), and a stray LF before the
    // end-of-data byte, which reads as one more, empty, item.
    const std::string seventh = DrawingLineBytes({1, 2, 3, 4, 5, 6, 7}, 9);
    const std::string odd = " X X" + std::string(44 * 2, ' ') + " B B B\r\n";
    dir.WriteFile("D.DAT", DrawingLineBytes(kA.regular, kA.bonus) + seventh + odd + "\r\n" +
                               DrawingLineBytes(kB.regular, kB.bonus) + "\n\x1a");
    std::string out;
    const ExportResult result =
        ExportDrawings(files, "C:D.DAT", [&](std::string_view text) { out += text; });
    EXPECT_EQ(out, "drawing,n1,n2,n3,n4,n5,n6,bonus\n1,3,10,22,30,41,49,17\n5,1,2,3,4,5,6,49\n");
    EXPECT_EQ(result.drawings, 2u);
    EXPECT_EQ(result.leftOut, 4u);
    EXPECT_EQ(result.firstLeftOut, (std::vector<std::uint64_t>{2, 3, 4, 6}));

    dir.WriteFile("OUT.CSV", out);
    const ImportResult back = ImportHistory(files, "C:OUT.CSV", "C:NEW.DAT", {});
    EXPECT_EQ(back.outcome, ImportOutcome::Appended);
    EXPECT_EQ(dir.ReadFile("NEW.DAT"), DataFileBytes({kA, kB}));

    // Past the few named, the rest are only counted.
    std::string many = DrawingLineBytes(kC.regular, kC.bonus);
    for (int i = 0; i < 8; ++i) {
        many += "\r\n";
    }
    dir.WriteFile("M.DAT", many + "\x1a");
    const ExportResult counted = ExportDrawings(files, "C:M.DAT", [](std::string_view) {});
    EXPECT_EQ(counted.drawings, 1u);
    EXPECT_EQ(counted.leftOut, 8u);
    EXPECT_EQ(counted.firstLeftOut, (std::vector<std::uint64_t>{2, 3, 4, 5, 6}));
}

// The first 1,000 rows, then the whole history, as a newer download of it would be.
TEST_F(HistoryImport, ImportingANewerDownloadAddsOnlyWhatIsNew) {
    std::vector<Drawing> drawings;
    std::string csv = "date,n1,n2,n3,n4,n5,n6,bonus\n";
    std::string first1000;
    std::uint32_t seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % 49) + 1;
    };
    for (int i = 0; i < 1500; ++i) {
        Drawing d;
        std::array<bool, 50> used{};
        for (int j = 0; j < 7; ++j) {
            int n;
            do {
                n = next();
            } while (used[static_cast<std::size_t>(n)]);
            used[static_cast<std::size_t>(n)] = true;
            if (j < 6) {
                d.regular.push_back(n);
            } else {
                d.bonus = n;
            }
        }
        // Every tenth drawing repeats the one before: matching must not stop at the first hit.
        if (i % 10 == 9) {
            d = drawings.back();
        }
        drawings.push_back(d);
        CalendarDate day{2000 + i / 300, 1 + (i / 25) % 12, 1 + i % 25};
        std::string row = day.IsoText();
        for (int n : d.regular) {
            row += ',';
            row += std::to_string(n);
        }
        row += ',';
        row += std::to_string(d.bonus);
        csv += row + "\n";
        if (i == 999) {
            first1000 = csv;
        }
    }
    ASSERT_EQ(Import(first1000).added, 1000u);
    const ImportResult newer = Import(csv);
    EXPECT_EQ(newer.outcome, ImportOutcome::Appended);
    EXPECT_EQ(newer.fileDrawings, 1000u);
    EXPECT_EQ(newer.added, 500u);
    EXPECT_TRUE(Data() == DataFileBytes(drawings)) << "the same as one import of it all";

    const ImportResult again = Import(csv);
    EXPECT_EQ(again.outcome, ImportOutcome::AlreadyCurrent);
    EXPECT_TRUE(Data() == DataFileBytes(drawings));

    // A data file of other drawings is refused and left as it is, unless all is asked for.
    const std::string other = DataFileBytes({kA, kB, kC});
    dir.WriteFile("D.DAT", other);
    EXPECT_EQ(Import(csv).outcome, ImportOutcome::NotFound);
    EXPECT_EQ(Data(), other);
    ImportOptions all;
    all.appendAll = true;
    EXPECT_EQ(Import(csv, all).added, 1500u);
    EXPECT_TRUE(Data() == other.substr(0, other.size() - 1) + DataFileBytes(drawings));
}

TEST_F(HistoryImport, ADryRunTellsAndWritesNothing) {
    dir.WriteFile("D.DAT", DataFileBytes({kA}));
    ImportOptions dry;
    dry.dryRun = true;
    const ImportResult result =
        Import(Csv({"date,n1,n2,n3,n4,n5,n6,bonus", "2025-11-08,1,2,3,4,5,6,49",
                    "2025-11-05,3,10,22,30,41,49,17", "2025-11-12,7,14,21,28,35,42,1"}),
               dry);
    EXPECT_EQ(result.outcome, ImportOutcome::Appended);
    EXPECT_EQ(result.added, 2u);
    EXPECT_EQ(result.first, "2025-11-08");
    EXPECT_EQ(result.last, "2025-11-12");
    EXPECT_EQ(Data(), DataFileBytes({kA}));
    EXPECT_EQ(files.Calls(FileCall::OpenForUpdate), 0);
}

// One write for all the lines, then the one byte that makes them part of the data and the
// closing 0x1A, each made durable.
TEST_F(HistoryImport, TheDrawingsGoInWithOneWriteOfTheLines) {
    const std::string before = DataFileBytes({kA});
    dir.WriteFile("D.DAT", before);
    std::string csv = "date,n1,n2,n3,n4,n5,n6,bonus\n2025-01-01,3,10,22,30,41,49,17\n";
    std::vector<Drawing> drawings = {kA};
    for (int i = 2; i <= 300; ++i) {
        const Drawing& d = i % 2 == 0 ? kB : kC;
        drawings.push_back(d);
        csv += CalendarDate{2025, 1 + i / 28, 1 + i % 28}.IsoText() + "," +
               (i % 2 == 0 ? "1,2,3,4,5,6,49" : "7,14,21,28,35,42,1") + "\n";
    }
    EXPECT_EQ(Import(csv).added, 299u);
    EXPECT_TRUE(Data() == DataFileBytes(drawings));
    EXPECT_EQ(files.Calls(FileCall::OpenForUpdate), 1);
    EXPECT_EQ(files.Calls(FileCall::Write), 3);
    EXPECT_EQ(files.Calls(FileCall::Sync), 3);

    // A failure in the middle of the batch (the write stops halfway), at the cut or at the
    // sync: the data file keeps its exact old bytes.
    for (FileCall call : {FileCall::Write, FileCall::Truncate, FileCall::Sync}) {
        SCOPED_TRACE(static_cast<int>(call));
        dir.WriteFile("D.DAT", before);
        files.Fail(call, 1, ErrorNumber::DiskFull);
        try {
            Import(csv);
            ADD_FAILURE() << "the failure was not raised";
        } catch (const NamedFileError& error) {
            EXPECT_EQ(error.Number(), 61);
            EXPECT_EQ(error.FileName(), "C:D.DAT");
        }
        EXPECT_EQ(Data(), before);
        files.Repair();
    }
}

// Where the data file stands in the history must be clear, and it must be a data file.
TEST_F(HistoryImport, ADataFileThatCannotBePlacedIsLeftAlone) {
    const std::string header = "date,n1,n2,n3,n4,n5,n6,bonus";
    const std::string a = "3,10,22,30,41,49,17";
    const std::string b = "1,2,3,4,5,6,49";
    const std::string c = "7,14,21,28,35,42,1";
    ImportOptions all;
    all.appendAll = true;
    struct Placing {
        const char* what;
        std::string data;
        std::string csv;
        ImportOptions options;
        ImportOutcome outcome;
    };
    const Placing cases[] = {
        {"the newest drawing twice in the history",
         DataFileBytes({kA}),
         Csv({header, "2025-01-01," + a, "2025-01-02," + b, "2025-01-03," + a, "2025-01-04," + c}),
         {},
         ImportOutcome::Ambiguous},
        {"an older download",
         DataFileBytes({kA, kB, kC}),
         Csv({header, "2025-01-01," + a, "2025-01-02," + b}),
         {},
         ImportOutcome::AlreadyHeld},
        {"a CSV as the data file", Csv({header, "2025-01-01," + a}),
         Csv({header, "2025-01-02," + b}), all, ImportOutcome::NotADataFile},
    };
    for (const Placing& p : cases) {
        SCOPED_TRACE(p.what);
        dir.WriteFile("D.DAT", p.data);
        EXPECT_EQ(Import(p.csv, p.options).outcome, p.outcome);
        EXPECT_EQ(Data(), p.data);
    }
}

// A drawing entered while the import matched the history would be followed by a batch chosen
// without it: the import writes nothing and says so.
TEST_F(HistoryImport, ADataFileThatGrowsDuringTheImportIsLeftAlone) {
    dir.WriteFile("D.DAT", DataFileBytes({kA}));
    files.beforeOpenForUpdate = [this] {
        AppendDrawingLine(files, "C:D.DAT", CheckDrawing({1, 2, 3, 4, 5, 6, 49}).cells);
    };
    const ImportResult result =
        Import(Csv({"date,n1,n2,n3,n4,n5,n6,bonus", "2025-11-05,3,10,22,30,41,49,17",
                    "2025-11-08,7,14,21,28,35,42,1"}));
    EXPECT_EQ(result.outcome, ImportOutcome::Changed);
    EXPECT_EQ(Data(), DataFileBytes({kA, kB})) << "only the drawing entered meanwhile";
}

// After an import the program's own run prints report B over the newest 200 drawings.
TEST(HistoryImportRun, ReportBCoversTheNewest200ImportedDrawings) {
    const std::filesystem::path csv = kRealData / "spain_la_primitiva.csv";
    if (!std::filesystem::exists(csv)) {
        GTEST_SKIP() << "no real histories in " << kRealData;
    }
    TestMachine machine(StartUpKeys("C:DRAW.DAT") + "2" + Typed("200\r") + "9");
    ASSERT_EQ(ImportHistory(machine.files, csv.string(), "C:DRAW.DAT", {}).outcome,
              ImportOutcome::Appended);
    machine.Run();

    const std::vector<RealRow> rows = RealRows(csv);
    ASSERT_GE(rows.size(), 200u);
    std::array<int, 50> regular{};
    std::array<int, 50> bonus{};
    for (std::size_t i = rows.size() - 200; i < rows.size(); ++i) {
        for (int n : rows[i].drawing.regular) {
            ++regular[static_cast<std::size_t>(n)];
        }
        ++bonus[static_cast<std::size_t>(rows[i].drawing.bonus)];
    }
    // Report B is the part with the totals: its page starts with the form feed before them.
    const std::string& bytes = machine.printer.bytes;
    const std::size_t total = bytes.find("TOTAL DRAWINGS = ");
    ASSERT_NE(total, std::string::npos);
    const std::string reportB = bytes.substr(bytes.rfind('\f', total));
    auto zone = [](int value) {
        std::string text(1, ' ');
        text += std::to_string(value);
        text.resize(14, ' ');
        return text;
    };
    for (int n = 1; n <= 49; ++n) {
        const std::size_t i = static_cast<std::size_t>(n);
        const std::string figures =
            "\r\n" + zone(n) + zone(regular[i]) + zone(bonus[i]) + zone(regular[i] + bonus[i]);
        EXPECT_NE(reportB.find(figures), std::string::npos) << "number " << n;
    }
    EXPECT_EQ(bytes.substr(total, 22), "TOTAL DRAWINGS =  200 ");
}

}  // namespace
}  // namespace drawmark::testing
