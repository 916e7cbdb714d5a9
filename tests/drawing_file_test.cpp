// The data file's bytes: what the append writes and how the reader splits a file into items.
#include "drawings/drawing_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "runtime/posix_file_system.h"
#include "runtime/run_time_error.h"
#include "support/count_check.h"
#include "support/harness.h"

namespace drawmark::testing {
namespace {

using namespace std::string_literals;

// The drawing 3 10 22 30 41 49, bonus 17: a blank and a cell per number, then LF CR CR LF.
const std::string kLine =
    " - - X - - - - - - X - - - - - - B - - - - X - - -"s
    " - - - - X - - - - - - - - - - X - - - - - - - X\n\r\r\n"s;
const std::string kText = kLine.substr(1, 97);

PatternCells CellsOf(std::string_view line) {
    PatternCells cells{};
    for (std::size_t k = 0; k < cells.size(); ++k) {
        cells[k] = line[2 * k + 1];
    }
    return cells;
}

const PatternCells kCells = CellsOf(kLine);
// The drawing 1 2 3 4 5 6, bonus 49.
const PatternCells kOtherCells = CellsOf(DrawingLineBytes({1, 2, 3, 4, 5, 6}, 49));
const std::string kOtherLine = DrawingLineBytes({1, 2, 3, 4, 5, 6}, 49);

class DrawingFileTest : public ::testing::Test {
  protected:
    TempDir dir;
    PosixFileSystem files{dir.Path().string()};

    // Every item up to the end, and the error number that stopped the reading (0 for none).
    // The count that builds no items must agree with them.
    std::vector<std::string> ReadAll(std::string_view bytes, int& error) {
        std::vector<std::string> items = ReadItems(bytes, error);
        ExpectCountAgrees(files, "C:F.DAT", items, error);
        return items;
    }

