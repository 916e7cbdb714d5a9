// A new data file on a disk without hard links (a FAT image mounted through FUSE): link(2)
// is refused there, and the name is made empty by exactly one creator instead, for the lines
// to be appended to under the lock. Skipped, with the reason, where FUSE cannot mount.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "runtime/posix_file_system.h"
#include "support/harness.h"

namespace drawmark::testing {
namespace {

bool Mounted(const std::filesystem::path& point) {
    std::ifstream mounts("/proc/mounts");
    std::string wanted = " ";
    wanted += point.string();
    wanted += " fuse";
    for (std::string line; std::getline(mounts, line);) {
        if (line.find(wanted) != std::string::npos) {
            return true;
        }
    }
    return false;
}

class FatDisk : public ::testing::Test {
  protected:
    void SetUp() override {
        if (access("/dev/fuse", R_OK | W_OK) != 0) {
            GTEST_SKIP() << "no usable /dev/fuse";
        }
        if (std::system("command -v fusefat >/dev/null && command -v mkfs.fat >/dev/null || "
                        "test -x /usr/sbin/mkfs.fat") != 0) {
            GTEST_SKIP() << "fusefat or mkfs.fat not installed (Debian fusefat, dosfstools)";
        }
        const std::filesystem::path image = dir.Path() / "fat.img";
        std::filesystem::create_directory(point_);
        const std::string make = "truncate -s 4M '" + image.string() +
                                 "' && PATH=$PATH:/usr/sbin mkfs.fat '" + image.string() +
                                 "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(make.c_str()), 0) << make;
        const std::string mount =
            "fusefat -o rw+ '" + image.string() + "' '" + point_.string() + "' >/dev/null 2>&1";
        if (std::system(mount.c_str()) != 0 || !Mounted(point_)) {
            GTEST_SKIP() << "FUSE may not mount here: " << mount;
        }
        mounted_ = true;
    }
    void TearDown() override {
        if (mounted_) {
            const std::string unmount = "fusermount -u '" + point_.string() + "'";
            EXPECT_EQ(std::system(unmount.c_str()), 0);
        }
    }

    TempDir dir;
    std::filesystem::path point_ = dir.Path() / "stick";
    bool mounted_ = false;
};

TEST_F(FatDisk, OneOfTwoCreatorsMakesTheNameEmptyAndNeitherLeavesATemporaryFile) {
    PosixFileSystem files(point_.string());
    std::unique_ptr<NewFile> first = files.CreateNew("C:D.DAT");
    std::unique_ptr<NewFile> second = files.CreateNew("C:D.DAT");
    first->Write("line of the first\r\n");
    second->Write("line of the second\r\n");
    EXPECT_FALSE(first->Link()) << "no hard link: the lines go in by an append";
    ASSERT_TRUE(std::filesystem::exists(point_ / "D.DAT"));
    EXPECT_EQ(std::filesystem::file_size(point_ / "D.DAT"), 0u) << "never part of a line";
    EXPECT_FALSE(second->Link()) << "the name is there: it appends to that one";
    first.reset();
    second.reset();
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(point_)) {
        ++entries;
    }
    EXPECT_EQ(entries, 1u) << "the data file alone";
    EXPECT_TRUE(files.OpenForUpdate("C:D.DAT")) << "an existing file for the append";
}

}  // namespace
}  // namespace drawmark::testing
