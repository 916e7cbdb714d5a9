// drawmark-pages as a user runs it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "pages/golden_stream.h"
#include "pages/tool_runner.h"

namespace drawmark::testing {
namespace {

std::string Fixture(const std::string& name) {
    std::ifstream in(std::filesystem::path(DRAWMARK_TEST_DATA) / "pages" / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A run as the program leaves it in the printer file: its pages, then its exit.
std::string WithExit(const std::string& pages) {
    return pages + "\f\x1b@";
}

std::vector<std::string> Files(const ScratchDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(CommandLine, TextFormOfAGoldenIsItsCheckedText) {
    ScratchDir dir;
    const std::string stream = GoldenStream("report_ab_1_drawing");
    const std::string expected = Fixture("report_ab_1_drawing.txt");
    dir.Write("LPT1.PRN", WithExit(stream));
    const ToolResult named = RunPages({"--text"}, dir.Path());  // LPT1.PRN by default
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(named.out, expected);
    const ToolResult piped = RunPages({"-"}, dir.Path(), stream);
    EXPECT_EQ(piped.out, expected);
    EXPECT_EQ(piped.err, "");
}

TEST(CommandLine, RunsAndTheLastRun) {
    ScratchDir dir;
    const std::string ab = GoldenStream("report_ab_1_drawing");
    const std::string d = GoldenStream("report_d_three_lines");
    dir.Write("LPT1.PRN", WithExit(ab) + WithExit(d) + WithExit(d));
    const ToolResult runs = RunPages({"--runs"}, dir.Path());
    EXPECT_EQ(runs.out, "run 1: 2 pages\nrun 2: 1 page\nrun 3: 1 page\n");
    const ToolResult last = RunPages({"--last-run", "--text"}, dir.Path());
    const ToolResult alone = RunPages({"-"}, dir.Path(), d);
    EXPECT_EQ(last.out, alone.out);
    EXPECT_EQ(RunPages({"-o", "last.pdf", "--last-run"}, dir.Path()).status, 0);
    const ToolResult read = RunTool(PDFTOTEXT, {"last.pdf", "-"}, dir.Path());
    EXPECT_EQ(std::count(read.out.begin(), read.out.end(), '\f'), 1) << "one page";
    EXPECT_NE(read.out.find("D: COMBINATIONS OF 3 OR MORE NUMBERS"), std::string::npos)
        << "the PDF's text is searchable";
}

TEST(CommandLine, ChosenPagesAsPngFiles) {
    ScratchDir dir;
    dir.Write("LPT1.PRN", WithExit(GoldenStream("report_ab_1_drawing")) +
                              WithExit(GoldenStream("report_c_one_drawing")));
    ASSERT_EQ(RunPages({"--pages", "2-3", "--dpi", "30", "-o", "page-%03d.png"}, dir.Path()).status,
              0);
    ASSERT_EQ(RunPages({"--pages=4", "--dpi=30", "-o", "one.png"}, dir.Path()).status, 0);
    ASSERT_EQ(
        RunPages({"--pages", "1-", "--last-run", "--dpi", "30", "-o", "c.png"}, dir.Path()).status,
        0);
    EXPECT_EQ(Files(dir), (std::vector<std::string>{"LPT1.PRN", "c-1.png", "c-2.png", "one.png",
                                                    "page-002.png", "page-003.png"}))
        << "a file takes its page's number";
    EXPECT_EQ(dir.Read("page-002.png").substr(1, 3), "PNG");
}

TEST(CommandLine, BadInputGivesOneLineAndNoOutput) {
    ScratchDir dir;
    dir.Write("good.prn", GoldenStream("report_d_three_lines"));
    dir.Write("kept.pdf", "old");
    std::filesystem::create_directory(dir.Path() / "folder");
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        int status;
    } cases[] = {
        {"a missing file", {"-o", "kept.pdf", "missing.prn"}, 1},
        {"a directory", {"-o", "kept.pdf", "folder"}, 1},
        {"an output in a missing directory", {"-o", "none/out.pdf", "good.prn"}, 1},
        {"an output that is a directory", {"-o", "folder", "--format", "pdf", "good.prn"}, 1},
        {"an unknown option", {"--colour", "good.prn"}, 2},
        {"an unknown paper", {"--paper", "a3", "-o", "kept.pdf", "good.prn"}, 2},
        {"a bad page list", {"--pages", "3-1", "-o", "kept.pdf", "good.prn"}, 2},
        {"a bad dpi", {"--dpi", "0", "-o", "x.png", "good.prn"}, 2},
        {"an output of no known kind", {"-o", "out.doc", "good.prn"}, 2},
        {"PDF to the terminal", {"--format", "pdf", "good.prn"}, 2},
        {"no page chosen", {"--pages", "5", "-o", "kept.pdf", "good.prn"}, 1},
        {"two inputs", {"good.prn", "good.prn"}, 2},
    };
    for (const auto& c : cases) {
        const ToolResult result = RunPages(c.arguments, dir.Path());
        EXPECT_EQ(result.status, c.status) << c.name;
        EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1)
            << c.name << ": " << result.err;
        EXPECT_EQ(result.err.rfind("drawmark-pages: ", 0), 0u) << c.name;
        EXPECT_EQ(Files(dir), (std::vector<std::string>{"folder", "good.prn", "kept.pdf"}))
            << c.name;
        EXPECT_EQ(dir.Read("kept.pdf"), "old") << c.name;
    }
}

TEST(CommandLine, UnknownSequencesAreToldOnceEach) {
    ScratchDir dir;
    const ToolResult result =
        RunPages({"-"}, dir.Path(), std::string("AB\x1b~\x1b~C\x1bK\x01\x00xD", 14));
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "ABCD\n");
    EXPECT_EQ(result.err,
              "drawmark-pages: warning: ESC ~ at byte offset 2 is not understood; skipped\n"
              "drawmark-pages: warning: ESC K at byte offset 7 is not understood; skipped\n");
}

TEST(CommandLine, HelpAndVersion) {
    ScratchDir dir;
    const ToolResult help = RunPages({"--help"}, dir.Path());
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--last-run"), std::string::npos);
    const ToolResult version = RunPages({"--version"}, dir.Path());
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("drawmark-pages ", 0), 0u);
}

}  // namespace
}  // namespace drawmark::testing
