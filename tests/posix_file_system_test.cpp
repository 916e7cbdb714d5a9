// File names of this system and the error numbers its failures are given.
#include "runtime/posix_file_system.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "runtime/os_error_table.h"
#include "support/harness.h"

namespace drawmark::testing {
namespace {

TEST(OsErrorTable, NumbersByOperation) {
    const struct {
        FileOperation operation;
        int errnoValue;
        ErrorNumber expected;
    } cases[] = {
        {FileOperation::OpenForReading, ENOENT, ErrorNumber::FileNotFound},
        {FileOperation::OpenForReading, ENOTDIR, ErrorNumber::FileNotFound},
        {FileOperation::OpenForReading, EACCES, ErrorNumber::PathFileAccessError},
        {FileOperation::OpenForReading, ENAMETOOLONG, ErrorNumber::BadFileName},
        {FileOperation::OpenForReading, ENOMEDIUM, ErrorNumber::DiskNotReady},
        {FileOperation::OpenForReading, EMFILE, ErrorNumber::FileNotFound},
        {FileOperation::OpenForUpdate, ENOENT, ErrorNumber::PathFileAccessError},
        {FileOperation::OpenForUpdate, EACCES, ErrorNumber::PathFileAccessError},
        {FileOperation::OpenForUpdate, EISDIR, ErrorNumber::PathFileAccessError},
        {FileOperation::OpenForUpdate, EROFS, ErrorNumber::PermissionDenied},
        {FileOperation::Write, ENOSPC, ErrorNumber::DiskFull},
        {FileOperation::Write, EDQUOT, ErrorNumber::DiskFull},
        {FileOperation::Write, EROFS, ErrorNumber::PermissionDenied},
        {FileOperation::Write, EIO, ErrorNumber::DeviceIoError},
        {FileOperation::Lock, EWOULDBLOCK, ErrorNumber::PermissionDenied},
        {FileOperation::Read, EIO, ErrorNumber::DeviceIoError},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorForFileFailure(c.operation, c.errnoValue), c.expected)
            << "operation " << static_cast<int>(c.operation) << ", errno " << c.errnoValue;
    }
}

int ErrorOf(auto&& operation) {
    try {
        operation();
    } catch (const RunTimeError& error) {
        return error.Number();
    }
    return 0;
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
        int updating;
    } cases[] = {
        {"C:DRAW.DAT", 0, 0},
        {"C:MISSING.DAT", 53, 0},
        {"C:nodir/X.DAT", 53, 75},
        {"C:folder", 75, 75},
        {"fifo", 75, 75},  // never waits for a writer
        {"/dev/zero", 75, 75},
        {"", 64, 64},
        {"B:", 64, 64},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorOf([&] { files.OpenForReading(c.name)->Close(); }), c.reading) << c.name;
        EXPECT_EQ(ErrorOf([&] { files.OpenForUpdate(c.name)->Close(); }), c.updating) << c.name;
    }
    EXPECT_TRUE(dir.Exists("MISSING.DAT")) << "opening for update creates the file";
}

}  // namespace
}  // namespace drawmark::testing
