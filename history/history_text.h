#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drawmark {

// The value of text made of 1 to maxDigits decimal digits and nothing else; none otherwise.
std::optional<std::uint64_t> DigitsValue(std::string_view text, std::size_t maxDigits);

// A field of a history as a message quotes it: in single quotes, control bytes shown as '?',
// cut after 40 characters.
std::string QuotedField(std::string_view text);

// The text without the blanks and tabs around it.
std::string_view Trimmed(std::string_view text);

// A column's name as the header rules compare it: letters and digits only, in lower case;
// the accented letters of Spanish names lose their accents.
std::string HeaderWord(std::string_view name);

// The header's fields as a user can read them in a message, at most about 200 characters.
std::string HeaderText(const std::vector<std::string>& header);

}  // namespace drawmark
