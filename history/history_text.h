#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace drawmark {

// The value of text made of 1 to maxDigits decimal digits and nothing else; none otherwise.
std::optional<std::uint64_t> DigitsValue(std::string_view text, std::size_t maxDigits);

// A field of a history as a message quotes it: in single quotes, control bytes shown as '?',
// cut after 40 characters.
std::string QuotedField(std::string_view text);

}  // namespace drawmark
