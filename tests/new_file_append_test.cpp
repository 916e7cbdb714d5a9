// The first drawing of a new file: the file appears only with it, so a failed append leaves
// no file and the next run asks again whether the file is new.
#include <gtest/gtest.h>

#include <filesystem>

#include "drawings/drawing_file.h"
#include "support/harness.h"

namespace drawmark::testing {
namespace {

PatternCells Cells() {
    return CellsOf({3, 10, 22, 30, 41, 49}, 17);
}

int ErrorOfAppend(FileSystem& files, std::string_view name) {
    try {
        AppendDrawingLine(files, name, Cells());
    } catch (const RunTimeError& error) {
        return error.Number();
    }
    return 0;
}

std::size_t FilesIn(const TempDir& dir) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        ++count;
    }
    return count;
}

TEST(NewFileAppend, AFailedFirstAppendLeavesNoFile) {
    const struct {
        FileCall call;
        ErrorNumber error;
    } cases[] = {
        {FileCall::Write, ErrorNumber::DiskFull},
        {FileCall::Sync, ErrorNumber::DeviceIoError},
    };
    for (const auto& c : cases) {
        TempDir dir;
        FaultInjectingFileSystem files(dir.Path().string());
        files.Fail(c.call, 1, c.error, -1);
        EXPECT_EQ(ErrorOfAppend(files, "C:NEW.DAT"), static_cast<int>(c.error));
        EXPECT_EQ(FilesIn(dir), 0u) << "neither the file nor its temporary one";
        files.Repair();
        EXPECT_EQ(ErrorOfAppend(files, "C:NEW.DAT"), 0);
        EXPECT_EQ(dir.ReadFile("NEW.DAT"), DataFileBytes({{{3, 10, 22, 30, 41, 49}, 17}}));
        EXPECT_EQ(FilesIn(dir), 1u);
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

// Another program makes the file while this one writes its new one: its drawing stays, and
// this one's goes after it.
TEST(NewFileAppend, AFileMadeMeanwhileIsAppendedTo) {
    TempDir dir;
    FaultInjectingFileSystem files(dir.Path().string());
    const std::string theirs = DataFileBytes({{{1, 2, 3, 4, 5, 6}, 49}});
    files.beforeOpenForUpdate = [&] {
        // Not yet at the first look; just before this program starts its new file.
        files.beforeOpenForUpdate = [&] { dir.WriteFile("D.DAT", theirs); };
    };
    EXPECT_EQ(ErrorOfAppend(files, "C:D.DAT"), 0);
    EXPECT_EQ(dir.ReadFile("D.DAT"),
              DataFileBytes({{{1, 2, 3, 4, 5, 6}, 49}, {{3, 10, 22, 30, 41, 49}, 17}}));
    EXPECT_EQ(FilesIn(dir), 1u);
}

// A temporary file whose maker was killed is removed by the next append to that name; one
// whose maker still writes it (it holds its lock) is left alone.
TEST(NewFileAppend, AStaleTemporaryFileIsRemoved) {
    TempDir dir;
    PosixFileSystem files(dir.Path().string());
    dir.WriteFile("D.DAT.new-abcdef", "half a line");
    dir.WriteFile("D.DAT.new-other", "not one of them");
    std::unique_ptr<NewFile> living = files.CreateNew("C:D.DAT");
    EXPECT_EQ(ErrorOfAppend(files, "C:D.DAT"), 0);
    EXPECT_FALSE(dir.Exists("D.DAT.new-abcdef"));
    EXPECT_TRUE(dir.Exists("D.DAT.new-other"));
    EXPECT_EQ(FilesIn(dir), 3u) << "the living one stays";
    EXPECT_FALSE(living->Link()) << "the name is taken now";
    living.reset();
    EXPECT_EQ(FilesIn(dir), 2u);
}

// A program that opened the file before another replaced it finds, once it has the lock,
// the file under the name, not the one taken away.
TEST(NewFileAppend, AFileReplacedWhileWaitingIsTheOneWritten) {
    TempDir dir;
    PosixFileSystem files(dir.Path().string());
    dir.WriteFile("D.DAT", "old");
    std::unique_ptr<UpdateFile> file = files.OpenForUpdate("C:D.DAT");
    ASSERT_TRUE(file);
    dir.WriteFile("D.NEW", "new");
    std::filesystem::rename(dir.Path() / "D.NEW", dir.Path() / "D.DAT");
    file->Lock();
    file->WriteAt(3, "x");
    file->Close();
    EXPECT_EQ(dir.ReadFile("D.DAT"), "newx");
}

}  // namespace
}  // namespace drawmark::testing
