#include "history/history_columns.h"

#include <algorithm>
#include <cctype>

#include "history/history_text.h"

namespace drawmark {

namespace {

bool OneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool IsDateName(std::string_view n) {
    return OneOf(n, {"date", "drawdate", "drawingdate", "datedrawn", "dateofdraw", "fecha",
                     "fechasorteo", "fechadelsorteo", "datum", "ziehungsdatum", "data"});
}

bool IsDrawingName(std::string_view n) {
    return OneOf(n, {"drawing", "drawingnumber", "draw", "drawno", "drawnumber", "drawnum",
                     "drawnr", "sorteo", "numerosorteo", "nsorteo"});
}

bool IsBonusName(std::string_view n) {
    return OneOf(
        n, {"bonus", "bonusball", "bonusnumber", "bonusno", "bonusnum", "bonusnr", "complementario",
            "complementary", "comp", "compl", "extra", "extranumber", "extraball", "additional",
            "additionalnumber", "specialnumber", "sno", "supplementary", "zusatzzahl"});
}

// 1 to 6 for the name of a regular number's column (n1, ball 1, number drawn 1, ...), else 0.
int RegularNumberIndex(std::string_view n) {
    if (n.empty() || !std::isdigit(static_cast<unsigned char>(n.back()))) {
        return 0;
    }
    const int index = n.back() - '0';
    const std::string_view prefix = n.substr(0, n.size() - 1);
    if (index < 1 || index > kRegularMarks ||
        (!prefix.empty() && std::isdigit(static_cast<unsigned char>(prefix.back())))) {
        return 0;
    }
    const bool known = IsNumberColumnWord(prefix);
    return known ? index : 0;
}

}  // namespace

std::size_t ColumnLayout::Width() const {
    return std::max({order, bonus, *std::max_element(numbers.begin(), numbers.end())}) + 1;
}

std::optional<ColumnLayout> RecogniseColumns(const std::vector<std::string>& header,
                                             std::string& fault) {
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t date = kNone;
    std::size_t drawing = kNone;
    std::size_t bonus = kNone;
    std::array<std::size_t, kRegularMarks> numbers;
    numbers.fill(kNone);
    std::vector<std::string> doubled;
    auto take = [&](std::size_t& slot, std::size_t column, const std::string& what) {
        if (slot == kNone) {
            slot = column;
        } else {
            doubled.push_back(what + " (columns " + std::to_string(slot + 1) + " and " +
                              std::to_string(column + 1) + ")");
        }
    };
    for (std::size_t column = 0; column < header.size(); ++column) {
        const std::string name = HeaderWord(header[column]);
        if (IsDateName(name)) {
            take(date, column, "a date column");
        } else if (IsDrawingName(name)) {
            take(drawing, column, "a drawing-number column");
        } else if (IsBonusName(name)) {
            take(bonus, column, "a bonus column");
        } else if (const int index = RegularNumberIndex(name); index > 0) {
            take(numbers[static_cast<std::size_t>(index - 1)], column,
                 "number " + std::to_string(index));
        }
    }

    std::vector<std::string> missing;
    if (date == kNone && drawing == kNone) {
        missing.push_back("a date");
    }
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (numbers[i] == kNone) {
            missing.push_back("number " + std::to_string(i + 1));
        }
    }
    if (bonus == kNone) {
        missing.push_back("a bonus");
    }
    if (missing.empty() && doubled.empty()) {
        ColumnLayout layout;
        layout.orderIsDate = date != kNone;
        layout.order = layout.orderIsDate ? date : drawing;
        layout.numbers = numbers;
        layout.bonus = bonus;
        return layout;
    }
    std::string why;
    if (!missing.empty()) {
        why = "no column for ";
        for (std::size_t i = 0; i < missing.size(); ++i) {
            why += (i == 0 ? "" : i + 1 == missing.size() ? " or " : ", ") + missing[i];
        }
    }
    for (const std::string& d : doubled) {
        why += (why.empty() ? "" : "; ") + std::string("two columns for ") + d;
    }
    fault = "the columns cannot be recognised (" + why + "); the header holds " +
            HeaderText(header) + "; name them with --columns date=1,numbers=2-7,bonus=8";
    return std::nullopt;
}