    std::vector<std::string> ReadItems(std::string_view bytes, int& error) {
        dir.WriteFile("F.DAT", bytes);
        DrawingReader reader(files, "C:F.DAT");
        std::vector<std::string> items;
        error = 0;
        try {
            for (int guard = 0; !reader.AtEnd() && guard < 10000; ++guard) {
                items.push_back(reader.ReadItem());
            }
        } catch (const RunTimeError& e) {
            error = e.Number();
        }
        reader.Close();
        return items;
    }
};

// The appended line, built from the numbers rather than from kLine: the cell of number k at
// offset 2k-1 after a blank each, then LF CR CR LF.
TEST_F(DrawingFileTest, TheAppendedLineHoldsEachCellAtItsOddOffset) {
    PatternCells cells;
    cells.fill(kEmptyCell);
    for (int number : {3, 10, 22, 30, 41, 49}) {
        cells[static_cast<std::size_t>(number - 1)] = kRegularCell;
    }
    cells[16] = kBonusCell;
    AppendDrawingLine(files, "C:D.DAT", cells);
    const std::string line = dir.ReadFile("D.DAT");
    ASSERT_EQ(line.size(), 103u);
    for (std::size_t k = 1; k <= 49; ++k) {
        EXPECT_EQ(line[2 * k - 2], ' ') << k;
        EXPECT_EQ(line[2 * k - 1], cells[k - 1]) << k;
    }
    EXPECT_EQ(line.substr(98), "\n\r\r\n\x1a");
}

TEST_F(DrawingFileTest, AppendWritesTheseBytes) {
    struct Case {
        const char* what;
        bool exists;
        std::string before;
        std::string after;
    };
    const std::vector<Case> cases = {
        {"a new file", false, "", kLine + "\x1a"},
        {"an empty file", true, "", kLine + "\x1a"},
        {"a file of one drawing grows by 102", true, kOtherLine + "\x1a",
         kOtherLine + kLine + "\x1a"},
        {"a file without 0x1A", true, " - X\r\n", " - X\r\n" + kLine + "\x1a"},
        {"a 0x1A exactly 128 bytes before the end", true, "\x1a"s + std::string(127, 'a'),
         kLine + "\x1a"},
        {"bytes after the 0x1A are cut off", true, kOtherLine + "\x1a" + "junk\x1a\r\n",
         kOtherLine + kLine + "\x1a"},
        {"a first byte 0x1A", true, "\x1a"s, kLine + "\x1a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir here;
        PosixFileSystem fs(here.Path().string());
        if (c.exists) {
            here.WriteFile("D.DAT", c.before);
        }
        AppendDrawingLine(fs, "C:D.DAT", kCells);
        EXPECT_EQ(here.ReadFile("D.DAT"), c.after);
    }
}

TEST_F(DrawingFileTest, EachAppendAddsOneLineAndTheReaderGivesThemBack) {
    AppendDrawingLine(files, "C:D.DAT", kCells);
    AppendDrawingLine(files, "C:D.DAT", kOtherCells);
    AppendDrawingLine(files, "C:D.DAT", kCells);
    EXPECT_EQ(dir.ReadFile("D.DAT"), kLine + kOtherLine + kLine + "\x1a");
    int error;
    const auto items = ReadAll(dir.ReadFile("D.DAT"), error);
    EXPECT_EQ(error, 0);
    EXPECT_EQ(items, (std::vector<std::string>{kText, kOtherLine.substr(1, 97), kText}));
}

TEST_F(DrawingFileTest, ReaderRules) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> items;
        int error;  // raised by the read after the items, 0 for none
    };
    const std::vector<Case> cases = {
        {"the system's lines", kLine + kOtherLine + "\x1a", {kText, kOtherLine.substr(1, 97)}, 0},
        {"an empty file", "", {}, 0},
        {"a first byte 0x1A", "\x1a" + kLine, {}, 0},
        {"lines ending in CR LF", " - X\r\n - B\r\n\x1a", {"- X", "- B"}, 0},
        {"an empty line", "a\r\n\r\nb\r\n\x1a", {"a", "", "b"}, 0},
        {"a comma", "1,2\r\n", {"1", "2"}, 0},
        {"single LFs run the lines together", "a\nb\nc\n\x1a", {"abc"}, 0},
        {"a CR after LFs is dropped", "a\n\n\rb\r\n", {"ab"}, 0},
        {"a CR after a CR ends an empty item", "a\r\rb", {"a", "", "b"}, 0},
        {"no line end at the end of data", "abc", {"abc"}, 0},
        {"a quoted item across line ends", "\"a\r\nb,c\" , d\r\n", {"a\r\nb,c", "d"}, 0},
        {"a quoted item keeps its blanks", "\"  a  \"\r\nb", {"  a  ", "b"}, 0},
        {"a quoted item followed by text", "\"x\"y\r\n", {"x", "y"}, 0},
        {"a quote never closed", "\"abc\r\n", {"abc\r\n"}, 0},
        {"trailing blanks before the 0x1A", "a\r\n   \x1a", {"a"}, 62},
        {"trailing blanks at the end of the file", "a\r\n  ", {"a"}, 62},
        {"NULs are dropped", "a\0b\r\n\"c\0d\"\r\n"s, {"ab", "cd"}, 0},
        {"leading blanks and tabs, trailing blanks", " \t a b \t  \r\n", {"a b \t"}, 0},
        {"a 0x1A inside a line ends the data",
         "ab\x1a"
         "cd\r\n",
         {"ab"},
         0},
        {"what an append cut short left after the 0x1A",
         kLine + "\x1a" + kOtherLine.substr(1, 60),
         {kText},
         0},
        {"a 0x1A inside quotes ends the data",
         "\"ab\x1a"
         "cd\"",
         {"ab"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int error;
        EXPECT_EQ(ReadAll(c.bytes, error), c.items);
        EXPECT_EQ(error, c.error);
    }
}

TEST_F(DrawingFileTest, AtEndConsumesNothingAndStaysAtTheEndMark) {
    dir.WriteFile("F.DAT",
                  "ab\x1a"
                  "cd\r\n");
    DrawingReader reader(files, "C:F.DAT");
    EXPECT_FALSE(reader.AtEnd());
    EXPECT_FALSE(reader.AtEnd());
    EXPECT_EQ(reader.ReadItem(), "ab");
    EXPECT_TRUE(reader.AtEnd());
    try {
        reader.ReadItem();
        ADD_FAILURE() << "read past the end";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.Number(), 62);
    }
    EXPECT_TRUE(reader.AtEnd());
    reader.Close();
}

TEST_F(DrawingFileTest, MissingFileCannotBeRead) {
    try {
        DrawingReader reader(files, "C:NONE.DAT");
        ADD_FAILURE() << "opened a missing file";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.Number(), 53);
    }
}

TEST_F(DrawingFileTest, AFileCutAtAnyLengthReadsWithoutFault) {
    const std::string whole = kLine + kOtherLine + "\x1a";
    for (std::size_t length = 0; length <= whole.size(); ++length) {
        SCOPED_TRACE(length);
        int error;
        const auto items = ReadAll(whole.substr(0, length), error);
        EXPECT_EQ(error, length == 1 || length == 103 ? 62 : 0) << "only a lone blank is left";
        ASSERT_LE(items.size(), 2u);
        for (const std::string& item : items) {
            EXPECT_LE(item.size(), 97u);
        }
        if (length >= 101) {
            ASSERT_GE(items.size(), 1u);
            EXPECT_EQ(items[0], kText);
        }
        if (length >= 203) {
            ASSERT_EQ(items.size(), 2u);
            EXPECT_EQ(items[1], kOtherLine.substr(1, 97));
        }
    }
}

TEST_F(DrawingFileTest, ReadsAcrossTheBufferOfTheReader) {
    // 1000 lines are more than one fill of the reader's buffer.
    std::string bytes;
    for (int i = 0; i < 1000; ++i) {
        bytes += i % 3 == 0 ? kOtherLine : kLine;
    }
    int error;
    const auto items = ReadAll(bytes + "\x1a", error);
    EXPECT_EQ(error, 0);
    ASSERT_EQ(items.size(), 1000u);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(items[i], i % 3 == 0 ? kOtherLine.substr(1, 97) : kText) << i;
    }
}

