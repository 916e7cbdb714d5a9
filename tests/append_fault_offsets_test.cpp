// An append stopped after any number of its bytes, by a failing write (which is undone) or
// by the end of the program (which undoes nothing): the file reads as exactly the old
// drawings or the old and all the new ones, and the next append leaves the exact bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawings/drawing_file.h"
#include "support/harness.h"

namespace drawmark::testing {
namespace {

PatternCells CellsOf(const Drawing& drawing) {
    PatternCells cells;
    cells.fill(kEmptyCell);
    for (int n : drawing.regular) {
        cells[static_cast<std::size_t>(n - 1)] = kRegularCell;
    }
    cells[static_cast<std::size_t>(drawing.bonus - 1)] = kBonusCell;
    return cells;
}

std::vector<PatternCells> CellsOf(const std::vector<Drawing>& drawings) {
    std::vector<PatternCells> cells;
    for (const Drawing& d : drawings) {
        cells.push_back(CellsOf(d));
    }
    return cells;
}

// What a reader sees: everything before the first 0x1A.
std::string DataOf(const std::string& bytes) {
    return bytes.substr(0, bytes.find('\x1a'));
}

std::string LinesOf(const std::vector<Drawing>& drawings) {
    const std::string bytes = DataFileBytes(drawings);
    return bytes.substr(0, bytes.size() - 1);
}

struct Start {
    const char* what;
    bool exists;
    std::string bytes;
    std::string kept;  // what stays before the new lines
};

std::vector<Start> Starts() {
    const std::vector<Drawing> old = SteppedDrawings(2);
    const std::string lines = LinesOf(old);
    // What a killed append of two other drawings left after the old 0x1A: more than the 128
    // bytes in which the end is looked for.
    const std::string leftOver = LinesOf({{{7, 8, 9, 10, 11, 12}, 13}, {{1, 2, 3, 4, 5, 6}, 7}});
    return {
        {"a new file", false, "", ""},
        {"an empty file", true, "", ""},
        {"a file of two drawings", true, lines + "\x1a", lines},
        {"bytes after the 0x1A", true, lines + "\x1a" + std::string(20, 'z') + "\x1a\r\n", lines},
        {"no 0x1A", true, lines, lines},
        {"a cut-short append after the 0x1A", true, lines + "\x1a" + leftOver.substr(1, 150),
         lines},
        // The append puts the line end the last line lacks before its own lines.
        {"a last line without its end", true, lines + " X - B", lines + " X - B\n\r\r\n"},
        {"a cut-short append of a line end and lines after the 0x1A", true,
         lines + " X - B\x1a\r\r\n" + leftOver.substr(0, 150), lines + " X - B\n\r\r\n"},
    };
}

// The batch appended: one line, and two (more bytes than the end is looked for in).
const std::vector<std::vector<Drawing>> kBatches = {
    {{{3, 10, 22, 30, 41, 49}, 17}},
    {{{3, 10, 22, 30, 41, 49}, 17}, {{5, 15, 25, 35, 45, 46}, 1}},
};
const Drawing kNext{{2, 4, 6, 8, 10, 12}, 14};

TEST(AppendFaultOffsets, AFailedWriteAtEveryByteLeavesTheOldBytes) {
    for (const Start& start : Starts()) {
        for (const std::vector<Drawing>& batch : kBatches) {
            SCOPED_TRACE(::testing::Message() << start.what << ", " << batch.size() << " line(s)");
            const std::string whole = start.kept + DataFileBytes(batch);
            bool done = false;
            for (std::uint64_t bytes = 0; !done; ++bytes) {
                ASSERT_LT(bytes, whole.size() + 10u) << "the append never ended";
                TempDir dir;
                if (start.exists) {
                    dir.WriteFile("D.DAT", start.bytes);
                }
                FaultInjectingFileSystem files(dir.Path().string());
                files.FailAfterBytes(bytes, ErrorNumber::DiskFull);
                try {
                    AppendDrawingLines(files, "C:D.DAT", CellsOf(batch));
                    done = true;
                } catch (const RunTimeError& error) {
                    EXPECT_EQ(error.Number(), 61) << bytes;
                }
                files.Repair();
                if (done) {
                    ASSERT_EQ(dir.ReadFile("D.DAT"), whole) << bytes;
                    continue;
                }
                if (!start.exists) {
                    ASSERT_FALSE(dir.Exists("D.DAT")) << bytes;
                } else if (start.bytes.size() - start.kept.size() > 128) {
                    // What the cut-short append left is not kept, and need not be.
                    ASSERT_EQ(DataOf(dir.ReadFile("D.DAT")), DataOf(start.bytes)) << bytes;
                } else {
                    ASSERT_EQ(dir.ReadFile("D.DAT"), start.bytes) << bytes;
                }
                AppendDrawingLines(files, "C:D.DAT", CellsOf(batch));
                ASSERT_EQ(dir.ReadFile("D.DAT"), whole) << bytes;
            }
        }
    }
}

TEST(AppendFaultOffsets, AnAppendEndedAtEveryByteReadsAsOldOrWhole) {
    for (const Start& start : Starts()) {
        for (const std::vector<Drawing>& batch : kBatches) {
            SCOPED_TRACE(::testing::Message() << start.what << ", " << batch.size() << " line(s)");
            const std::string whole = start.kept + DataFileBytes(batch);
            int sawOld = 0;
            int sawNew = 0;
            bool done = false;
            for (std::uint64_t bytes = 0; !done; ++bytes) {
                ASSERT_LT(bytes, whole.size() + 10u) << "the append never ended";
                TempDir dir;
                if (start.exists) {
                    dir.WriteFile("D.DAT", start.bytes);
                }
                FaultInjectingFileSystem files(dir.Path().string());
                files.FailAfterBytes(bytes, ErrorNumber::DiskFull, true);
                try {
                    AppendDrawingLines(files, "C:D.DAT", CellsOf(batch));
                    done = true;
                } catch (const ProgramKilled&) {
                }
                files.Repair();
                const std::string left = dir.Exists("D.DAT") ? dir.ReadFile("D.DAT") : "";
                if (DataOf(left) == DataOf(start.bytes)) {
                    ++sawOld;
                    ASSERT_FALSE(done) << "the whole append reads as the old file";
                    AppendDrawingLines(files, "C:D.DAT", CellsOf(batch));
                    ASSERT_EQ(dir.ReadFile("D.DAT"), whole) << bytes;
                } else {
                    ++sawNew;
                    ASSERT_EQ(DataOf(left), DataOf(whole)) << bytes << ": neither old nor whole";
                    AppendDrawingLine(files, "C:D.DAT", CellsOf(kNext));
                    ASSERT_EQ(dir.ReadFile("D.DAT"), DataOf(whole) + DataFileBytes({kNext}))
                        << bytes;
                }
            }
            EXPECT_GT(sawOld, 0);
            if (start.exists) {
                EXPECT_GT(sawNew, 1) << "a state between the blank and the closing 0x1A";
            }
        }
    }
}

}  // namespace
}  // namespace drawmark::testing
