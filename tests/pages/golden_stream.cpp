/*
 * Turns golden files, kept in a readable form, back into the printer bytes that the page tests
 * feed to the code under test. GoldenStream reads the file, decodes it and then encodes the result
 * again, so a golden whose text would come out differently throws instead of yielding slightly
 * wrong bytes.
 */
#include "pages/golden_stream.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "support/golden.h"

namespace drawmark::testing {

std::string UnescapePrinterBytes(std::string_view text) {
    static const std::map<std::string, char, std::less<>> kNames = {
        {"CR", 13}, {"LF", 10}, {"FF", 12},  {"ESC", 27},
        {"SO", 14}, {"SI", 15}, {"DC2", 18}, {"DC4", 20}};
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n') {
            continue;  // only ever after <LF>, which stands for the byte
        }
        if (text[i] != '<') {
            bytes += text[i];
            continue;
        }
        const std::size_t end = text.find('>', i);
        if (end == std::string_view::npos) {
            throw std::invalid_argument("unfinished <");
        }
        const std::string_view name = text.substr(i + 1, end - i - 1);
        // The names are tried before the hex digits, and the order matters for "<FF>": it gives
        // the form feed, 12, not the byte 255. Other text is read as hex, so "<9C>" gives 156, and
        // std::stoi throws when it finds no digit.
        if (const auto it = kNames.find(name); it != kNames.end()) {
            bytes += it->second;
        } else {
            bytes += static_cast<char>(std::stoi(std::string(name), nullptr, 16));
        }
        // The loop's own increment then steps past the '>'.
        i = end;
    }
    return bytes;
}

std::string GoldenStream(std::string_view name) {
    const auto path = std::filesystem::path(DRAWMARK_TEST_DATA) / "golden" / std::string(name);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("no golden " + path.string());
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string bytes = UnescapePrinterBytes(text.str());
    // The way back must give the very text of the golden.
    if (EscapePrinterBytes(bytes) != text.str()) {
        throw std::runtime_error("golden " + path.string() + " does not decode exactly");
    }
    return bytes;
}

}  // namespace drawmark::testing
