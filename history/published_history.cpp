// A history as a lottery or an open data set publishes it: its own header, separators,
// quoting, date forms, row order and columns the statistics do not use. The columns are
// told from the header's words and matched to the game's draws in order: the main numbers,
// then each extra draw. Every row is checked against the format of the era of its date.
#include "history/published_history.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <utility>

#include "history/csv_reader.h"
#include "history/history_columns.h"
#include "history/history_import.h"
#include "history/history_text.h"
#include "history/line_faults.h"

namespace drawmark {

namespace {

// What a column of a history holds.
enum class Role { Ignored, Date, Day, Month, Year, Weekday, Main, MainList, Extra, Machine, Set };

struct ColumnRole {
    Role role = Role::Ignored;
    std::string stem;  // of an extra draw's column: the draw's kind, as "bonus" or "star"
};

bool OneOf(std::string_view word, std::initializer_list<std::string_view> words) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

// The word without a number at its end ("number3" -> "number"), and whether it had one.
std::string_view Stem(std::string_view word, bool& numbered) {
    std::size_t end = word.size();
    while (end > 0 && std::isdigit(static_cast<unsigned char>(word[end - 1]))) {
        --end;
    }
    numbered = end < word.size();
    return word.substr(0, end);
}

// The kind of extra draw a column's stem names, or empty.
std::string_view ExtraKind(std::string_view stem) {
    struct Kind {
        std::string_view kind;
        std::initializer_list<std::string_view> stems;
    };
    static const Kind kKinds[] = {
        {"bonus", {"bonus", "bonusball", "bonusnumber", "bonusno", "bonusnum", "bn", "bb"}},
        {"supplementary",
         {"supplementary", "supplementarynumber", "supplementaries", "supp", "supps", "sup"}},
        {"star", {"star", "stars", "luckystar", "luckystars", "starnumber", "etoile"}},
        {"powerball", {"powerball", "pb", "powerballnumber", "redball"}},
        {"mega", {"megaball", "mega", "megaballnumber", "goldball"}},
        {"extra",
         {"extra", "extranumber", "extraball", "additional", "additionalnumber", "specialnumber",
          "sno"}},
        {"complementario", {"complementario", "complementary", "comp", "compl"}},
        {"jolly", {"jolly", "jollynumber"}},
        {"superstar", {"superstar"}},
        {"superzahl", {"superzahl", "sz"}},
        {"zusatzzahl", {"zusatzzahl", "zz"}},
        {"euro", {"euro", "euronumber", "euronumbers", "eurozahl", "eurozahlen"}},
        {"reintegro", {"reintegro"}},
    };
    for (const Kind& kind : kKinds) {
        if (OneOf(stem, kind.stems)) {
            return kind.kind;
        }
    }
    return {};
}

ColumnRole RoleOf(const std::string& field) {
    const std::string word = HeaderWord(field);
    bool numbered = false;
    const std::string_view stem = Stem(word, numbered);
    if (OneOf(word, {"date", "drawdate", "drawingdate", "datedrawn", "dateofdraw", "fecha",
                     "fechasorteo", "fechadelsorteo", "datum", "ziehungsdatum", "data"})) {
        return {Role::Date, {}};
    }
    if (OneOf(word, {"dd", "dayofmonth", "dia"})) {
        return {Role::Day, {}};
    }
    if (OneOf(word, {"mmm", "mm", "month", "mon", "mes"})) {
        return {Role::Month, {}};
    }
    if (OneOf(word, {"yyyy", "yy", "year", "ano", "anio"})) {
        return {Role::Year, {}};
    }
    if (OneOf(word, {"day", "weekday", "dow", "dayofweek", "drawday"})) {
        return {Role::Weekday, {}};
    }
    if (OneOf(word, {"machine", "drawmachine", "machinename", "machineused"})) {
        return {Role::Machine, {}};
    }
    if (OneOf(word, {"set", "ballset", "ballsetused", "setused"})) {
        return {Role::Set, {}};
    }
    if (numbered && IsNumberColumnWord(stem)) {
        return {Role::Main, {}};
    }
    if (!numbered && OneOf(word, {"winningnumbers", "winningnumber", "numbers", "numbersdrawn",
                                  "drawnnumbers", "balls", "mainnumbers", "whiteballs", "results",
                                  "combination", "combinacion"})) {
        return {Role::MainList, {}};
    }
    if (const std::string_view kind = ExtraKind(stem); !kind.empty()) {
        return {Role::Extra, std::string(kind)};
    }
    return {};
}

// Whether the kind of a header's extra columns is the draw's own (EuroMillions' "stars"
// are headed "Star 1", Germany's "superzahl" "SZ"), so that it is matched to that draw
// before the columns are taken in order.
bool KindNamesDraw(std::string_view kind, std::string_view drawName) {
    if (drawName.starts_with("extra") && drawName.size() > 5) {
        return false;  // a FORMAT's draws, extra1, extra2...: taken in order
    }
    const std::string word = HeaderWord(drawName);
    bool numbered = false;
    return ExtraKind(Stem(word, numbered)) == kind;
}

// Where a history's fields are, counted from 0.
struct Layout {
    std::optional<std::size_t> date;  // one field; or day, month and year in three
    std::optional<std::size_t> day, month, year;
    std::vector<std::size_t> main;        // one field a number
    std::optional<std::size_t> mainList;  // or all in one field
    // For each extra draw of the game, its fields; empty for one that is the last number of
    // mainList.
    std::vector<std::vector<std::size_t>> extras;
    bool lastExtraInList = false;
    std::optional<std::size_t> machine, ballSet;

