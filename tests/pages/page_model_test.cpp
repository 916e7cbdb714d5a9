/*
 * Feeds printer bytes through an EscpInterpreter into a PageModel and checks the pages that reach
 * the PageCollector, along with run counts, warnings and the text form. Model makes the whole
 * passage in its constructor, so a test only has to look at finished results. The inputs are
 * golden reports where real runs matter and short hand-made strings where a single rule does.
 */
#include "printout/page_model.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "pages/golden_stream.h"
#include "printout/text_renderer.h"

namespace drawmark::printout {
namespace {

using drawmark::testing::GoldenStream;

// Holds the collector and the model together, so the pages can be read for as long as this object
// lives. The interpreter is needed only while the bytes go in.
struct Model {
    explicit Model(const std::string& bytes, std::optional<std::size_t> onlyRun = {})
        : model(&pages, onlyRun) {
        EscpInterpreter interpreter(model);
        interpreter.Feed(bytes);
        // The interpreter finishes first because it still passes the end of the input on to the
        // model.
        interpreter.Finish();
        model.Finish();
    }
    const std::vector<Page>& Pages() const { return pages.pages; }
    const std::vector<std::size_t>& RunPages() const { return pages.runPages; }
    const std::vector<std::string>& Warnings() const { return model.Warnings(); }

    // Declared before the model, which takes its address: members are built in this order and
    // destroyed in the reverse one, so the collector outlives the model.
    PageCollector pages;
    PageModel model;
};

// A run as the program prints it: its pages, then the form feed and ESC @ of its exit.
std::string WithExit(const std::string& pages) {
    return pages + "\f\x1b@";
}

// The form feed and ESC @ of an exit add neither a page nor a run: the two pages of ab stay {2}. A
// run cut off before its exit still ends where the next report begins, and input without any ESC @
// counts as one run. Empty input has no runs at all, rather than one with zero pages.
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
        // The temporary Model lives to the end of the full expression, so the reference that
        // RunPages returns is still valid in the comparison.
        EXPECT_EQ(Model(c.bytes).RunPages(), c.runs) << c.name;
    }
}

TEST(PageModel, KeepsOnlyTheChosenRun) {
    const std::string ab = GoldenStream("report_ab_1_drawing");
    const std::string d = GoldenStream("report_d_three_lines");
    // Runs are numbered from 0, so 1 picks the report D run. Only its page is collected, but the
    // counts below still cover the whole input: 2 + 1 = 3 pages in two runs.
    const Model model(WithExit(ab) + WithExit(d), 1);
    ASSERT_EQ(model.Pages().size(), 1u);
    EXPECT_EQ(model.Pages()[0].run, 1u);
    EXPECT_EQ(PageText(model.Pages()[0]), PageText(Model(d).Pages()[0]));
    EXPECT_EQ(model.RunPages(), (std::vector<std::size_t>{2, 1}));
    EXPECT_EQ(model.model.Runs(), 2u);
    EXPECT_EQ(model.model.Pages(), 3u);
    EXPECT_EQ(model.model.PagesOfLastRun(), 1u);
}

// A page that never ends (no line spacing, or a carriage that only goes back) is held to
// what a sheet can hold, and told once.
TEST(PageModel, APageThatNeverEndsIsCapped) {
    // Each input goes one past its limit, as the loops run up to and including it. The zero byte
    // for the spacing is appended as a string of length 1, since inside a literal it would end the
    // text. The "3" stands in a literal of its own because the hex escape before it would take it
    // as another digit.
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"line spacing 0",
         "\x1b"
         "3" +
             std::string(1, '\0') +
             [] {
                 std::string lines;
                 for (std::uint32_t i = 0; i <= PageModel::kMaxLines; ++i) {
                     lines += "A\n";
                 }
                 return lines;
             }()},
        {"endless backspaces",
         [] {
             std::string strokes;
             for (std::size_t i = 0; i <= PageModel::kMaxChars; ++i) {
                 strokes += "A\b";
             }
             return strokes;
         }()},
    };
    for (const auto& c : cases) {
        const Model model(c.bytes + "\fB");
        ASSERT_EQ(model.Pages().size(), 2u) << c.name;
        EXPECT_LE(model.Pages()[0].chars.size(), PageModel::kMaxChars) << c.name;
        // The lower bound shows that the cap drops only the surplus and not the page.
        EXPECT_GE(model.Pages()[0].chars.size(), PageModel::kMaxLines) << c.name;
        EXPECT_EQ(model.Pages()[1].chars.size(), 1u) << c.name << ": the next page is whole";
        EXPECT_EQ(model.Warnings(),
                  std::vector<std::string>{
                      "page 1 holds more than a sheet can; the rest of it is dropped"})
            << c.name;
    }
}

TEST(PageModel, TellsEachSkippedSequenceOnceWithItsOffset) {
    // The explicit length keeps the zero byte at offset 9, which would otherwise end the string. A
    // and B take offsets 0 and 1, so the first ESC ~ is at 2. Its repeat at 4 adds no warning, and
    // ESC K follows at 6.
    const Model model(std::string("AB\x1b~\x1b~\x1bK\x01\x00x", 10));
    EXPECT_EQ(model.Warnings(),
              (std::vector<std::string>{"ESC ~ at byte offset 2 is not understood; skipped",
                                        "ESC K at byte offset 6 is not understood; skipped"}));
}

std::string Text(const std::string& bytes) {
    const Model model(bytes);
    // These pointers refer to pages owned by the local model, so the text has to be built before
    // this function returns.
    std::vector<const Page*> pages;
    for (const Page& page : model.Pages()) {
        pages.push_back(&page);
    }
    return PagesText(pages);
}

// Literals are split after a hex escape where the next letter, such as A or C, would be read as
// one more hex digit. A form feed at the very end starts no further page, so "A\fB\f" gives two.
// At 10 characters per inch a line takes 80 characters, and the 81st goes to the next line.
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
