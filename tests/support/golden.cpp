#include "support/golden.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace drawmark::testing {

namespace {

std::string ByteName(unsigned char byte) {
    switch (byte) {
        case 10:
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

void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The first line (counted from 1) where the two texts differ.
std::size_t FirstDifferentLine(const std::string& a, const std::string& b) {
    std::size_t line = 1;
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
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 32 && byte < 127 && byte != '<') {
            text += c;
        } else {
            text += ByteName(byte);
        }
    }
    return text;
}

::testing::AssertionResult MatchesGolden(std::string_view name, std::string_view bytes) {
    const std::string actual = EscapePrinterBytes(bytes);
    const std::filesystem::path path = GoldenPath(name);
    std::filesystem::path actualPath = path;
    actualPath += "-ACTUAL";
    std::filesystem::path candidatePath = path;
    candidatePath += ".candidate";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        WriteText(candidatePath, actual);
        return ::testing::AssertionFailure()
               << "no golden " << path << "; wrote " << candidatePath
               << ": check it by hand against the report layout before renaming it";
    }
    std::ostringstream expected;
    expected << in.rdbuf();
    if (expected.str() != actual) {
        WriteText(actualPath, actual);
        return ::testing::AssertionFailure()
               << "printer bytes differ from " << path << " from line "
               << FirstDifferentLine(expected.str(), actual) << "; wrote " << actualPath;
    }
    std::error_code ignored;
    std::filesystem::remove(actualPath, ignored);
    return ::testing::AssertionSuccess();
}

}  // namespace drawmark::testing
