/*
 * Turns printer output into readable text and compares that text with a stored golden. The bytes
 * are escaped first, so the comparison, the files written on failure and the line number in the
 * message all concern the escaped form.
 */
#include "support/golden.h"

#include <cstdio>
#include <filesystem>

#include "support/fixture_file.h"

namespace drawmark::testing {

namespace {

std::string ByteName(unsigned char byte) {
    switch (byte) {
        case 10:
            // The real newline makes each printed line a line of the golden, which
            // FirstDifferentLine relies on for its count.
            return "<LF>\n";
        case 12:
            return "<FF>";
        case 13:
            return "<CR>";
        case 14:
            return "<SO>";
        case 15:
            return "<SI>";
        case 18:
            return "<DC2>";
        case 20:
            return "<DC4>";
        case 27:
            return "<ESC>";
        default:
            break;
    }
    char text[8];
    std::snprintf(text, sizeof text, "<%02X>", byte);
    return text;
}

std::filesystem::path GoldenPath(std::string_view name) {
    return std::filesystem::path(DRAWMARK_TEST_DATA) / "golden" / std::string(name);
}

// The first line (counted from 1) where the two texts differ.
std::size_t FirstDifferentLine(const std::string& a, const std::string& b) {
    std::size_t line = 1;
    // Stops at the end of the shorter text, so when one text is the beginning of the other, the
    // result is the line where the shorter ends.
    for (std::size_t i = 0; i < a.size() && i < b.size() && a[i] == b[i]; ++i) {
        if (a[i] == '\n') {
            ++line;
        }
    }
    return line;
}

}  // namespace

std::string EscapePrinterBytes(std::string_view bytes) {
    std::string text;
    for (char c : bytes) {
        // Where char is signed, a byte such as 0xE9 would be negative and come out wrong in hex.
        const auto byte = static_cast<unsigned char>(c);
        // Escaping "<" keeps the form unambiguous: a printed "<LF>" becomes "<3C>LF>" and can't
        // pass for a line feed.
        if (byte >= 32 && byte < 127 && byte != '<') {
            text += c;
        } else {
            text += ByteName(byte);
        }
    }
    return text;
}

::testing::AssertionResult MatchesGolden(std::string_view name, std::string_view bytes) {
    return MatchesFixtureFile(
        GoldenPath(name), EscapePrinterBytes(bytes), "golden", "the report layout",
        [](const std::string& expected, const std::string& actual) {
            return " from line " + std::to_string(FirstDifferentLine(expected, actual));
        });
}

}  // namespace drawmark::testing