    std::size_t Width() const {
        std::size_t width = 0;
        for (const std::optional<std::size_t>& field :
             {date, day, month, year, mainList, machine, ballSet}) {
            width = std::max(width, field ? *field + 1 : 0);
        }
        for (std::size_t field : main) {
            width = std::max(width, field + 1);
        }
        for (const auto& extra : extras) {
            for (std::size_t field : extra) {
                width = std::max(width, field + 1);
            }
        }
        return width;
    }
};

// How many numbers each extra draw takes at the most over the game's eras.
std::vector<int> MostOfEachExtra(const ChosenGame& game) {
    std::vector<int> most(game.extraNames.size(), 0);
    for (const ChosenGame::Era& era : game.eras) {
        for (std::size_t i = 0; i < era.format.extras.size() && i < most.size(); ++i) {
            most[i] = std::max(most[i], era.format.extras[i].count);
        }
    }
    return most;
}

// The --columns form that would read a history of this game, for a message.
std::string ColumnsExample(const ChosenGame& game) {
    const GameFormat& newest = game.eras.back().format;
    std::size_t column = 2;
    std::string text = "date=1,numbers=2-" + std::to_string(column + newest.mainCount - 1);
    column += static_cast<std::size_t>(newest.mainCount);
    for (std::size_t i = 0; i < newest.extras.size(); ++i) {
        const int count = newest.extras[i].count;
        text += "," + game.extraNames[i] + "=" + std::to_string(column);
        if (count > 1) {
            text += "-" + std::to_string(column + static_cast<std::size_t>(count) - 1);
        }
        column += static_cast<std::size_t>(count);
    }
    return text;
}

std::optional<Layout> LayoutOfHeader(const std::vector<std::string>& header, const ChosenGame& game,
                                     std::string& fault) {
    Layout layout;
    std::optional<std::size_t> weekday;
    // The extra columns by kind, kinds in the order the header first names them.
    std::vector<std::pair<std::string, std::vector<std::size_t>>> groups;
    for (std::size_t i = 0; i < header.size(); ++i) {
        const ColumnRole role = RoleOf(header[i]);
        const auto first = [&](std::optional<std::size_t>& field) {
            if (!field) {
                field = i;
            }
        };
        switch (role.role) {
            case Role::Date:
                first(layout.date);
                break;
            case Role::Day:
                first(layout.day);
                break;
            case Role::Month:
                first(layout.month);
                break;
            case Role::Year:
                first(layout.year);
                break;
            case Role::Weekday:
                first(weekday);
                break;
            case Role::Main:
                layout.main.push_back(i);
                break;
            case Role::MainList:
                first(layout.mainList);
                break;
            case Role::Extra: {
                auto group = std::find_if(groups.begin(), groups.end(),
                                          [&](const auto& g) { return g.first == role.stem; });
                if (group == groups.end()) {
                    groups.push_back({role.stem, {}});
                    group = groups.end() - 1;
                }
                group->second.push_back(i);
                break;
            }
            case Role::Machine:
                first(layout.machine);
                break;
            case Role::Set:
                first(layout.ballSet);
                break;
            case Role::Ignored:
                break;
        }
    }
    // A weekday column named "Day" is the day of the month where nothing else is.
    if (!layout.day && weekday && layout.month && layout.year) {
        layout.day = weekday;
    }
    const bool threeFields = layout.day && layout.month && layout.year;
    const std::string why = "; name its columns with --columns " + ColumnsExample(game);
    if (!layout.date && !threeFields) {
        fault =
            "the header names no date column (or day, month and year): " + HeaderText(header) + why;
        return std::nullopt;
    }
    if (!layout.main.empty()) {
        layout.mainList.reset();
    } else if (!layout.mainList) {
        fault = "the header names no column of the main numbers: " + HeaderText(header) + why;
        return std::nullopt;
    }
    // Each extra draw takes the group of its own kind, else the next group in order.
    std::vector<bool> taken(groups.size(), false);
    layout.extras.resize(game.extraNames.size());
    std::vector<bool> assigned(game.extraNames.size(), false);
    for (std::size_t d = 0; d < game.extraNames.size(); ++d) {
        for (std::size_t g = 0; g < groups.size(); ++g) {
            if (!taken[g] && KindNamesDraw(groups[g].first, game.extraNames[d])) {
                layout.extras[d] = groups[g].second;
                taken[g] = assigned[d] = true;
                break;
            }
        }
    }
    for (std::size_t d = 0, g = 0; d < game.extraNames.size(); ++d) {
        if (assigned[d]) {
            continue;
        }
        while (g < groups.size() && taken[g]) {
            ++g;
        }
        if (g < groups.size()) {
            layout.extras[d] = groups[g].second;
            taken[g] = assigned[d] = true;
            continue;
        }
        // The last extra draw of one number may stand at the end of the main numbers'
        // field ("05 14 19 46 64 22" with the powerball last).
        const std::vector<int> most = MostOfEachExtra(game);
        if (layout.mainList && d + 1 == game.extraNames.size() && most[d] == 1) {
            layout.lastExtraInList = true;
            continue;
        }
        fault = "the header names no column of the " + game.extraNames[d] +
                " draw: " + HeaderText(header) + why;
        return std::nullopt;
    }
    return layout;
}

// "3-8" or "7": the columns, counted from 1, as fields from 0.
std::optional<std::vector<std::size_t>> ColumnRange(std::string_view text) {
    const std::size_t dash = text.find('-');
    const std::optional<std::uint64_t> from = DigitsValue(text.substr(0, dash), 3);
    const std::optional<std::uint64_t> to =
        dash == std::string_view::npos ? from : DigitsValue(text.substr(dash + 1), 3);
    if (!from || !to || *from < 1 || *to < *from) {
        return std::nullopt;
    }
    std::vector<std::size_t> fields;
    for (std::uint64_t c = *from; c <= *to; ++c) {
        fields.push_back(static_cast<std::size_t>(c - 1));
    }
    return fields;
}

std::optional<Layout> LayoutOfOption(std::string_view text, const ChosenGame& game,
                                     std::string& fault) {
    Layout layout;
    layout.extras.resize(game.extraNames.size());
    std::vector<bool> extraGiven(game.extraNames.size(), false);
    std::map<std::size_t, std::string> used;  // field -> the key that took it
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view part = text.substr(start, comma - start);
        start = comma + 1;
        const std::size_t equals = part.find('=');
        const std::string key(part.substr(0, equals));
        const std::optional<std::vector<std::size_t>> fields =
            equals == std::string_view::npos ? std::nullopt : ColumnRange(part.substr(equals + 1));
        if (!fields) {
            fault = "--columns takes KEY=COLUMN or KEY=FIRST-LAST, not '" + std::string(part) +
                    "' (as in " + ColumnsExample(game) + ")";
            return std::nullopt;
        }
        for (std::size_t field : *fields) {
            const auto [at, fresh] = used.emplace(field, key);
            if (!fresh) {
                fault = "--columns gives column " + std::to_string(field + 1) + " to both " +
                        at->second + " and " + key;
                return std::nullopt;
            }
        }
        const bool one = fields->size() == 1;
        if (key == "date" && one) {
            layout.date = fields->front();
        } else if (key == "day" && one) {
            layout.day = fields->front();
        } else if (key == "month" && one) {
            layout.month = fields->front();
        } else if (key == "year" && one) {
            layout.year = fields->front();
        } else if (key == "machine" && one) {
            layout.machine = fields->front();
        } else if (key == "set" && one) {
            layout.ballSet = fields->front();
        } else if (key == "numbers") {
            if (one) {
                layout.mainList = fields->front();
            } else {
                layout.main = *fields;
            }
        } else {
            std::size_t draw = game.extraNames.size();
            for (std::size_t d = 0; d < game.extraNames.size(); ++d) {
                if (key == game.extraNames[d] || key == "extra" + std::to_string(d + 1)) {
                    draw = d;
                }
            }
            if (draw == game.extraNames.size()) {
                std::string keys = "date, numbers";
                for (std::size_t d = 0; d < game.extraNames.size(); ++d) {
                    keys += ", " + game.extraNames[d];
                }
                fault = "--columns has no key '" + key + "' for " + game.Label() +
                        " (its keys: " + keys + ", day, month, year, machine, set)";
                return std::nullopt;
            }
            layout.extras[draw] = *fields;
            extraGiven[draw] = true;
        }
        if (comma == text.size()) {
            break;
        }
    }
    if (!layout.date && !(layout.day && layout.month && layout.year)) {
        fault = "--columns names no date (date=N, or day=, month= and year=)";
        return std::nullopt;
    }
    if (layout.main.empty() && !layout.mainList) {
        fault = "--columns names no main numbers (numbers=FIRST-LAST)";
        return std::nullopt;
    }
    for (std::size_t d = 0; d < game.extraNames.size(); ++d) {
        if (extraGiven[d]) {
            continue;
        }
        if (layout.mainList && d + 1 == game.extraNames.size() && MostOfEachExtra(game)[d] == 1) {
            layout.lastExtraInList = true;
            continue;
        }
        fault = "--columns names no column of the " + game.extraNames[d] + " draw (" +
                game.extraNames[d] + "=N)";
        return std::nullopt;
    }
    return layout;
}

// A number field as read, small, as a long history holds a million of rows: its whole
// number, or kEmptyField, or -2 - i for the text i of the odd texts kept aside for the fault.
constexpr int kEmptyField = -1;

struct OddTexts {
    std::vector<std::string> texts;

