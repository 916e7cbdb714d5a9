#include "history/history_dates.h"

#include <array>
#include <cctype>

#include "history/history_text.h"

namespace drawmark {

namespace {

bool IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

bool IsRealDate(int year, int month, int day) {
    static constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (year < 1000 || month < 1 || month > 12 || day < 1) {
        return false;
    }
    const int last =
        kDays[static_cast<std::size_t>(month - 1)] + (month == 2 && IsLeapYear(year) ? 1 : 0);
    return day <= last;
}

// English month names, as three letters or in full, any case.
int MonthOfName(std::string_view name) {
    static constexpr std::array<std::string_view, 12> kNames = {
        "january", "february", "march",     "april",   "may",      "june",
        "july",    "august",   "september", "october", "november", "december"};
    std::string lower;
    for (char c : name) {
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (std::size_t m = 0; m < kNames.size(); ++m) {
        if (lower == kNames[m] || (lower.size() == 3 && kNames[m].starts_with(lower)) ||
            (lower == "sept" && m == 8)) {
            return static_cast<int>(m) + 1;
        }
    }
    return 0;
}

// A date split into its three parts: digits or letters, and the separators between them.
struct Parts {
    std::array<std::string_view, 3> part;
    std::array<char, 2> separator{};
};

bool IsLetters(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            return false;
        }
    }
    return true;
}

// The value of one to maxDigits digits, or none.
std::optional<int> Number(std::string_view text, std::size_t maxDigits) {
    const std::optional<std::uint64_t> value = DigitsValue(text, maxDigits);
    return value ? std::optional<int>(static_cast<int>(*value)) : std::nullopt;
}

std::optional<Parts> Split(std::string_view text) {
    // A time of day after the date ("2025-11-05 20:30", "2025-11-05T00:00:00") is no part
    // of it.
    const std::size_t colon = text.find(':');
    if (colon != std::string_view::npos) {
        const std::size_t cut = text.find_last_of(" T", colon);
        if (cut == std::string_view::npos) {
            return std::nullopt;
        }
        text = text.substr(0, cut);
    }
    Parts parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        std::size_t end = start;
        while (end < text.size() && std::isalnum(static_cast<unsigned char>(text[end]))) {
            ++end;
        }
        parts.part[i] = text.substr(start, end - start);
        if (i < 2) {
            if (end >= text.size()) {
                return std::nullopt;
            }
            const char separator = text[end];
            if (separator != '-' && separator != '/' && separator != '.' && separator != ' ') {
                return std::nullopt;
            }
            parts.separator[i] = separator;
            start = end + 1;
        } else if (end != text.size()) {
            return std::nullopt;
        }
    }
    return parts;
}

// One text as read before the column's order is known.
struct Reading {
    enum class Kind { Fault, Day, DayOrMonthFirst } kind = Kind::Fault;
    CalendarDate day;           // for Day
    int first = 0, second = 0;  // for DayOrMonthFirst: the two parts before the year
    int year = 0;
};

