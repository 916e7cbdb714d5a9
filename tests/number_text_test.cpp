/*
 * Checks the conversions between floats and text, and from float to int, with tables of inputs and
 * exact results. Two functions write numbers, one freely and one into a format of digit positions;
 * two read them, one taking whatever number a text starts with and the other refusing a line that
 * holds anything else. The cases centre on the edges: exact halves, signs of zero, carries and
 * values out of range.
 */
#include "runtime/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <optional>
#include <string>

namespace drawmark {
namespace {

TEST(NumberText, RoundToWholeTakesHalvesAwayFromZero) {
    struct Case {
        float value;
        int expected;
    };
    // Values beyond int stop at its limits, as 3e9 does at 2147483647. The lowest int is written
    // as a subtraction because 2147483648 itself does not fit an int literal.
    const Case cases[] = {{2.5f, 3},
                          {0.5f, 1},
                          {-0.5f, -1},
                          {-2.5f, -3},
                          {2.49f, 2},
                          {1.5f, 2},
                          {-1.49f, -1},
                          {0.0f, 0},
                          {48.5f, 49},
                          {3e9f, 2147483647},
                          {-3e9f, -2147483647 - 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(RoundToWhole(c.value), c.expected) << c.value;
    }
}

TEST(NumberText, NumberToTextWritesSignAndDigits) {
    struct Case {
        float value;
        const char* expected;
    };
    // A blank stands where the minus would be, and negative zero counts as positive. At most 7
    // digits are kept: 1234567 is written out, while 12345678 is rounded and takes an exponent.
    // Small values take one only when the plain form needs too many digits, so 0.00001 stays plain
    // and 1.234567e-5 does not.
    const Case cases[] = {
        {5, " 5"},
        {-2, "-2"},
        {0, " 0"},
        {-0.0f, " 0"},
        {3.5f, " 3.5"},
        {0.5f, " .5"},
        {-0.25f, "-.25"},
        {200, " 200"},
        {1234567, " 1234567"},
        {0.1f, " .1"},  // the float nearest 0.1 rounds back to 7 digits
        {1.0f / 3, " .3333333"},
        {2.0f / 3, " .6666667"},
        {0.001f, " .001"},
        {1e7f, " 1E+07"},
        {12345678, " 1.234568E+07"},
        {-1.5e20f, "-1.5E+20"},
        {1.234567e-5f, " 1.234567E-05"},
        {1.9999999f, " 2"},  // the rounding carries through every digit
        {0.00001f, " .00001"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NumberToText(c.value), c.expected) << c.value;
    }
}

TEST(NumberText, FormatNumberFillsTheFormat) {
    struct Case {
        const char* format;
        float value;
        const char* expected;
    };
    // A "%" marks a number too wide for its format, which is then printed in full. The minus uses
    // up a digit position unless the format ends in "-": -5 fits "##" but not "#". In "#.##", -0.5
    // gives up its leading zero to make room for the sign.
    const Case cases[] = {
        {"##", 7, " 7"},
        {"##", 49, "49"},
        {"##", 2.5f, " 3"},
        {"##", 100, "%100"},
        {"##", -5, "-5"},
        {"#", -5, "%-5"},
        {"##.##-", 2.5f, " 2.50 "},
        {"##.##-", -2.5f, " 2.50-"},
        {"##.##-", 0, " 0.00 "},
        {"##.##-", 30, "30.00 "},
        {"##.##-", -10, "10.00-"},
        {"##.##-", 3.125f, " 3.13 "},  // exact half: away from zero, not to even
        {"##.##-", -3.125f, " 3.13-"},
        {"##.##-", 0.375f, " 0.38 "},
        {"##.##-", 2.675f, " 2.67 "},     // the float is just below 2.675
        {"##.##-", 99.995f, "%100.00 "},  // rounding carries past the digit positions
        {"##.##-", -150.5f, "%150.50-"},
        {"##.##-", -0.001f, " 0.00-"},  // negative, though it rounds to zero
        {"##", -0.4f, "-0"},
        {"##.##", -2.5f, "-2.50"},
        {"##.##", -0.5f, "-0.50"},
        {"#.##", -0.5f, "-.50"},
        {".##", 0.5f, ".50"},
        {"###", 0, "  0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatNumber(c.format, c.value), c.expected) << c.format << " " << c.value;
    }
}

TEST(NumberText, TextToNumberTakesTheLeadingNumber) {
    struct Case {
        const char* text;
        float expected;
    };
    // Reading stops at the first character that cannot continue the number: "2D1x" is 2 times 10,
    // and the unfinished exponent of "1E" is ignored. Without a number the result is 0, and a
    // value too large becomes FLT_MAX.
    const Case cases[] = {{"1", 1},         {"9", 9},        {"a", 0},     {"", 0},
                          {"  12abc", 12},  {"-3.5", -3.5f}, {".5", 0.5f}, {"2E2", 200},
                          {"2D1x", 20},     {"1E", 1},       {"+7", 7},    {"-", 0},
                          {"1e99", FLT_MAX}};
    for (const Case& c : cases) {
        EXPECT_EQ(TextToNumber(c.text), c.expected) << c.text;
    }
}

TEST(NumberText, ParseNumberLineAcceptsOneNumberAlone) {
    struct Case {
        const char* line;
        std::optional<float> expected;
    };
    // A blank line counts as 0, but text after the number or an unfinished exponent refuses the
    // whole line. Too large a value is refused too, not limited as in TextToNumber, while one too
    // small becomes 0.
    const Case cases[] = {
        {"", 0.0f},
        {"   ", 0.0f},
        {"25", 25.0f},
        {"  25  ", 25.0f},
        {"-3", -3.0f},
        {"+4", 4.0f},
        {"2.5", 2.5f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"1E2", 100.0f},
        {"1d+2", 100.0f},
        {"2e-1", 0.2f},
        {"1e-60", 0.0f},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"1,2", std::nullopt},
        {"1 2", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"+.", std::nullopt},
        {"1E", std::nullopt},
        {"1e40", std::nullopt},
        {"-1e40", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseNumberLine(c.line), c.expected) << '"' << c.line << '"';
    }
}

}  // namespace
}  // namespace drawmark
