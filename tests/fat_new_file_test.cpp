// A new data file on a disk without hard links (a USB stick's FAT or exFAT, here an image
// mounted through FUSE): link(2) is refused there, and the name is made empty by exactly one
// creator instead, for the lines to be appended to under the lock. Skipped, with the reason,
// where FUSE cannot mount.
//
// The FAT driver of FUSE cannot write at a file's end after a write elsewhere, nor extend a
// file by truncation, so on it only the making of the name is shown; the exFAT driver writes
// as a kernel's FAT does, and on it the whole import and the interactive program's first
// drawing are.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "runtime/posix_file_system.h"
#include "support/binary_process.h"
#include "support/harness.h"

namespace drawmark::testing {
namespace {

bool Mounted(const std::filesystem::path& point) {
    // /proc/mounts names the mount point with its blanks as octal escapes; the temporary
    // folders of the tests have none.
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

// An exFAT image on a loop device, mounted through FUSE.
class ExFatDisk : public ::testing::Test {
  protected:
    void SetUp() override {
        if (access("/dev/fuse", R_OK | W_OK) != 0) {
            GTEST_SKIP() << "no usable /dev/fuse";
        }
        if (std::system("test -x /usr/sbin/mount.exfat-fuse && test -x /usr/sbin/mkfs.exfat && "
                        "test -x /usr/sbin/losetup") != 0) {
            GTEST_SKIP() << "mount.exfat-fuse, mkfs.exfat or losetup not installed (Debian "
                            "exfat-fuse, exfatprogs, mount)";
        }
        const std::filesystem::path image = dir.Path() / "exfat.img";
        std::filesystem::create_directory(point_);
        const std::string make = "truncate -s 8M '" + image.string() +
                                 "' && /usr/sbin/mkfs.exfat '" + image.string() +
                                 "' >/dev/null 2>&1";
        ASSERT_EQ(std::system(make.c_str()), 0) << make;
        const std::string loop = dir.Path().string() + "/loop";
        const std::string attach =
            "/usr/sbin/losetup -f --show '" + image.string() + "' >'" + loop + "' 2>/dev/null";
        if (std::system(attach.c_str()) != 0) {
            GTEST_SKIP() << "no loop device may be attached here: " << attach;
        }
        std::ifstream(loop) >> device_;
        const std::string mount = "/usr/sbin/mount.exfat-fuse '" + device_ + "' '" +
                                  point_.string() + "' >/dev/null 2>&1";
        if (std::system(mount.c_str()) != 0 || !Mounted(point_)) {
            Detach();
            GTEST_SKIP() << "FUSE may not mount here: " << mount;
        }
        mounted_ = true;
    }
    void TearDown() override {
        if (mounted_) {
            const std::string unmount = "umount '" + point_.string() + "'";
            EXPECT_EQ(std::system(unmount.c_str()), 0);
        }
        Detach();
    }
    void Detach() {
        if (!device_.empty()) {
            const std::string detach = "/usr/sbin/losetup -d '" + device_ + "'";
            EXPECT_EQ(std::system(detach.c_str()), 0);
            device_.clear();
        }
    }

    TempDir dir;
    std::filesystem::path point_ = dir.Path() / "stick";
    std::string device_;
    bool mounted_ = false;
};

TEST_F(ExFatDisk, ImportAndTheFirstDrawingMakeANewDataFile) {
    ASSERT_NE(link((point_ / ".").c_str(), (point_ / "x").c_str()), 0);
    { std::ofstream probe(point_ / "probe"); }
    ASSERT_NE(link((point_ / "probe").c_str(), (point_ / "probe2").c_str()), 0)
        << "this disk takes hard links: the test shows nothing";
    std::filesystem::remove(point_ / "probe");

    dir.WriteFile("h.csv",
                  "date,n1,n2,n3,n4,n5,n6,bonus\n2025-11-01,3,10,22,30,41,49,17\n"
                  "2025-11-05,1,2,3,4,5,6,7\n");
    const std::string imported = (point_ / "IMPORTED").string();
    const BinaryOutcome import = RunBinaryIn(dir, "import h.csv " + ShellQuoted(imported));
    EXPECT_EQ(import.status, 0) << import.err;
    EXPECT_EQ(import.err, "");
    const std::string twoDrawings = DrawingLineBytes({3, 10, 22, 30, 41, 49}, 17) +
                                    DrawingLineBytes({1, 2, 3, 4, 5, 6}, 7) + "\x1a";
    ASSERT_TRUE(std::filesystem::exists(imported));
    EXPECT_EQ(dir.ReadFile("stick/IMPORTED"), twoDrawings);

    // The interactive program, keys piped: the name, "a new file", two drawings, then 9.
    const std::string entered = (point_ / "ENTERED").string();
    dir.WriteFile("keys",
                  "  " + entered + "\ry13\r10\r22\r30\r41\r49\r17\ry" + "11\r2\r3\r4\r5\r6\r7\ry9");
    const pid_t pid = StartBinary({"--printer", (dir.Path() / "LPT1.PRN").string()},
                                  (dir.Path() / "keys").string(), (dir.Path() / "out").string(),
                                  (dir.Path() / "err").string());
    EXPECT_EQ(WaitForExit(pid), 0) << dir.ReadFile("err");
    ASSERT_TRUE(std::filesystem::exists(entered));
    EXPECT_EQ(dir.ReadFile("stick/ENTERED"), twoDrawings);
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(point_)) {
        ++entries;
    }
    EXPECT_EQ(entries, 2u) << "the data files alone, no temporary file";
}

}  // namespace
}  // namespace drawmark::testing
