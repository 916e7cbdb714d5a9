#include "printout/page_model.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pages/golden_stream.h"
#include "printout/text_renderer.h"

namespace drawmark::printout {
namespace {

using drawmark::testing::GoldenStream;

PageModel Model(const std::string& bytes, bool lastRunOnly = false) {
    PageModel model(lastRunOnly);
    EscpInterpreter interpreter(model);
    interpreter.Feed(bytes);
    interpreter.Finish();
    return model;
}

// A run as the program prints it: its pages, then the form feed and ESC @ of its exit.
std::string WithExit(const std::string& pages) {
    return pages + "\f\x1b@";
}

TEST(PageModel, SplitsTheFileIntoRuns) {
    const std::string ab = GoldenStream("report_ab_1_drawing");  // 2 pages
    const std::string d = GoldenStream("report_d_three_lines");  // 1 page
    struct {
        const char* name;
        std::string bytes;
        std::vector<std::size_t> runs;
    } cases[] = {
        {"one run", WithExit(ab), {2}},
        {"runs one after the other", WithExit(ab) + WithExit(d) + WithExit(ab), {2, 1, 2}},
        {"a run without its exit", ab + "\r" + WithExit(d), {2, 1}},
        {"a file without ESC @", "A\fB", {2}},
        {"an empty file", "", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Model(c.bytes).RunPages(), c.runs) << c.name;
    }
}

TEST(PageModel, KeepsOnlyTheNewestRunWhenAsked) {
    const std::string ab = GoldenStream("report_ab_1_drawing");
    const std::string d = GoldenStream("report_d_three_lines");
    const PageModel model = Model(WithExit(ab) + WithExit(d), true);
    ASSERT_EQ(model.Pages().size(), 1u);
    EXPECT_EQ(model.Pages()[0].run, 1u);
    EXPECT_EQ(PageText(model.Pages()[0]), PageText(Model(d).Pages()[0]));
    EXPECT_EQ(model.RunPages(), (std::vector<std::size_t>{2, 1}));
}

TEST(PageModel, TellsEachSkippedSequenceOnceWithItsOffset) {
    const PageModel model = Model(std::string("AB\x1b~\x1b~\x1bK\x01\x00x", 10));
    EXPECT_EQ(model.Warnings(),
              (std::vector<std::string>{"ESC ~ at byte offset 2 is not understood; skipped",
                                        "ESC K at byte offset 6 is not understood; skipped"}));
}

std::string Text(const std::string& bytes) {
    const PageModel model = Model(bytes);
    std::vector<const Page*> pages;
    for (const Page& page : model.Pages()) {
        pages.push_back(&page);
    }
    return PagesText(pages);
}

TEST(TextForm, OneLineForEachPrintedLine) {
    struct {
        const char* name;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"pitch and double width add no blanks",
         "\x0e"
         "AB\x14\x0f"
         "CD\x12"
         "E",
         "ABCDE\n"},
        {"characters in the order printed", "ABC\rX\bY", "ABCXY\n"},
        {"trailing blanks go, inner empty lines stay", "A  \r\n\r\nB \r\n\r\n\r\n", "A\n\nB\n"},
        {"pages separated by form feeds", "A\fB\f", "A\n\fB\n"},
        {"a blank page stays a page", "A\f\fB", "A\n\f\fB\n"},
        {"code page 437 as UTF-8", "\x9c\xc9\xcd\xbb", "\u00a3\u2554\u2550\u2557\n"},
        {"the automatic line end starts a line", std::string(81, 'A'),
         std::string(80, 'A') + "\nA\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text(c.bytes), c.text) << c.name;
    }
}

}  // namespace
}  // namespace drawmark::printout
