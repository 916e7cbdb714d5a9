// The one argument reader of the command lines, against a small table of options.
#include "app/argument_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drawmark {
namespace {

// Each case is a list of words and one expected string: Read sends the words through ReadArguments
// with this table and flattens the result to one line, with a fault replacing everything else. The
// last test skips Read and asks the result object itself. The table holds a plain flag, an option
// with a value and a flag with a short form; the third string marks an option that takes a value
// and ends its "needs" message.
constexpr OptionSpec kOptions[] = {
    {"--dry-run", "", ""},
    {"--printer", "", "a PATH"},
    {"--help", "-h", ""},
};

// What was read, in one line: the options in order, then the positionals, or the fault.
std::string Read(const std::vector<std::string>& words, std::string_view command = "") {
    const Arguments read = ReadArguments(kOptions, command, words);
    if (!read.fault.empty()) {
        return "fault: " + read.fault;
    }
    std::string seen;
    for (const GivenOption& given : read.options) {
        // The name is the long one even when the short form was typed, so "-h" shows as "--help".
        // Every item ends in a blank, and so do the expected strings.
        seen += std::string(given.name) + (given.value.empty() ? "" : "=" + given.value) + " ";
    }
    for (const std::string& positional : read.positionals) {
        seen += "[" + positional + "] ";
    }
    return seen;
}

TEST(ArgumentReader, ReadsFlagsValuesAndPositionalsInOrder) {
    const struct {
        std::vector<std::string> words;
        std::string read;
    } cases[] = {
        {{}, ""},
        {{"a.csv", "--dry-run", "C:D"}, "--dry-run [a.csv] [C:D] "},
        {{"--printer", "P"}, "--printer=P "},
        {{"--printer=P"}, "--printer=P "},
        // A value is the next word whatever it looks like, and may hold '='.
        {{"--printer", "--dry-run"}, "--printer=--dry-run "},
        {{"--printer=a=b"}, "--printer=a=b "},
        {{"-h", "--help"}, "--help --help "},
        {{"--printer", "A", "--printer", "B"}, "--printer=A --printer=B "},
        {{"-"}, "[-] "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Read(c.words), c.read) << ::testing::PrintToString(c.words);
    }
}

TEST(ArgumentReader, FaultsNameTheArgument) {
    // Reading stops at the first fault: in the second case "--colour" is reported although
    // "--printer" also lacks its value. An empty value counts as a missing one in both spellings.
    const struct {
        std::vector<std::string> words;
        std::string_view command;
        std::string fault;
    } cases[] = {
        {{"-x"}, "", "fault: unknown option: -x"},
        {{"a", "--colour", "--printer"}, "import", "fault: unknown option for import: --colour"},
        {{"-h=1"}, "", "fault: unknown option: -h=1"},
        {{"--printer"}, "", "fault: --printer needs a PATH"},
        {{"--printer="}, "", "fault: --printer needs a PATH"},
        {{"--printer", ""}, "", "fault: --printer needs a PATH"},
        {{"--dry-run=yes"}, "", "fault: --dry-run takes no value"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Read(c.words, c.command), c.fault) << ::testing::PrintToString(c.words);
    }
}

TEST(ArgumentReader, ValueIsTheLastGiven) {
    // Both spellings of "--printer" are mixed, so "B" wins by position, not by form.
    const std::vector<std::string> words = {"--printer", "A", "-h", "--printer=B"};
    const Arguments read = ReadArguments(kOptions, "", words);
    EXPECT_TRUE(read.Has("--help"));
    EXPECT_FALSE(read.Has("--dry-run"));
    EXPECT_EQ(read.Value("--printer"), "B");
    EXPECT_EQ(read.Value("--dry-run"), std::nullopt);
}

}  // namespace
}  // namespace drawmark
