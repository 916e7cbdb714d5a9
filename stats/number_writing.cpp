#include "stats/number_writing.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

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
