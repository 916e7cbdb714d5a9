// The first drawing of a new file: a failed append takes away the file it created, so the
// next run asks again whether the file is new.
#include <gtest/gtest.h>

#include <filesystem>

#include "drawings/drawing_file.h"
#include "support/harness.h"

namespace drawmark::testing {
namespace {

PatternCells Cells() {
    PatternCells cells;
    cells.fill(kEmptyCell);
    for (int k : {3, 10, 22, 30, 41, 49}) {
        cells[static_cast<std::size_t>(k - 1)] = kRegularCell;
    }
    cells[16] = kBonusCell;
    return cells;
}

int ErrorOfAppend(FileSystem& files, std::string_view name) {
    try {
        AppendDrawingLine(files, name, Cells());
    } catch (const RunTimeError& error) {
        return error.Number();
    }
    return 0;
}

TEST(NewFileAppend, AFailedFirstAppendLeavesNoFile) {
    const struct {
        FileCall call;
        ErrorNumber error;
    } cases[] = {
        {FileCall::Write, ErrorNumber::DiskFull},
        {FileCall::Truncate, ErrorNumber::DiskFull},
        {FileCall::Sync, ErrorNumber::DeviceIoError},
    };
    for (const auto& c : cases) {
        TempDir dir;
        FaultInjectingFileSystem files(dir.Path().string());
        files.Fail(c.call, 1, c.error, -1);
        EXPECT_EQ(ErrorOfAppend(files, "C:NEW.DAT"), static_cast<int>(c.error));
        EXPECT_FALSE(dir.Exists("NEW.DAT")) << static_cast<int>(c.call);
        files.Repair();
        EXPECT_EQ(ErrorOfAppend(files, "C:NEW.DAT"), 0);
        EXPECT_EQ(dir.ReadFile("NEW.DAT"), DataFileBytes({{{3, 10, 22, 30, 41, 49}, 17}}));
    }
}

TEST(NewFileAppend, AnEmptyFileThatWasThereStays) {
    TempDir dir;
    dir.WriteFile("EMPTY.DAT", "");
    FaultInjectingFileSystem files(dir.Path().string());
    files.Fail(FileCall::Write, 1, ErrorNumber::DiskFull, -1);
    EXPECT_EQ(ErrorOfAppend(files, "C:EMPTY.DAT"), 61);
    ASSERT_TRUE(dir.Exists("EMPTY.DAT"));
    EXPECT_EQ(dir.ReadFile("EMPTY.DAT"), "");
}

// A program that opened the file while its maker still held the lock finds it removed once
// it gets the lock: it writes to a file under the name, not to the removed one.
TEST(NewFileAppend, AFileRemovedWhileWaitingIsMadeAgain) {
    TempDir dir;
    PosixFileSystem files(dir.Path().string());
    dir.WriteFile("D.DAT", "");
    std::unique_ptr<UpdateFile> file = files.OpenForUpdate("C:D.DAT");
    EXPECT_FALSE(file->Created());
    std::filesystem::remove(dir.Path() / "D.DAT");
    file->Lock();
    EXPECT_TRUE(file->Created());
    file->WriteAt(0, "x");
    file->Close();
    EXPECT_EQ(dir.ReadFile("D.DAT"), "x");
}

}  // namespace
}  // namespace drawmark::testing
