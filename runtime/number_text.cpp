#include "runtime/number_text.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace drawmark {

namespace {

constexpr int kSignificantDigits = 7;

// The exact decimal digits of a single-precision value, without sign or point: the value is
// 0.d1d2d3... times ten to the power `exponent`. A float widened to double is exact, and
// 150 fraction digits hold the exact expansion of every float, so the C library's own
// rounding never comes into play.
struct ExactDigits {
    std::string digits;
    int exponent = 0;
};

ExactDigits ExactDecimal(float value) {
    char buffer[256];
    const int length =
        std::snprintf(buffer, sizeof buffer, "%.150f", std::fabs(static_cast<double>(value)));
    std::string text(buffer, static_cast<std::size_t>(length));
    const std::size_t point = text.find_first_not_of("0123456789");  // the decimal point
    ExactDigits result;
    std::string all = text.substr(0, point) + text.substr(point + 1);
    int exponent = static_cast<int>(point);
    const std::size_t first = all.find_first_not_of('0');
    if (first == std::string::npos) {
        result.digits.assign(1, '0');
        result.exponent = 1;
        return result;
    }
    exponent -= static_cast<int>(first);
    all.erase(0, first);
    const std::size_t last = all.find_last_not_of('0');
    all.erase(last + 1);
    result.digits = std::move(all);
    result.exponent = exponent;
    return result;
}

// Keeps `count` digits (count >= 0), rounding halves away from zero; a carry out of the
// first digit raises the exponent. Trailing zeros are dropped; an all-zero result is "".
void RoundDigits(ExactDigits& number, int count) {
    if (count < 0) {
        number.digits.clear();
        return;
    }
    if (static_cast<std::size_t>(count) >= number.digits.size()) {
        return;
    }
    const bool up = number.digits[static_cast<std::size_t>(count)] >= '5';
    number.digits.erase(static_cast<std::size_t>(count));
    if (up) {
        int i = count - 1;
        while (i >= 0 && number.digits[static_cast<std::size_t>(i)] == '9') {
            number.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            number.digits.insert(number.digits.begin(), '1');
            ++number.exponent;
        } else {
            ++number.digits[static_cast<std::size_t>(i)];
        }
    }
    const std::size_t last = number.digits.find_last_not_of('0');
    number.digits.erase(last == std::string::npos ? 0 : last + 1);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The length of the number at the start of text (sign, digits, point, fraction, exponent
// E or D), or 0 when there is none; the exponent is taken only with its digits.
std::size_t NumberLength(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    std::size_t mantissaDigits = 0;
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
        ++mantissaDigits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0) {
        return 0;
    }
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            ++j;
        }
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j])) {
                ++j;
            }
            i = j;
        }
    }
    return i;
}

