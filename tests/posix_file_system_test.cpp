// File names of this system and the error numbers its failures are given.
#include "runtime/posix_file_system.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "runtime/os_error_table.h"
#include "support/harness.h"
#include "support/run_time_errors.h"

namespace drawmark::testing {
namespace {

// The rules the error numbers follow, over every errno: the few that name a condition of
// their own, and what every other failure of the operation gives.
TEST(OsErrorTable, RulesForEveryErrno) {
    using enum ErrorNumber;
    for (int e = 1; e < 256; ++e) {
        SCOPED_TRACE("errno " + std::to_string(e));
        const ErrorNumber reading = ErrorForFileFailure(FileOperation::OpenForReading, e);
        const ErrorNumber updating = ErrorForFileFailure(FileOperation::OpenForUpdate, e);
        const ErrorNumber writing = ErrorForFileFailure(FileOperation::Write, e);
        const ErrorNumber read = ErrorForFileFailure(FileOperation::Read, e);
        // Only denied access makes an open for reading a path/file access error.
        EXPECT_EQ(reading == PathFileAccessError, e == EACCES || e == EPERM);
        // An open for appending is never "file not found": a missing file is created.
        EXPECT_NE(updating, FileNotFound);
        // A write or a read never reports a name or an open's failure.
        for (ErrorNumber wrong : {FileNotFound, PathFileAccessError, BadFileName}) {
            EXPECT_NE(writing, wrong);
            EXPECT_NE(read, wrong);
        }
        // The disk is full only when writing.
        EXPECT_NE(reading, DiskFull);
        EXPECT_NE(updating, DiskFull);
        EXPECT_NE(read, DiskFull);
        // A lock held by another program is the only failure of locking that is a denial.
        EXPECT_EQ(ErrorForFileFailure(FileOperation::Lock, e) == PermissionDenied,
                  e == EAGAIN || e == EWOULDBLOCK);
    }
    EXPECT_EQ(ErrorForFileFailure(FileOperation::OpenForReading, ENOENT), FileNotFound);
    EXPECT_EQ(ErrorForFileFailure(FileOperation::OpenForReading, ENOTDIR), FileNotFound);
    EXPECT_EQ(ErrorForFileFailure(FileOperation::OpenForUpdate, ENOENT), PathFileAccessError);
    EXPECT_EQ(ErrorForFileFailure(FileOperation::OpenForUpdate, EROFS), PermissionDenied);
    EXPECT_EQ(ErrorForFileFailure(FileOperation::Write, ENOSPC), DiskFull);
    EXPECT_EQ(ErrorForFileFailure(FileOperation::Write, EROFS), PermissionDenied);
    EXPECT_EQ(ErrorForFileFailure(FileOperation::OpenForReading, ENOMEDIUM), DiskNotReady);
}

TEST(PosixFileSystem, NamesAndTheirFailures) {
    TempDir dir;
    PosixFileSystem files(dir.Path().string());
    dir.WriteFile("DRAW.DAT", "x");
    std::filesystem::create_directory(dir.Path() / "folder");
    ASSERT_EQ(mkfifo((dir.Path() / "fifo").c_str(), 0600), 0);

    EXPECT_EQ(files.MapName("C:DRAW.DAT"), (dir.Path() / "DRAW.DAT").string());
    EXPECT_EQ(files.MapName("a:sub/x"), (dir.Path() / "sub/x").string());
    EXPECT_EQ(files.MapName("/abs/x"), "/abs/x");
    EXPECT_EQ(files.MapName("LPT1:"), (dir.Path() / "LPT1:").string()) << "not a drive letter";

    const struct {
        const char* name;
        int reading;
        int updating;  // -1: no file to open
    } cases[] = {
        {"C:DRAW.DAT", 0, 0},
        {"C:MISSING.DAT", 53, -1},
        {"C:nodir/X.DAT", 53, -1},
        {"C:folder", 75, 75},
        {"fifo", 75, 75},  // never waits for a writer
        {"/dev/zero", 75, 75},
        {"", 64, 64},
        {"B:", 64, 64},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RunTimeErrorOf([&] { files.OpenForReading(c.name)->Close(); }), c.reading)
            << c.name;
        bool none = false;
        const int updating = RunTimeErrorOf([&] {
            std::unique_ptr<UpdateFile> file = files.OpenForUpdate(c.name);
            none = !file;
            if (file) {
                file->Close();
            }
        });
        EXPECT_EQ(none ? -1 : updating, c.updating) << c.name;
    }
    EXPECT_FALSE(dir.Exists("MISSING.DAT")) << "opening for update creates no file";
    EXPECT_EQ(RunTimeErrorOf([&] { files.CreateNew("C:nodir/X.DAT"); }), 75);
}

// A replacement takes the old file's place whole: through a symbolic link the file it names
// is replaced and the link stays, the old permissions stay, and a device is never replaced.
TEST(PosixFileSystem, AReplacementKeepsLinksAndPermissions) {
    TempDir dir;
    PosixFileSystem files(dir.Path().string());
    dir.WriteFile("target.csv", "old");
    ASSERT_EQ(::chmod((dir.Path() / "target.csv").c_str(), 0600), 0);
    std::filesystem::create_symlink("target.csv", dir.Path() / "link.csv");

    std::unique_ptr<ReplacementFile> out = files.CreateReplacement("C:link.csv");
    out->Write("new");
    out->Commit();
    EXPECT_TRUE(std::filesystem::is_symlink(dir.Path() / "link.csv"));
    EXPECT_EQ(dir.ReadFile("target.csv"), "new");
    struct stat info {};
    ASSERT_EQ(::stat((dir.Path() / "target.csv").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(RunTimeErrorOf([&] { files.CreateReplacement("/dev/null"); }), 75);

    // A link whose target is missing makes the target, as a plain write through it would.
    std::filesystem::create_symlink("made.csv", dir.Path() / "dangling.csv");
    out = files.CreateReplacement("C:dangling.csv");
    out->Write("made");
    out->Commit();
    EXPECT_TRUE(std::filesystem::is_symlink(dir.Path() / "dangling.csv"));
    EXPECT_EQ(dir.ReadFile("made.csv"), "made");
    // A loop of links has no file to replace.
    std::filesystem::create_symlink("loop.csv", dir.Path() / "loop.csv");
    EXPECT_EQ(RunTimeErrorOf([&] { files.CreateReplacement("C:loop.csv"); }), 75);
    EXPECT_TRUE(std::filesystem::is_symlink(dir.Path() / "loop.csv"));

    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 5u) << "no temporary file is left";
}

}  // namespace
}  // namespace drawmark::testing
