#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printout/command_line.h"

namespace drawmark::printout {
namespace {

TEST(ParseCommandLine, ReadsEachWayOfGivingAnOption) {
    const struct {
        std::vector<std::string> arguments;
        std::string input, output;
        Format format;
        int dpi;
        bool lastRun;
    } cases[] = {
        {{}, "LPT1.PRN", "", Format::Text, 150, false},
        {{"-o", "a.png", "--dpi", "30", "in.prn"}, "in.prn", "a.png", Format::Png, 30, false},
        {{"--output=a.PDF", "--dpi=40", "--last-run"}, "LPT1.PRN", "a.PDF", Format::Pdf, 40, true},
        {{"--format", "png", "-o", "x.out"}, "LPT1.PRN", "x.out", Format::Png, 150, false},
        {{"-o", "t.pdf", "--text"}, "LPT1.PRN", "t.pdf", Format::Text, 150, false},
        {{"-"}, "-", "", Format::Text, 150, false},
        {{"--", "--odd=name"}, "--odd=name", "", Format::Text, 150, false},
    };
    for (const auto& c : cases) {
        const Options options = ParseCommandLine(c.arguments);
        const std::string name = c.arguments.empty() ? "none" : c.arguments[0];
        EXPECT_EQ(options.input, c.input) << name;
        EXPECT_EQ(options.output, c.output) << name;
        EXPECT_EQ(options.format, c.format) << name;
        EXPECT_EQ(options.dpi, c.dpi) << name;
        EXPECT_EQ(options.lastRun, c.lastRun) << name;
    }
}

TEST(ParseCommandLine, RefusesWhatCannotBeMeant) {
    const std::vector<std::vector<std::string>> cases = {
        {"--dpi"},
        {"--text=yes"},
        {"--", "a", "b"},
        {"a", "b"},
        {"--runs", "-o", "r.txt"},
        {"-o", "a.doc"},
        {"--format", "pdf"},
        {"--bold"},
        {"-o", "a-%d-%d.png"},
    };
    for (const auto& arguments : cases) {
        EXPECT_THROW(ParseCommandLine(arguments), UsageError) << arguments[0];
    }
}

}  // namespace
}  // namespace drawmark::printout
