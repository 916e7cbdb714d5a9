#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace drawmark {

// The length of the well-formed UTF-8 sequence that starts at i, or 0 when none does.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i);

// The bytes as XML (and HTML) character data: markup characters escaped, what is no UTF-8
// or no XML character replaced by U+FFFD.
std::string XmlText(std::string_view bytes);

}  // namespace drawmark
