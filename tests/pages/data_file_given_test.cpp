#include "printout/data_file_given.h"

#include <gtest/gtest.h>

#include <string>

namespace drawmark::printout {
namespace {

// The suggested command is pasted into a shell: each word must read back as the name.
TEST(ShellWord, QuotesWhatAShellWouldSplitOrExpand) {
    const struct {
        std::string word, shown;
    } cases[] = {
        {"C:DRAWDATA", "C:DRAWDATA"},
        {"old/lotto-6.49_v2.dat", "old/lotto-6.49_v2.dat"},
        {"café", "café"},
        {"my data", "'my data'"},
        {"it's", "'it'\\''s'"},
        {"$HOME*", "'$HOME*'"},
        {"", "''"},
        {"a\nb\x1b", "'a\\nb\\x1b'"},  // shown, never passed to the terminal raw
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShellWord(c.word), c.shown) << c.shown;
    }
}

}  // namespace
}  // namespace drawmark::printout