    int CodeOf(std::string_view text) {
        if (text.empty()) {
            return kEmptyField;
        }
        if (const std::optional<std::uint64_t> value = DigitsValue(text, 3)) {
            return static_cast<int>(*value);
        }
        texts.emplace_back(text);
        return -2 - static_cast<int>(texts.size() - 1);
    }
    const std::string& TextOf(int code) const { return texts[static_cast<std::size_t>(-2 - code)]; }
};

// One row as read, before its date's era is known.
struct RawRow {
    std::size_t line = 0;
    std::string date;
    std::vector<int> main;  // the codes of the main numbers' fields
    std::vector<std::vector<int>> extras;
    std::string machine, ballSet;
};

// The numbers of a field that holds several, separated by blanks, '|', '-' or ','.
std::vector<std::string> SplitList(std::string_view field) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : field) {
        if (c == ' ' || c == '\t' || c == '|' || c == '-' || c == ',') {
            if (!part.empty()) {
                parts.push_back(std::move(part));
                part.clear();
            }
        } else {
            part += c;
        }
    }
    if (!part.empty()) {
        parts.push_back(std::move(part));
    }
    return parts;
}

RawRow RowOf(const CsvRecord& record, const Layout& layout, OddTexts& odd) {
    RawRow row;
    row.line = record.line;
    const auto field = [&](std::size_t i) { return std::string(Trimmed(record.fields[i])); };
    if (layout.date) {
        row.date = field(*layout.date);
    } else {
        // Day, month and year as one date the date rules read: "18 Jan 2023" or ISO.
        const std::string month = field(*layout.month);
        const bool named = !month.empty() && std::isalpha(static_cast<unsigned char>(month[0]));
        row.date = named
                       ? field(*layout.day) + " " + month + " " + field(*layout.year)
                       : field(*layout.year) + "-" + (month.size() == 1 ? "0" : "") + month + "-" +
                             (field(*layout.day).size() == 1 ? "0" : "") + field(*layout.day);
    }
    if (layout.mainList) {
        for (const std::string& part : SplitList(record.fields[*layout.mainList])) {
            row.main.push_back(odd.CodeOf(part));
        }
    } else {
        for (std::size_t i : layout.main) {
            row.main.push_back(odd.CodeOf(Trimmed(record.fields[i])));
        }
    }
    for (const auto& extra : layout.extras) {
        row.extras.emplace_back();
        for (std::size_t i : extra) {
            row.extras.back().push_back(odd.CodeOf(Trimmed(record.fields[i])));
        }
    }
    if (layout.machine) {
        row.machine = field(*layout.machine);
    }
    if (layout.ballSet) {
        row.ballSet = field(*layout.ballSet);
    }
    return row;
}

