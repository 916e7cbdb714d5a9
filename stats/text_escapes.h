#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace drawmark {

// The bytes as XML (and HTML) character data: markup characters escaped, what is no UTF-8
// or no XML character replaced by U+FFFD.
std::string XmlText(std::string_view bytes);

}  // namespace drawmark