// Converts a span accepted by NumberLength; nothing when it lies beyond the float range.
std::optional<float> Convert(std::string_view number) {
    std::string text(number);
    for (char& c : text) {
        if (c == 'D' || c == 'd') {
            c = 'E';
        }
    }
    const float value = std::strtof(text.c_str(), nullptr);
    if (std::isinf(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

int RoundToWhole(float value) {
    const double rounded = std::round(static_cast<double>(value));
    if (std::isnan(rounded)) {
        return 0;
    }
    if (rounded >= 2147483647.0) {
        return 2147483647;
    }
    if (rounded <= -2147483648.0) {
        return -2147483647 - 1;
    }
    return static_cast<int>(rounded);
}

std::string NumberToText(float value) {
    if (std::isnan(value)) {
        return " NaN";
    }
    const bool negative = value < 0;
    std::string text = negative ? "-" : " ";
    if (std::isinf(value)) {
        return text + "INF";
    }
    const float magnitude = std::fabs(value);
    if (magnitude < 1e7f && magnitude == std::trunc(magnitude)) {
        // Whole numbers of up to 7 digits, the counts and indices of the reports, are exact.
        return magnitude == 0 ? " 0" : text + std::to_string(static_cast<long>(magnitude));
    }
    ExactDigits number = ExactDecimal(value);
    RoundDigits(number, kSignificantDigits);
    if (number.digits.empty() || number.digits == "0") {
        return " 0";
    }
    const int digits = static_cast<int>(number.digits.size());
    const int exponent = number.exponent;  // value = 0.digits * 10^exponent
    if (exponent > kSignificantDigits ||
        (exponent <= 0 && digits - exponent > kSignificantDigits)) {
        // Exponent form: d.ddddddE+xx
        text += number.digits[0];
        if (digits > 1) {
            text += '.';
            text += number.digits.substr(1);
        }
        const int shown = exponent - 1;
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "E%c%02d", shown < 0 ? '-' : '+',
                      shown < 0 ? -shown : shown);
        return text + buffer;
    }
    if (exponent <= 0) {
        text += '.';
        text.append(static_cast<std::size_t>(-exponent), '0');
        return text + number.digits;
    }
    if (digits <= exponent) {
        text += number.digits;
        return text.append(static_cast<std::size_t>(exponent - digits), '0');
    }
    text += number.digits.substr(0, static_cast<std::size_t>(exponent));
    text += '.';
    return text + number.digits.substr(static_cast<std::size_t>(exponent));
}

std::string FormatNumber(std::string_view format, float value) {
    int integerPositions = 0;
    int decimals = 0;
    bool point = false;
    bool trailingSign = false;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c == '#') {
            (point ? decimals : integerPositions) += 1;
        } else if (c == '.' && !point) {
            point = true;
        } else if (c == '-' && i + 1 == format.size()) {
            trailingSign = true;
        }
    }
    const bool negative = value < 0;
    std::string integerPart(1, '0');
    std::string fraction(static_cast<std::size_t>(decimals), '0');
    const float magnitude = std::fabs(value);
    if (magnitude < 1e9f && magnitude == std::trunc(magnitude)) {
        integerPart = std::to_string(static_cast<long>(magnitude));
    } else if (std::isfinite(value)) {
        ExactDigits number = ExactDecimal(value);
        RoundDigits(number, number.exponent + decimals);
        // The rounded digits as an integer part and `decimals` fraction digits.
        std::string all = number.digits;
        const int integerDigits = number.exponent;
        if (!all.empty()) {
            if (integerDigits < 0) {
                all.insert(0, static_cast<std::size_t>(-integerDigits), '0');
            }
            const int split = integerDigits < 0 ? 0 : integerDigits;
            if (static_cast<int>(all.size()) < split + decimals) {
                all.append(static_cast<std::size_t>(split + decimals) - all.size(), '0');
            }
            integerPart = all.substr(0, static_cast<std::size_t>(split));
            fraction = all.substr(static_cast<std::size_t>(split));
            if (integerPart.empty()) {
                integerPart.assign(1, '0');
            }
        }
    } else {
        integerPart = std::isnan(value) ? "NaN" : "INF";
    }
    // A negative value keeps its sign even when it rounds to zero.
    const bool showMinus = negative;
    // Without a trailing sign position a minus takes one of the digit positions.
    const std::string sign = showMinus && !trailingSign ? "-" : "";
    std::string body = integerPart;
    int needed = static_cast<int>(sign.size() + body.size());
    if (integerPart == "0" && needed > integerPositions && point) {
        body.clear();  // the leading zero goes first when there is no room for it
        needed = static_cast<int>(sign.size());
    }
    std::string text;
    if (needed > integerPositions) {
        text.assign(1, '%');
    } else {
        text.assign(static_cast<std::size_t>(integerPositions - needed), ' ');
    }
    text += sign;
    text += body;
    if (point) {
        text += '.';
        text += fraction;
    }
    if (trailingSign) {
        text += showMinus ? '-' : ' ';
    }
    return text;
}

float TextToNumber(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size() && IsBlank(text[start])) {
        ++start;
    }
    const std::string_view rest = text.substr(start);
    const std::size_t length = NumberLength(rest);
    if (length == 0) {
        return 0;
    }
    if (const auto value = Convert(rest.substr(0, length))) {
        return *value;
    }
    return rest[0] == '-' ? -FLT_MAX : FLT_MAX;
}

std::optional<float> ParseNumberLine(std::string_view line) {
    std::size_t start = 0;
    std::size_t end = line.size();
    while (start < end && IsBlank(line[start])) {
        ++start;
    }
    while (end > start && IsBlank(line[end - 1])) {
        --end;
    }
    if (start == end) {
        return 0.0f;
    }
    const std::string_view item = line.substr(start, end - start);
    if (NumberLength(item) != item.size()) {
        return std::nullopt;
    }
    return Convert(item);
}

}  // namespace drawmark
