#include "stats/csv_tables.h"

#include "stats/number_writing.h"

namespace drawmark {

std::string CsvRow(std::initializer_list<std::string> fields) {
    std::string row;
    for (const std::string& field : fields) {
        row += (row.empty() ? "" : ",") + field;
    }
    return row + "\n";
}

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
            if (!IsSixOfFortyNineWithBonus(f.format)) {
                // Any other game: one row for each number of each pool.
                out =
                    CsvRow({"pool", "number", "count", "expected", "z", "p", "gap", "gap_chance"});
                for (std::size_t p = 0; p < f.pools.size(); ++p) {
                    for (const PoolNumber& n : f.pools[p].numbers) {
                        const auto at = static_cast<std::size_t>(n.number);
                        out += CsvRow({f.pools[p].name, DataText(n.number), DataText(n.count),
                                       DataText(n.chance.expected), DataText(n.chance.z),
                                       DataText(n.p), p == 0 ? DataText(f.gaps[at]) : "",
                                       p == 0 ? ChanceData(f.gapChances[at]) : ""});
                    }
                }
                break;
            }
            out = CsvRow({"number", "regular", "regular_expected", "regular_z", "bonus",
                          "bonus_expected", "bonus_z", "total", "total_expected", "total_z", "gap",
                          "gap_chance"});
            for (const NumberRow& r : f.numbers) {
                out += CsvRow({DataText(r.number), DataText(r.regular),
                               DataText(r.regularChance.expected), DataText(r.regularChance.z),
                               DataText(r.bonus), DataText(r.bonusChance.expected),
                               DataText(r.bonusChance.z), DataText(r.total),
                               DataText(r.totalChance.expected), DataText(r.totalChance.z),
                               DataText(r.gap), ChanceData(r.gapChance)});
            }
            break;
        case CsvTable::Pairs:
            out = CsvRow({"a", "b", "count", "expected", "z", "p"});
            for (const PairRow& p : f.pairs) {
                out += CsvRow({DataText(p.a), DataText(p.b), DataText(p.count),
                               DataText(p.chance.expected), DataText(p.chance.z), DataText(p.p)});
            }
            break;
        case CsvTable::Shared:
            out = CsvRow({"numbers", "observed", "expected"});
            for (const SharedRow& s : f.shared) {
                out += CsvRow({DataText(s.numbers), DataText(s.observed), DataText(s.expected)});
            }
            break;
        case CsvTable::Twins:
            out = CsvRow({"count", "seed", "hottest", "coldest", "chi_square", "longest_gap",
                          "largest_pair"});
            if (f.twins) {
                const TwinPercentiles& t = *f.twins;
                out += CsvRow({DataText(t.count), DataText(t.seed), DataText(t.hottest),
                               DataText(t.coldest), DataText(t.chiSquare), DataText(t.longestGap),
                               DataText(t.largestPair)});
            }
            break;
    }
    return out;
}

}  // namespace drawmark
