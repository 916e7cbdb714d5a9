// Keys piped into the real program from a file: whichever line ends the file was written
// with, each line is one Enter, so the runs are alike to the last screen byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/binary_process.h"
#include "support/harness.h"

namespace drawmark::testing {
namespace {

// Two drawings entered into a new data file, then choice 9; a line end after every answer
// typed, as someone writes such a file.
std::string Keys(const std::string& dataFile, const std::string& lineEnd) {
    std::string keys = "  " + dataFile + lineEnd + "y";
    for (const auto& drawing :
         {std::vector{3, 10, 22, 30, 41, 49, 17}, std::vector{1, 2, 3, 4, 5, 6, 7}}) {
        keys += "1";
        for (int number : drawing) {
            keys += std::to_string(number) + lineEnd;
        }
        keys += "y";
    }
    return keys + "9";
}

struct PipedRun {
    int status;
    std::string screen;
    std::string dataFile;
    std::string errors;
};

// Every run in the same folder, so that the screens name the same data file.
PipedRun RunWith(const TempDir& dir, const std::string& lineEnd) {
    const std::string dataFile = (dir.Path() / "DRAW.DAT").string();
    std::filesystem::remove(dataFile);
    dir.WriteFile("keys", Keys(dataFile, lineEnd));
    const pid_t pid = StartBinary({"--printer", (dir.Path() / "LPT1.PRN").string()},
                                  (dir.Path() / "keys").string(), (dir.Path() / "out").string(),
                                  (dir.Path() / "err").string());
    const int status = WaitForExit(pid);
    return {status, dir.ReadFile("out"), dir.Exists("DRAW.DAT") ? dir.ReadFile("DRAW.DAT") : "",
            dir.ReadFile("err")};
}

TEST(PipedKeys, LineEndsOfEveryKindGiveOneEnterEach) {
    TempDir dir;
    const PipedRun cr = RunWith(dir, "\r");
    ASSERT_EQ(cr.status, 0) << cr.errors;
    EXPECT_EQ(cr.errors, "");
    EXPECT_EQ(cr.dataFile, DrawingLineBytes({3, 10, 22, 30, 41, 49}, 17) +
                               DrawingLineBytes({1, 2, 3, 4, 5, 6}, 7) + "\x1a");
    for (const std::string lineEnd : {"\n", "\r\n"}) {
        const PipedRun run = RunWith(dir, lineEnd);
        const std::string name = lineEnd.size() == 2 ? "CR LF" : "LF";
        EXPECT_EQ(run.status, 0) << name;
        EXPECT_EQ(run.errors, "") << name;
        EXPECT_EQ(run.dataFile, cr.dataFile) << name;
        EXPECT_TRUE(run.screen == cr.screen) << name << ": the screens differ";
    }
}

}  // namespace
}  // namespace drawmark::testing
