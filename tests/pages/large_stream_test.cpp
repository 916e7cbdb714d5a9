// A printer file far larger than its pages: every form holds one page at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "pages/golden_stream.h"
#include "pages/tool_runner.h"

namespace drawmark::testing {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// This test needs an #if of its own, since a compiler without __has_feature could not parse the
// call inside one combined condition.
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// 268,435,456 bytes. Limited leaves it out in a sanitized build, because AddressSanitizer reserves
// far more address space than this for its shadow memory.
constexpr rlim_t kAddressSpace = 256u << 20;

// 8 MB by default; DRAWMARK_PAGES_LARGE_MB asks for more (CI: 100).
std::size_t LargeSize() {
    const char* megabytes = std::getenv("DRAWMARK_PAGES_LARGE_MB");
    // std::atol gives 0 for text that is not a number, so an unset, malformed, zero or negative
    // value falls back to 8, which the shift turns into 8,388,608 bytes.
    const long asked = megabytes != nullptr ? std::atol(megabytes) : 0;
    return static_cast<std::size_t>(asked > 0 ? asked : 8) << 20;
}

// Made once for all the tests here: many runs of real reports, one after the other.
class LargeStream : public ::testing::Test {
  protected:
    // Writes big.prn and takes from a single copy of its content the figures that the tests
    // multiply by runs_. The stream closes when this returns, so the file is complete before a
    // test reads it.
    static void SetUpTestSuite() {
        dir_ = new ScratchDir;
        std::string run;
        for (const char* name :
             {"report_ab_9_drawings", "report_c_one_drawing", "report_d_page_two"}) {
            run += GoldenStream(name);
        }
        // Ends the last report as the program does on exit, so that the next copy starts a new
        // run.
        run += "\f\x1b@";
        std::ofstream out(dir_->Path() / "big.prn", std::ios::binary);
        // Only whole copies are written, so the file may pass the asked size. With a copy of
        // 3,000,000 bytes and the default size, the loop writes at 0, 3,000,000 and 6,000,000 and
        // leaves runs_ at 3.
        for (std::size_t size = 0; size < LargeSize(); size += run.size()) {
            out << run;
            ++runs_;
        }
        runText_ = RunPages({"-"}, dir_->Path(), run).out;
        const std::string list = RunPages({"--runs", "-"}, dir_->Path(), run).out;
        // The list has one line for each run, so its newlines count the runs in one copy.
        runsInOne_ = std::count(list.begin(), list.end(), '\n');
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }

    // Runs the tool on big.prn, which is added as the last argument, under the address space
    // limit, and prints the peak memory for the log. A caller that expects long output passes a
    // file in out, as EveryForm does, and reads the result from there.
    static ToolResult Limited(const std::vector<std::string>& arguments,
                              const std::filesystem::path& out = {}) {
        ToolLimits limits;
        if (!kSanitized) {
            limits.addressSpace = kAddressSpace;
        }
        std::vector<std::string> all = arguments;
        all.push_back("big.prn");
        const ToolResult result = RunPages(all, dir_->Path(), "", out, limits);
        std::cout << "[ peak ] drawmark-pages";
        for (const std::string& argument : arguments) {
            std::cout << ' ' << argument;
        }
        std::cout << " on " << (LargeSize() >> 20) << " MB: " << result.peakKilobytes << " KB\n";
        return result;
    }

    static ScratchDir* dir_;
    static std::size_t runs_;
    static long runsInOne_;       // one golden of each report is a run of its own
    static std::string runText_;  // the text of one run
};

ScratchDir* LargeStream::dir_ = nullptr;
std::size_t LargeStream::runs_ = 0;
long LargeStream::runsInOne_ = 0;
std::string LargeStream::runText_;

TEST_F(LargeStream, RunsAndTheLastRun) {
    const ToolResult runs = Limited({"--runs"});
    ASSERT_EQ(runs.status, 0) << runs.err;
    EXPECT_EQ(std::count(runs.out.begin(), runs.out.end(), '\n'), runs_ * runsInOne_);
    const ToolResult last = Limited({"--last-run", "--text"});
    ASSERT_EQ(last.status, 0) << last.err;
    EXPECT_FALSE(last.out.empty());
    // One copy's text holds the text of its last run, so the output must be found in it whole.
    // Text from two neighbouring copies would not match.
    EXPECT_NE(runText_.find(last.out), std::string::npos) << "the newest run, alone";
}

TEST_F(LargeStream, EveryForm) {
    const ToolResult text = Limited({"--text"}, dir_->Path() / "all.txt");
    ASSERT_EQ(text.status, 0) << text.err;
    // The separators lie between copies and not after the last: three copies of a 1,000-byte text
    // make 3,002 bytes.
    EXPECT_EQ(std::filesystem::file_size(dir_->Path() / "all.txt"),
              runs_ * runText_.size() + (runs_ - 1))
        << "every run's pages, a form feed between runs";
    const ToolResult pdf = Limited({"-o", "all.pdf"});
    ASSERT_EQ(pdf.status, 0) << pdf.err;
    EXPECT_GT(std::filesystem::file_size(dir_->Path() / "all.pdf"), 0u);
    const ToolResult png = Limited({"-o", "p.png", "--pages", "1"});
    ASSERT_EQ(png.status, 0) << png.err;
    // A PNG file starts with a byte that is not text, followed by these three letters.
    EXPECT_EQ(dir_->Read("p.png").substr(1, 3), "PNG");
}

// A page drawn at 1,200 dpi needs more than the limit allows.
TEST(OutOfMemory, IsOneLineAndLeavesNothing) {
    if (kSanitized) {
        GTEST_SKIP() << "a sanitizer's memory cannot be limited";
    }
    ScratchDir dir;
    dir.Write("good.prn", GoldenStream("report_d_three_lines"));
    ToolLimits limits;
    // At four bytes a pixel, a sheet of 8.5 by 11 inches is 10,200 by 13,200 pixels at this
    // resolution, about 538 million bytes, twice the limit.
    limits.addressSpace = kAddressSpace;
    const ToolResult result =
        RunPages({"--dpi", "1200", "-o", "big.png", "good.prn"}, dir.Path(), "", {}, limits);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "drawmark-pages: out of memory\n");
    EXPECT_EQ(dir.Read("good.prn"), GoldenStream("report_d_three_lines"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "big.png"));
    // The input is the one entry left in the directory, so a partial or temporary file under
    // another name would fail here too.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

}  // namespace
}  // namespace drawmark::testing
