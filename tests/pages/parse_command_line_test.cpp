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

// One output holds at most kMaxOutputPages pages: a list that bounds more is refused, each
// page counted once however the ranges overlap; a range without an end is bounded by the
// stream, which is checked as it is read.
TEST(ParsePageRanges, RefusesAListOfMorePagesThanAnOutputHolds) {
    const struct {
        const char* list;
        bool taken;
    } cases[] = {
        {"1-100000", true},
        {"1-100001", false},
        {"2-100001", true},
        {"1-60000,50001-100000", true},
        {"1-60000,60001-100001", false},
        {"1-60000,60001-100000,7", true},
        {"100001-", true},
        {"150000", true},
        {"5-,10-100000000", false},
    };
    for (const auto& c : cases) {
        if (c.taken) {
            EXPECT_NO_THROW(ParsePageRanges(c.list)) << c.list;
        } else {
            try {
                ParsePageRanges(c.list);
                ADD_FAILURE() << c.list << " was taken";
            } catch (const UsageError& e) {
                EXPECT_NE(std::string(e.what()).find("more than 100000 pages"), std::string::npos)
                    << e.what();
            }
        }
    }
}

}  // namespace
}  // namespace drawmark::printout
