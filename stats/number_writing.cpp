#include "stats/number_writing.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace drawmark {

std::string RoundTripText(double value) {
    if (!std::isfinite(value)) {
        return "null";
    }
    std::array<char, 32> buffer{};
    const std::to_chars_result result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::string DataText(double value) {
    return RoundTripText(value);
}

std::string DataText(std::uint64_t value) {
    return std::to_string(value);
}

std::string DataText(int value) {
    return std::to_string(value);
}

std::string DecimalText(double value, int decimals) {
    std::array<char, 64> buffer{};
    // No "-0.0" for a value that rounds to nothing.
    const double scale = std::pow(10.0, decimals);
    if (std::round(value * scale) == 0) {
        value = 0;
    }
    std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, value);
    return buffer.data();
}

std::string SignedText(double value, int decimals) {
    const std::string text = DecimalText(value, decimals);
    return text.front() == '-' ? text : "+" + text;
}

std::string ChanceText(double p) {
    // Below what a double holds well, a chance is only known to be tiny: never "0".
    if (p < kSmallestShownChance) {
        return "< 1e-300";
    }
    std::array<char, 64> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.2g", p);
    return buffer.data();
}

std::string ChanceData(double p) {
    return p < kSmallestShownChance ? ChanceText(p) : DataText(p);
}

std::string PValueText(double p) {
    return p < kSmallestShownChance ? "p " + ChanceText(p) : "p = " + ChanceText(p);
}

namespace {

// The digits with a comma before each three from the right.
std::string Grouped(const std::string& digits) {
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            text += ',';
        }
        text += digits[i];
    }
    return text;
}

}  // namespace

std::string GroupedText(std::uint64_t count) {
    return Grouped(std::to_string(count));
}

std::string GroupedDecimal(double value, int decimals, bool withPlus) {
    const std::string text = DecimalText(std::fabs(value), decimals);
    const std::size_t point = text.find('.');
    const std::string grouped =
        Grouped(text.substr(0, point)) + (point == std::string::npos ? "" : text.substr(point));
    // A value that rounds to nothing has no sign: DecimalText gives only zeros then.
    if (text.find_first_not_of("0.") == std::string::npos) {
        return grouped;
    }
    return (value < 0 ? "\u2212" : withPlus ? "+" : "") + grouped;
}

std::string AmountText(double value) {
    const double size = std::fabs(value);
    if (size >= 999.5) {
        return GroupedDecimal(value, 0);
    }
    if (size >= 0.995) {
        return GroupedDecimal(value, 1);
    }
    if (size == 0 || !std::isfinite(value)) {
        return "0";
    }
    // Two significant digits, written out: 0.00000027 rather than 2.7e-07.
    const int decimals = std::clamp(1 - static_cast<int>(std::floor(std::log10(size))), 0, 20);
    std::string text = GroupedDecimal(value, decimals);
    // Two digits that matter, not a second place that says nothing: 0.004, 0.6.
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    return text;
}

std::string RangeText(int from, int to) {
    const auto text = [](int v) {
        return (v < 0 ? "\u2212" : "") + GroupedText(static_cast<std::uint64_t>(std::abs(v)));
    };
    return from == to ? text(from) : text(from) + "\u2013" + text(to);
}

std::string PeopleChanceText(double p) {
    if (p < 0.001) {
        return "< 0.001";
    }
    // From 0.001 on, %g writes no exponent.
    std::array<char, 64> buffer{};
    std::snprintf(buffer.data(), buffer.size(), "%.2g", p);
    return buffer.data();
}

std::string PercentText(double p) {
    if (p < 1e-8) {
        return "less than 0.000001%";
    }
    std::array<char, 64> buffer{};
    // Two digits, and no exponent for a whole percentage such as 99.7.
    std::snprintf(buffer.data(), buffer.size(), p >= 0.1 ? "%.0f%%" : "%.2g%%", 100 * p);
    return buffer.data();
}

}  // namespace drawmark
