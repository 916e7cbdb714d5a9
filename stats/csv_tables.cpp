#include "stats/csv_tables.h"

#include "stats/number_writing.h"

namespace drawmark {

namespace {

std::string Row(std::initializer_list<std::string> fields) {
    std::string row;
    for (const std::string& field : fields) {
        row += (row.empty() ? "" : ",") + field;
    }
    return row + "\n";
}

std::string Num(double value) {
    return RoundTripText(value);
}
std::string Num(std::uint64_t value) {
    return std::to_string(value);
}
std::string Num(int value) {
    return std::to_string(value);
}

}  // namespace

std::optional<CsvTable> CsvTableNamed(std::string_view name) {
    if (name == "numbers")
        return CsvTable::Numbers;
    if (name == "pairs")
        return CsvTable::Pairs;
    if (name == "shared")
        return CsvTable::Shared;
    if (name == "twins")
        return CsvTable::Twins;
    return std::nullopt;
}

std::string CsvTableText(const HistoryFigures& f, CsvTable table) {
    std::string out;
    switch (table) {
        case CsvTable::Numbers:
            out = Row({"number", "regular", "regular_expected", "regular_z", "bonus",
                       "bonus_expected", "bonus_z", "total", "total_expected", "total_z", "gap",
                       "gap_chance"});
            for (const NumberRow& r : f.numbers) {
                out += Row({Num(r.number), Num(r.regular), Num(r.regularChance.expected),
                            Num(r.regularChance.z), Num(r.bonus), Num(r.bonusChance.expected),
                            Num(r.bonusChance.z), Num(r.total), Num(r.totalChance.expected),
                            Num(r.totalChance.z), Num(r.gap), Num(r.gapChance)});
            }
            break;
        case CsvTable::Pairs:
            out = Row({"a", "b", "count", "expected", "z"});
            for (const PairRow& p : f.pairs) {
                out += Row(
                    {Num(p.a), Num(p.b), Num(p.count), Num(p.chance.expected), Num(p.chance.z)});
            }
            break;
        case CsvTable::Shared:
            out = Row({"numbers", "observed", "expected"});
            for (const SharedRow& s : f.shared) {
                out += Row({Num(s.numbers), Num(s.observed), Num(s.expected)});
            }
            break;
        case CsvTable::Twins:
            out = Row({"count", "seed", "hottest", "coldest", "chi_square", "longest_gap",
                       "largest_pair"});
            if (f.twins) {
                const TwinPercentiles& t = *f.twins;
                out += Row({Num(t.count), Num(t.seed), Num(t.hottest), Num(t.coldest),
                            Num(t.chiSquare), Num(t.longestGap), Num(t.largestPair)});
            }
            break;
    }
    return out;
}

}  // namespace drawmark
