#include "runtime/shown_name.h"

#include <gtest/gtest.h>

namespace drawmark {
namespace {

TEST(ShownName, ShowsEveryControlAndBadByteAsAnEscape) {
    const struct {
        std::string_view name;
        std::string_view shown;
    } kCases[] = {
        {"DRAWDATA", "DRAWDATA"},
        {"caf\xc3\xa9", "caf\xc3\xa9"},  // letters beyond ASCII kept
        {"a\nb", "a\\nb"},
        {"a\rb\tc", "a\\rb\\tc"},
        {"\x1b]0;owned\x07", "\\x1b]0;owned\\x07"},  // a title change
        {"x\x7f", "x\\x7f"},
        {"\xff\xfe", "\\xff\\xfe"},  // no UTF-8
        {"\xc3", "\\xc3"},           // cut short
        {"\xc2\x9b"
         "31m",
         "\\xc2\\x9b31m"},     // C1 control sequence introducer
        {"a\\nb", "a\\\\nb"},  // a typed backslash is not an escape
        {std::string_view("a\0b", 3), "a\\x00b"},
    };
    for (const auto& c : kCases) {
        EXPECT_EQ(ShownName(c.name), c.shown) << c.shown;
    }
}

}  // namespace
}  // namespace drawmark
