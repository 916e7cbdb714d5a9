// Several copies of the program entering drawings into one data file at once: the append
// waits for the lock, so every drawing of every copy lands, whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/binary_process.h"
#include "support/harness.h"

namespace drawmark::testing {
namespace {

// Several processes type different drawings into one data file, and the finished file is compared
// byte for byte with what they should have left. DrawingOf defines the drawings, KeysOf turns
// those of one copy into keystrokes, and AppendAtOnce runs the copies and collects the result. The
// order in which copies interleave is left open, so both sides are sorted before the comparison.
constexpr int kDrawingsEach = 300;

// Drawing i of copy p: three numbers spell i, the bonus names the copy.
Drawing DrawingOf(int copy, int i) {
    // Drawing 123 of copy 0 is 4, 13, 22, 31, 32, 33 with bonus 40. The digits use separate
    // ranges, so the numbers ascend without repeats; from i = 1000 on the third would reach 31 and
    // collide.
    return Drawing{{1 + i % 10, 11 + (i / 10) % 10, 21 + i / 100, 31, 32, 33}, 40 + copy};
}

std::string KeysOf(const std::string& dataFile, int copy) {
    // After the file name, each drawing is "1", seven numbers each ended by Enter, and "y"; the
    // closing "9" leaves the program.
    std::string keys = "  " + dataFile + "\r";
    for (int i = 0; i < kDrawingsEach; ++i) {
        keys += "1";
        const Drawing d = DrawingOf(copy, i);
        for (int n : d.regular) {
            keys += std::to_string(n) + "\r";
        }
        keys += std::to_string(d.bonus) + "\ry";
    }
    return keys + "9";
}

void AppendAtOnce(int copies) {
    TempDir dir;
    dir.WriteFile("DRAW.DAT", "");  // an existing file: no new-file question
    const std::string dataFile = (dir.Path() / "DRAW.DAT").string();
    std::vector<pid_t> running;
    for (int copy = 0; copy < copies; ++copy) {
        const std::string keys = "keys" + std::to_string(copy);
        dir.WriteFile(keys, KeysOf(dataFile, copy));
        running.push_back(StartBinary({"--printer", (dir.Path() / "LPT1.PRN").string()},
                                      (dir.Path() / keys).string(), "/dev/null",
                                      (dir.Path() / ("err" + std::to_string(copy))).string()));
        ASSERT_GT(running.back(), 0);
    }
    // Waiting starts only when all copies are running; a wait in the loop above would run them one
    // after another.
    for (int copy = 0; copy < copies; ++copy) {
        EXPECT_EQ(WaitForExit(running[static_cast<std::size_t>(copy)]), 0) << "copy " << copy;
        EXPECT_EQ(dir.ReadFile("err" + std::to_string(copy)), "") << "copy " << copy;
    }

    const std::string bytes = dir.ReadFile("DRAW.DAT");
    const std::size_t total = static_cast<std::size_t>(copies * kDrawingsEach);
    // Each drawing takes 102 bytes and the file ends in a single 0x1A: two copies give 600
    // drawings and 61201 bytes. An end mark left between two appends would make the file too long.
    ASSERT_EQ(bytes.size(), 102 * total + 1);
    EXPECT_EQ(bytes.back(), '\x1a');
    std::vector<std::string> lines;
    for (std::size_t at = 0; at + 102 <= bytes.size(); at += 102) {
        lines.push_back(bytes.substr(at, 102));
    }
    std::vector<std::string> expected;
    for (int copy = 0; copy < copies; ++copy) {
        for (int i = 0; i < kDrawingsEach; ++i) {
            const Drawing d = DrawingOf(copy, i);
            expected.push_back(DrawingLineBytes(d.regular, d.bonus));
        }
    }
    std::sort(lines.begin(), lines.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_TRUE(lines == expected) << "a drawing is missing, doubled or broken";
    EXPECT_FALSE(dir.Exists("LPT1.PRN")) << "nothing was printed";
}

TEST(ConcurrentAppend, TwoCopiesLoseNothing) {
    AppendAtOnce(2);
}

TEST(ConcurrentAppend, FourCopiesLoseNothing) {
    AppendAtOnce(4);
}

}  // namespace
}  // namespace drawmark::testing
