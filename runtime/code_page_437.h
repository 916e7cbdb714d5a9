#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace drawmark {

// Code page 437 to UTF-8, after Unicode's mapping table CP437.TXT; bytes 0 to 31 and 127
// are shown as their graphic glyphs (1 as U+263A, 127 as U+2302), as the PC's screen did.
std::string_view Cp437ToUtf8(std::uint8_t byte);

// The code-page-437 byte of one Unicode code point, when it has one.
std::optional<std::uint8_t> Cp437FromCodePoint(char32_t codePoint);

}  // namespace drawmark
