#include "support/command_checks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace drawmark::testing {

std::vector<std::string> FileNames(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

void ExpectOneLineRefusal(const BinaryOutcome& outcome, std::string_view command, int status,
                          std::string_view named) {
    EXPECT_EQ(outcome.status, status);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    EXPECT_NE(outcome.err.find(named), std::string::npos) << outcome.err;
    if (status == 2) {
        const std::string prefix = "drawmark " + std::string(command) + ": ";
        const std::string help = " (see drawmark " + std::string(command) + " --help)\n";
        EXPECT_EQ(outcome.err.rfind(prefix, 0), 0u) << outcome.err;
        EXPECT_TRUE(outcome.err.ends_with(help)) << outcome.err;
    } else {
        EXPECT_EQ(outcome.err.rfind("drawmark: ", 0), 0u) << outcome.err;
    }
}

}  // namespace drawmark::testing