// Under --columns the first row is a header only when none of its number fields holds a
// whole number.
bool HoldsANumber(const RawRow& row) {
    const auto number = [](int code) { return code >= 0; };
    if (std::any_of(row.main.begin(), row.main.end(), number)) {
        return true;
    }
    return std::any_of(row.extras.begin(), row.extras.end(), [&](const auto& extra) {
        return std::any_of(extra.begin(), extra.end(), number);
    });
}

// The faults of the rows, put into the history once all are found.
class FaultList {
  public:
    void Add(std::size_t line, std::string text) { faults_.Add(line, std::move(text)); }
    bool Empty() const { return faults_.Empty(); }
    void Into(PublishedHistory& history, std::string_view name) const {
        history.faultCount = faults_.Count();
        history.faults = faults_.Lines(name);
        history.drawings.clear();
    }

  private:
    LineFaults faults_;
};

std::string EraText(const ChosenGame& game, std::size_t era) {
    const ChosenGame::Era& e = game.eras[era];
    return e.from.empty() ? e.formatText : "the " + e.formatText + " era from " + e.from;
}

// The numbers of one draw's fields: the filled ones, as whole numbers; the count of the
// era checked. False, with the fault added, when they do not fit.
bool TakeNumbers(const std::vector<int>& codes, int wanted, std::string_view what,
                 const std::string& era, std::size_t line, FaultList& faults,
                 std::vector<int>& numbers, const OddTexts& odd) {
    std::size_t filled = 0;
    for (int code : codes) {
        if (code == kEmptyField) {
            continue;
        }
        ++filled;
        if (code < 0) {
            faults.Add(line, QuotedField(odd.TextOf(code)) + " among the " + std::string(what) +
                                 " is not a whole number");
            return false;
        }
        numbers.push_back(code);
    }
    if (filled != static_cast<std::size_t>(wanted)) {
        faults.Add(line, "the row holds " + std::to_string(filled) + " " + std::string(what) +
                             ", " + era + " draws " + std::to_string(wanted));
        return false;
    }
    return true;
}