namespace {

// One column cannot be two things: every row would then be refused for it. The fault that
// says which column, or empty.
std::string ColumnClash(const ColumnLayout& layout, std::string_view original) {
    const std::string orderName = layout.orderIsDate ? "the date" : "the drawing number";
    const auto inNumbers = [&](std::size_t column) {
        return column >= layout.numbers.front() && column <= layout.numbers.back();
    };
    std::string clash;
    if (layout.order == layout.bonus) {
        clash = orderName + " and the bonus";
    } else if (inNumbers(layout.order)) {
        clash = orderName + " and a number";
    } else if (inNumbers(layout.bonus)) {
        clash = "the bonus and a number";
    }
    if (clash.empty()) {
        return "";
    }
    const std::size_t column =
        layout.order == layout.bonus || inNumbers(layout.order) ? layout.order : layout.bonus;
    return "--columns gives column " + std::to_string(column + 1) + " to both " + clash + ", in '" +
           std::string(original) + "'";
}

}  // namespace

std::optional<ColumnLayout> ParseColumnsOption(std::string_view text, std::string& fault) {
    const std::string_view original = text;
    ColumnLayout layout;
    bool order = false;
    bool numbers = false;
    bool bonus = false;
    auto column = [](std::string_view digits, std::size_t& value) {
        const std::optional<std::uint64_t> number = DigitsValue(digits, 4);
        if (!number) {
            return false;
        }
        value = static_cast<std::size_t>(*number);
        if (value == 0) {
            return false;
        }
        --value;
        return true;
    };
    fault =
        "--columns wants date=N,numbers=A-B,bonus=N with column numbers from 1 and six "
        "number columns, not '" +
        std::string(text) + "'";
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        const std::size_t equals = item.find('=');
        if (equals == std::string_view::npos) {
            return std::nullopt;
        }
        const std::string_view key = item.substr(0, equals);
        const std::string_view value = item.substr(equals + 1);
        if (key == "date" || key == "drawing") {
            if (order || !column(value, layout.order)) {
                return std::nullopt;
            }
            layout.orderIsDate = key == "date";
            order = true;
        } else if (key == "numbers") {
            const std::size_t dash = value.find('-');
            std::size_t first = 0;
            std::size_t last = 0;
            if (numbers || dash == std::string_view::npos ||
                !column(value.substr(0, dash), first) || !column(value.substr(dash + 1), last) ||
                last != first + kRegularMarks - 1) {
                return std::nullopt;
            }
            for (std::size_t i = 0; i < kRegularMarks; ++i) {
                layout.numbers[i] = first + i;
            }
            numbers = true;
        } else if (key == "bonus") {
            if (bonus || !column(value, layout.bonus)) {
                return std::nullopt;
            }
            bonus = true;
        } else {
            return std::nullopt;
        }
    }
    if (!order || !numbers || !bonus) {
        return std::nullopt;
    }
    fault = ColumnClash(layout, original);
    if (!fault.empty()) {
        return std::nullopt;
    }
    fault.clear();
    return layout;
}

bool IsNumberColumnWord(std::string_view word) {
    static constexpr std::string_view kWords[] = {"",
                                                  "n",
                                                  "no",
                                                  "nr",
                                                  "num",
                                                  "number",
                                                  "numbers",
                                                  "ball",
                                                  "balls",
                                                  "bola",
                                                  "numero",
                                                  "numeros",
                                                  "numberdrawn",
                                                  "drawnnumber",
                                                  "winningnumber",
                                                  "winningnumbers",
                                                  "winningball",
                                                  "mainnumber",
                                                  "main",
                                                  "mainball",
                                                  "regular",
                                                  "regularnumber",
                                                  "whiteball",
                                                  "wb"};
    return std::find(std::begin(kWords), std::end(kWords), word) != std::end(kWords);
}

}  // namespace drawmark
