#include "history/history_text.h"

namespace drawmark {

std::optional<std::uint64_t> DigitsValue(std::string_view text, std::size_t maxDigits) {
    if (text.empty() || text.size() > maxDigits) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return value;
}

std::string QuotedField(std::string_view text) {
    constexpr std::size_t kShown = 40;
    std::string out = "'";
    for (char c : text.substr(0, kShown)) {
        const auto u = static_cast<unsigned char>(c);
        out += u < 0x20 || u == 0x7f ? '?' : c;
    }
    return out + (text.size() > kShown ? "...'" : "'");
}

}  // namespace drawmark
