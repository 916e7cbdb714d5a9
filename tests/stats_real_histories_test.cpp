// What stats says of the six real 6/49 histories, to the byte: the statistics of every other
// game go through the same code, and must leave these as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/binary_process.h"
#include "support/harness.h"

namespace drawmark::testing {
namespace {

const std::filesystem::path kRealData = DRAWMARK_REAL_DATA;
const std::filesystem::path kExpected = std::filesystem::path(DRAWMARK_TEST_DATA) / "stats";

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(StatsRealHistories, SixOfFortyNineSaysWhatItAlwaysSaid) {
    const char* const kHistories[] = {
        "canada_lotto_649", "hongkong_mark_six",  "south_africa_lotto_6of49",
        "spain_bonoloto",   "spain_la_primitiva", "uk_national_lottery_lotto_6of49",
    };
    if (!std::filesystem::exists(kRealData / "canada_lotto_649.csv")) {
        GTEST_SKIP() << "no real histories in " << kRealData
                     << " (give the folder with cmake -DDRAWMARK_REAL_DATA=...)";
    }
    TempDir dir;
    for (const std::string name : kHistories) {
        SCOPED_TRACE(name);
        const std::string csv = ShellQuoted((kRealData / (name + ".csv")).string());
        const BinaryOutcome import = RunBinaryIn(dir, "import " + csv + " " + name + ".dat");
        ASSERT_EQ(import.status, 0) << import.err;
        const BinaryOutcome summary = RunBinaryIn(dir, "stats " + name + ".dat");
        EXPECT_EQ(summary.status, 0) << summary.err;
        EXPECT_TRUE(summary.out == FileText(kExpected / (name + ".txt")))
            << "the summary of " << name << " changed:\n"
            << summary.out;
    }
    for (const std::string table : {"numbers", "shared", "twins"}) {
        const BinaryOutcome csv =
            RunBinaryIn(dir, "stats --csv " + table + " south_africa_lotto_6of49.dat");
        EXPECT_EQ(csv.status, 0) << csv.err;
        EXPECT_EQ(csv.out, FileText(kExpected / ("south_africa_lotto_6of49." + table + ".csv")))
            << table;
    }
}

}  // namespace
}  // namespace drawmark::testing