TEST_F(DrawingFileTest, AnItemWithoutLineEndsIsKeptToItsFirst64KiB) {
    // Single-LF lines run together into one item; its marks stay those of the first line.
    std::string bytes;
    for (int i = 0; i < 3000; ++i) {
        bytes += kLine.substr(0, 99);  // cells and the LF, no CR
    }
    int error;
    const auto items = ReadAll(bytes + "\x1a", error);
    EXPECT_EQ(error, 0);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].size(), 64u * 1024u - 1) << "the kept part, its trailing blank trimmed";
    EXPECT_EQ(items[0].substr(0, 97), kText);
}

TEST(DrawingMarks, MarkOfAndIsDrawn) {
    const std::string text = "X - B - x - b - -";  // numbers 1 to 9
    EXPECT_EQ(MarkOf(text, 1), 'X');
    EXPECT_EQ(MarkOf(text, 2), '-');
    EXPECT_EQ(MarkOf(text, 3), 'B');
    EXPECT_TRUE(IsDrawn(text, 1));
    EXPECT_TRUE(IsDrawn(text, 3));
    EXPECT_FALSE(IsDrawn(text, 2));
    EXPECT_FALSE(IsDrawn(text, 5)) << "lower case is not drawn";
    EXPECT_FALSE(IsDrawn(text, 7));
    EXPECT_EQ(MarkOf(text, 10), '\0') << "beyond the text";
    EXPECT_FALSE(IsDrawn(text, 49));
    EXPECT_EQ(MarkOf(kText, 0), '\0');
    EXPECT_EQ(MarkOf(kText, 50), '\0');
    for (int k = 1; k <= 49; ++k) {
        EXPECT_EQ(MarkOf(kText, k), kCells[static_cast<std::size_t>(k - 1)]) << k;
    }
}

