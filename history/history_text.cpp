#include "history/history_text.h"

#include <cctype>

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

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string HeaderWord(std::string_view name) {
    std::string out;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c == 0xc3 && i + 1 < name.size()) {
            const auto d = static_cast<unsigned char>(name[i + 1]);
            const char plain = d == 0xa1 || d == 0x81   ? 'a'
                               : d == 0xa9 || d == 0x89 ? 'e'
                               : d == 0xad || d == 0x8d ? 'i'
                               : d == 0xb3 || d == 0x93 ? 'o'
                               : d == 0xba || d == 0x9a ? 'u'
                               : d == 0xb1 || d == 0x91 ? 'n'
                                                        : '\0';
            if (plain != '\0') {
                out += plain;
                ++i;
                continue;
            }
        }
        if (std::isalnum(c) && c < 0x80) {
            out += static_cast<char>(std::tolower(c));
        }
    }
    return out;
}

std::string HeaderText(const std::vector<std::string>& header) {
    std::string text;
    for (const std::string& field : header) {
        if (!text.empty()) {
            text += ", ";
        }
        text += '"';
        for (char c : field) {
            const auto u = static_cast<unsigned char>(c);
            text += u < 0x20 || u == 0x7f ? '?' : c;
        }
        text += '"';
        if (text.size() > 200) {
            text.resize(200);
            text += "...";
            break;
        }
    }
    return text.empty() ? "nothing" : text;
}

}  // namespace drawmark
