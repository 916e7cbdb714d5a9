// PLACEHOLDER until its owner writes it.
#include <stdexcept>
#include "runtime/code_page_437.h"
namespace drawmark {
std::string_view Cp437ToUtf8(std::uint8_t) { throw std::logic_error("placeholder"); }
std::optional<std::uint8_t> Cp437FromCodePoint(char32_t) { throw std::logic_error("placeholder"); }
}