TEST_F(DrawingFileTest, AFailedAppendLeavesTheFileAsItWas) {
    struct Case {
        FileCall call;
        ErrorNumber error;
    };
    // The old 0x1A and the bytes after it are overwritten and then cut by a good append.
    const std::string before = kOtherLine + "\x1a" + std::string(20, 'z');
    for (const std::string& start : {before, ""s, kOtherLine + std::string(150, 'y')}) {
        for (const Case& c : {Case{FileCall::Write, ErrorNumber::DiskFull},
                              Case{FileCall::Truncate, ErrorNumber::PermissionDenied},
                              Case{FileCall::Sync, ErrorNumber::DeviceIoError}}) {
            SCOPED_TRACE(::testing::Message()
                         << "fault " << static_cast<int>(c.call) << " file of " << start.size());
            dir.WriteFile("D.DAT", start);
            FaultInjectingFileSystem fs(dir.Path().string());
            fs.Fail(c.call, 1, c.error);
            try {
                AppendDrawingLine(fs, "C:D.DAT", kCells);
                ADD_FAILURE() << "the failure was not raised";
            } catch (const RunTimeError& e) {
                EXPECT_EQ(e.Number(), static_cast<int>(c.error));
            }
            EXPECT_GE(fs.Calls(c.call), 1) << "the fault was reached";
            EXPECT_EQ(dir.ReadFile("D.DAT"), start);
            // And the next append works on the restored file.
            AppendDrawingLine(fs, "C:D.DAT", kCells);
            EXPECT_EQ(dir.ReadFile("D.DAT").substr(0, kOtherLine.size()),
                      start.empty() ? kLine : kOtherLine);
        }
    }
}

TEST_F(DrawingFileTest, AFileLockedByAnotherProgramIsNotWritten) {
    const std::string before = kOtherLine + "\x1a";
    dir.WriteFile("D.DAT", before);
    const std::string path = (dir.Path() / "D.DAT").string();
    const int fd = ::open(path.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    PosixFileSystem waitingBriefly(dir.Path().string(), 50);
    try {
        AppendDrawingLine(waitingBriefly, "C:D.DAT", kCells);
        ADD_FAILURE() << "appended to a locked file";
    } catch (const RunTimeError& e) {
        EXPECT_EQ(e.Number(), 70);
    }
    EXPECT_EQ(dir.ReadFile("D.DAT"), before);
    ::close(fd);
    AppendDrawingLine(files, "C:D.DAT", kCells);
    EXPECT_EQ(dir.ReadFile("D.DAT"), kOtherLine + kLine + "\x1a");
}

// Real drawings, six numbers in the order drawn: appended one by one, read back as lines
// with six X and one B at the numbers of the row.
TEST_F(DrawingFileTest, RealDrawingsRoundTrip) {
    const std::filesystem::path data = DRAWMARK_REAL_DATA;
    std::ifstream csv(data / "south_africa_lotto_6of49.csv");
    if (!csv) {
        GTEST_SKIP() << "no real drawing data in " << data.string()
                     << " (give the folder with cmake -DDRAWMARK_REAL_DATA=...)";
    }
    std::string row;
    std::getline(csv, row);
    ASSERT_EQ(row, "date,n1,n2,n3,n4,n5,n6,bonus");
    std::vector<std::vector<int>> drawings;
    while (std::getline(csv, row)) {
        std::istringstream fields(row);
        std::string field;
        std::getline(fields, field, ',');  // the date
        std::vector<int> numbers;
        while (std::getline(fields, field, ',')) {
            numbers.push_back(std::stoi(field));
        }
        ASSERT_EQ(numbers.size(), 7u) << row;
        PatternCells cells;
        cells.fill(kEmptyCell);
        for (int i = 0; i < 6; ++i) {
            cells[static_cast<std::size_t>(numbers[i] - 1)] = kRegularCell;
        }
        cells[static_cast<std::size_t>(numbers[6] - 1)] = kBonusCell;
        AppendDrawingLine(files, "C:REAL.DAT", cells);
        drawings.push_back(numbers);
    }
    ASSERT_EQ(drawings.size(), 226u);
    EXPECT_EQ(dir.ReadFile("REAL.DAT").size(), 102u * 226u + 1u);

    DrawingReader reader(files, "C:REAL.DAT");
    std::size_t count = 0;
    while (!reader.AtEnd()) {
        const std::string text = reader.ReadItem();
        ASSERT_LT(count, drawings.size());
        const std::vector<int>& numbers = drawings[count++];
        ASSERT_EQ(text.size(), 97u);
        int marked = 0;
        for (int k = 1; k <= 49; ++k) {
            marked += IsDrawn(text, k) ? 1 : 0;
        }
        EXPECT_EQ(marked, 7);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(MarkOf(text, numbers[i]), 'X');
        }
        EXPECT_EQ(MarkOf(text, numbers[6]), 'B');
    }
    reader.Close();
    EXPECT_EQ(count, drawings.size());
}

}  // namespace
}  // namespace drawmark::testing