// A drawing of the row under the format of its era, or none with its faults added.
std::optional<PublishedDrawing> DrawingOf(const RawRow& row, const Layout& layout,
                                          const ChosenGame& game, std::size_t eraIndex,
                                          FaultList& faults, const OddTexts& odd) {
    const GameFormat& format = game.eras[eraIndex].format;
    const std::string era = EraText(game, eraIndex);
    PublishedDrawing drawing;
    drawing.line = row.line;
    drawing.era = eraIndex;
    drawing.machine = row.machine;
    drawing.ballSet = row.ballSet;
    std::vector<int> mainTexts = row.main;
    std::vector<int> listedExtra;
    const bool extraFromList = layout.lastExtraInList &&
                               format.extras.size() == game.extraNames.size() &&
                               mainTexts.size() == static_cast<std::size_t>(format.mainCount) + 1;
    if (extraFromList) {
        listedExtra.push_back(mainTexts.back());
        mainTexts.pop_back();
    }
    // Every fault of the row is told, not only its first.
    bool whole = TakeNumbers(mainTexts, format.mainCount, "main numbers", era, row.line, faults,
                             drawing.main, odd);
    std::vector<bool> seen(static_cast<std::size_t>(kHighestNumber) + 1, false);
    for (int number : drawing.main) {
        if (number < 1 || number > format.mainHigh) {
            faults.Add(row.line, "the main number " + std::to_string(number) +
                                     " is not from 1 to " + std::to_string(format.mainHigh) + " (" +
                                     era + ")");
            whole = false;
        } else if (seen[static_cast<std::size_t>(number)]) {
            faults.Add(row.line, "the main number " + std::to_string(number) + " comes twice");
            whole = false;
        } else {
            seen[static_cast<std::size_t>(number)] = true;
        }
    }
    for (std::size_t d = 0; d < game.extraNames.size(); ++d) {
        const std::string& name = game.extraNames[d];
        const std::vector<int>& texts =
            layout.lastExtraInList && d + 1 == game.extraNames.size() ? listedExtra : row.extras[d];
        if (d >= format.extras.size()) {
            // A draw this era does not have: its fields must be empty.
            std::vector<int> none;
            if (!TakeNumbers(texts, 0, name + " numbers", era, row.line, faults, none, odd)) {
                whole = false;
            }
            continue;
        }
        const ExtraDraw& extra = format.extras[d];
        std::vector<int> numbers;
        if (!TakeNumbers(texts, extra.count, name + " numbers", era, row.line, faults, numbers,
                         odd)) {
            whole = false;
            continue;
        }
        std::vector<bool> own(static_cast<std::size_t>(kHighestNumber) + 1, false);
        for (int number : numbers) {
            const bool same = extra.drum == ExtraDraw::Drum::Same;
            std::vector<bool>& taken = same ? seen : own;
            if (number < extra.low || number > extra.high) {
                faults.Add(row.line, "the " + name + " number " + std::to_string(number) +
                                         " is not from " + std::to_string(extra.low) + " to " +
                                         std::to_string(extra.high) + " (" + era + ")");
                whole = false;
            } else if (taken[static_cast<std::size_t>(number)]) {
                faults.Add(row.line, "the " + name + " number " + std::to_string(number) +
                                         (same ? " is drawn already as a main or extra number"
                                               : " comes twice"));
                whole = false;
            } else {
                taken[static_cast<std::size_t>(number)] = true;
            }
        }
        drawing.extras.push_back(std::move(numbers));
    }
    if (!whole) {
        return std::nullopt;
    }
    return drawing;
}

}  // namespace