Reading ReadOne(std::string_view text) {
    Reading reading;
    const std::optional<Parts> split = Split(text);
    if (!split) {
        return reading;
    }
    const auto& [a, b, c] = split->part;
    const bool sameSeparators =
        split->separator[0] == split->separator[1] && split->separator[0] != ' ';
    if (a.size() == 4 && Number(a, 4) && Number(b, 2) && Number(c, 2) && sameSeparators) {
        const CalendarDate day{*Number(a, 4), *Number(b, 2), *Number(c, 2)};
        if (IsRealDate(day.year, day.month, day.day)) {
            reading.kind = Reading::Kind::Day;
            reading.day = day;
        }
        return reading;
    }
    if (!Number(a, 2) || c.size() != 4 || !Number(c, 4)) {
        return reading;
    }
    if (IsLetters(b)) {
        const CalendarDate day{*Number(c, 4), MonthOfName(b), *Number(a, 2)};
        if (IsRealDate(day.year, day.month, day.day)) {
            reading.kind = Reading::Kind::Day;
            reading.day = day;
        }
        return reading;
    }
    // Dates written with dots put the day first wherever they are written so.
    if (Number(b, 2) && sameSeparators && split->separator[0] == '.') {
        const CalendarDate day{*Number(c, 4), *Number(b, 2), *Number(a, 2)};
        if (IsRealDate(day.year, day.month, day.day)) {
            reading.kind = Reading::Kind::Day;
            reading.day = day;
        }
        return reading;
    }
    if (Number(b, 2) && sameSeparators) {
        reading.first = *Number(a, 2);
        reading.second = *Number(b, 2);
        reading.year = *Number(c, 4);
        const bool dayFirst = IsRealDate(reading.year, reading.second, reading.first);
        const bool monthFirst = IsRealDate(reading.year, reading.first, reading.second);
        if (dayFirst || monthFirst) {
            reading.kind = Reading::Kind::DayOrMonthFirst;
        }
    }
    return reading;
}

}  // namespace

DateColumn ReadDateColumn(const std::vector<std::string_view>& texts, DayMonthOrder given) {
    std::vector<Reading> readings;
    readings.reserve(texts.size());
    std::size_t dayFirstOnly = 0;
    std::size_t monthFirstOnly = 0;
    std::size_t undecided = 0;
    std::string_view example;
    for (std::string_view text : texts) {
        readings.push_back(ReadOne(text));
        const Reading& r = readings.back();
        if (r.kind != Reading::Kind::DayOrMonthFirst) {
            continue;
        }
        const bool dayFirst = IsRealDate(r.year, r.second, r.first);
        const bool monthFirst = IsRealDate(r.year, r.first, r.second);
        if (dayFirst && !monthFirst) {
            ++dayFirstOnly;
        } else if (monthFirst && !dayFirst) {
            ++monthFirstOnly;
        } else if (r.first != r.second) {
            if (example.empty()) {
                example = text;
            }
            ++undecided;
        }
    }

    DateColumn column;
    DayMonthOrder order = given;
    if (order == DayMonthOrder::Undecided) {
        if (dayFirstOnly > 0 || monthFirstOnly > 0) {
            // Where both occur, the fewer are the faults.
            order = dayFirstOnly >= monthFirstOnly ? DayMonthOrder::DayFirst
                                                   : DayMonthOrder::MonthFirst;
        } else if (undecided > 0) {
            column.columnFault = "dates such as " + std::string(example) +
                                 " can be day/month/year or month/day/year; give --day-first "
                                 "or --month-first";
        }
    }

    column.days.resize(texts.size());
    column.faults.resize(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const Reading& r = readings[i];
        switch (r.kind) {
            case Reading::Kind::Day:
                column.days[i] = r.day;
                break;
            case Reading::Kind::DayOrMonthFirst: {
                if (order == DayMonthOrder::Undecided) {
                    if (r.first == r.second) {
                        column.days[i] = CalendarDate{r.year, r.first, r.second};
                    }
                    break;  // the column's fault says why
                }
                const CalendarDate day = order == DayMonthOrder::DayFirst
                                             ? CalendarDate{r.year, r.second, r.first}
                                             : CalendarDate{r.year, r.first, r.second};
                if (IsRealDate(day.year, day.month, day.day)) {
                    column.days[i] = day;
                } else {
                    column.faults[i] =
                        QuotedField(texts[i]) + " is not a date in " +
                        (order == DayMonthOrder::DayFirst ? "day/month/year" : "month/day/year") +
                        " order like the others of its column";
                }
                break;
            }
            case Reading::Kind::Fault:
                column.faults[i] = texts[i].empty() ? std::string("the date is missing")
                                                    : QuotedField(texts[i]) + " is not a date";
                break;
        }
    }
    return column;
}

}  // namespace drawmark
