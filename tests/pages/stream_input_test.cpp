#include "printout/stream_input.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "fakes/temp_dir.h"
#include "pages/golden_stream.h"
#include "printout/page_model.h"
#include "printout/text_renderer.h"

namespace drawmark::printout {
namespace {

using drawmark::testing::GoldenStream;
using drawmark::testing::TempDir;

// The text of each page that feed gives, feed handed an interpreter.
template <typename Feed>
std::vector<std::string> Pages(Feed feed) {
    PageCollector pages;
    PageModel model(&pages);
    EscpInterpreter interpreter(model);
    feed(interpreter);
    std::vector<std::string> texts;
    for (const Page& page : pages.pages) {
        texts.push_back(PageText(page));
    }
    return texts;
}

// One pass over the input.
std::vector<std::string> Pass(PrinterInput& input) {
    return Pages([&](EscpInterpreter& interpreter) { input.Feed(interpreter); });
}

std::vector<std::string> PagesOf(const std::string& bytes) {
    return Pages([&](EscpInterpreter& interpreter) {
        interpreter.Feed(bytes);
        interpreter.Finish();
    });
}

void Append(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::app) << bytes;
}

// A run of the program printing to the file while it is read: every pass takes the file at
// the length it had when it was opened.
TEST(PrinterInput, AFileThatGrowsGivesThePagesOfItsFirstLength) {
    TempDir dir;
    const std::string first = GoldenStream("report_ab_1_drawing") + "\f\x1b@";
    const std::string more = GoldenStream("report_d_page_two") + "\f\x1b@";
    const std::vector<std::string> expected = PagesOf(first);
    ASSERT_EQ(expected.size(), 2u);
    const auto path = dir.WriteFile("LPT1.PRN", first);

    PrinterInput input(path.string());
    Append(path, more);  // after the opening, before the first pass
    input.AllowRereading();
    EXPECT_EQ(Pass(input), expected);
    Append(path, more);  // between the passes
    EXPECT_EQ(Pass(input), expected);
    EXPECT_EQ(input.Head(4), first.substr(0, 4));
    EXPECT_EQ(Pass(input), expected) << "a look at the head uses nothing up";
}

TEST(PrinterInput, AFileCutShortBetweenThePassesIsAFailure) {
    TempDir dir;
    const std::string stream = GoldenStream("report_ab_1_drawing");
    const auto path = dir.WriteFile("LPT1.PRN", stream);
    PrinterInput input(path.string());
    EXPECT_EQ(Pass(input), PagesOf(stream));
    std::filesystem::resize_file(path, stream.size() / 2);
    EXPECT_THROW(Pass(input), std::runtime_error);
}

// A pipe is read once: what a look at its head took is fed first, and a copy made for a
// second pass holds it too.
TEST(PrinterInput, APipesHeadIsFedWithTheRest) {
    TempDir dir;
    const std::string stream =
        GoldenStream("report_ab_1_drawing") + "\f\x1b@" + GoldenStream("report_d_three_lines");
    const std::vector<std::string> expected = PagesOf(stream);
    for (const bool twice : {false, true}) {
        for (const std::size_t look : {std::size_t{1}, std::size_t{102}, stream.size() + 10}) {
            SCOPED_TRACE("look at " + std::to_string(look) + (twice ? ", two passes" : ""));
            const auto fifo = dir.Path() / "in";
            ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
            std::thread writer([&] { std::ofstream(fifo, std::ios::binary) << stream; });
            {
                PrinterInput input(fifo.string());
                EXPECT_EQ(input.Head(look), stream.substr(0, look));
                if (twice) {
                    input.AllowRereading();
                    EXPECT_EQ(Pass(input), expected);
                }
                EXPECT_EQ(Pass(input), expected);
            }
            writer.join();
            std::filesystem::remove(fifo);
        }
    }
}

}  // namespace
}  // namespace drawmark::printout