PublishedHistory ReadPublishedHistory(FileSystem& files, std::string_view csvName,
                                      std::string_view displayName, const ChosenGame& game,
                                      const PublishedReadOptions& options) {
    PublishedHistory history;
    FaultList faults;
    std::optional<Layout> layout;
    if (options.columns) {
        std::string fault;
        layout = LayoutOfOption(*options.columns, game, fault);
        if (!layout) {
            faults.Add(0, fault);
            faults.Into(history, displayName);
            return history;
        }
    }
    std::vector<RawRow> rows;
    OddTexts odd;
    try {
        CsvReader reader(files, csvName);
        CsvRecord record;
        bool header = true;
        while (reader.Next(record)) {
            if (IsBlank(record)) {
                continue;
            }
            if (header && !layout) {
                header = false;
                std::string fault;
                layout = LayoutOfHeader(record.fields, game, fault);
                if (!layout) {
                    faults.Add(record.line, fault);
                    break;
                }
                continue;
            }
            if (header && options.columns) {
                // A machine or set column past the first row is one the file does not have,
                // not a fault of every row.
                const std::size_t width = record.fields.size();
                for (const auto& [field, key] :
                     {std::pair{layout->machine, "machine"}, std::pair{layout->ballSet, "set"}}) {
                    if (field && *field >= width) {
                        faults.Add(
                            0, std::string("--columns ") + key + "=" + std::to_string(*field + 1) +
                                   ": the file has no such column (its rows have " +
                                   std::to_string(width) + (width == 1 ? " field)" : " fields)"));
                        break;
                    }
                }
                if (!faults.Empty()) {
                    history.columnsFault = true;
                    break;
                }
            }
            if (record.fields.size() < layout->Width()) {
                faults.Add(record.line, "the row has " + std::to_string(record.fields.size()) +
                                            (record.fields.size() == 1 ? " field" : " fields") +
                                            ", the columns need " +
                                            std::to_string(layout->Width()));
                header = false;
                continue;
            }
            RawRow row = RowOf(record, *layout, odd);
            if (header) {
                header = false;
                if (!HoldsANumber(row)) {
                    continue;
                }
            }
            rows.push_back(std::move(row));
        }
        reader.Close();
        if (header && rows.empty() && faults.Empty()) {
            faults.Add(0, "the file is empty");
        }
    } catch (const CsvError& error) {
        faults.Add(error.Line(), error.what());
        rows.clear();
    } catch (const RunTimeError& error) {
        throw NamedFileError(std::string(displayName), error);
    }
    if (!faults.Empty()) {
        faults.Into(history, displayName);
        return history;
    }

    std::vector<std::string_view> dateTexts;
    dateTexts.reserve(rows.size());
    for (const RawRow& row : rows) {
        dateTexts.push_back(row.date);
    }
    const DateColumn dates = ReadDateColumn(dateTexts, options.dayMonth);
    if (!dates.columnFault.empty()) {
        faults.Add(0, dates.columnFault);
        faults.Into(history, displayName);
        return history;
    }
    history.hasMachines = layout->machine.has_value();
    history.hasBallSets = layout->ballSet.has_value();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!dates.days[i]) {
            faults.Add(rows[i].line, dates.faults[i]);
            continue;
        }
        const CalendarDate date = *dates.days[i];
        if ((options.since && date < *options.since) || (options.until && date > *options.until)) {
            ++history.passedOver;
            continue;
        }
        const std::string iso = date.IsoText();
        const std::size_t era = game.EraOn(iso);
        if (era == ChosenGame::kNoEra) {
            faults.Add(rows[i].line, "the drawing of " + iso + " comes before the first era of " +
                                         game.Label() + ", from " + game.eras.front().from);
            continue;
        }
        if (std::optional<PublishedDrawing> drawing =
                DrawingOf(rows[i], *layout, game, era, faults, odd)) {
            drawing->date = date;
            history.drawings.push_back(std::move(*drawing));
        }
        rows[i] = RawRow{};  // read: let it go, so that the row and its drawing are not both held
    }
    if (!faults.Empty()) {
        faults.Into(history, displayName);
        return history;
    }
    // Newest first as published: turned round, so that drawings of one date keep the order
    // in which they were drawn; then in order of date.
    std::vector<PublishedDrawing>& drawings = history.drawings;
    if (drawings.size() > 1 && drawings.front().date > drawings.back().date) {
        std::reverse(drawings.begin(), drawings.end());
    }
    std::stable_sort(
        drawings.begin(), drawings.end(),
        [](const PublishedDrawing& a, const PublishedDrawing& b) { return a.date < b.date; });
    return history;
}

}  // namespace drawmark
