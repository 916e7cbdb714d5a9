#include "stats/page_tables.h"

#include <algorithm>
#include <cmath>

#include "stats/number_writing.h"
#include "stats/text_escapes.h"

namespace drawmark {

namespace {

std::string Cell(const std::string& text) {
    return "<td>" + XmlText(text) + "</td>";
}

std::string Head(const std::vector<std::string>& columns) {
    std::string head = "<thead><tr>";
    for (const std::string& column : columns) {
        head += "<th>" + XmlText(column) + "</th>";
    }
    return head + "</tr></thead>\n";
}

std::string Table(const std::string& caption, const std::vector<std::string>& columns,
                  const std::string& rows) {
    return "<table>\n<caption>" + XmlText(caption) + "</caption>\n" + Head(columns) + "<tbody>\n" +
           rows + "</tbody>\n</table>\n";
}

// The first of a ranking's two ends, then the other, each in its own order: the indices of
// the hottest first and of the coldest first, ties to the lower number or pair.
template <typename Row, typename Count>
std::pair<std::vector<const Row*>, std::vector<const Row*>> Ends(const std::vector<Row>& rows,
                                                                 Count count) {
    std::vector<const Row*> order;
    for (const Row& row : rows) {
        order.push_back(&row);
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](const Row* x, const Row* y) { return count(*x) > count(*y); });
    const std::size_t shown = std::min(kRankedRows, order.size());
    std::vector<const Row*> hot(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(shown));
    std::stable_sort(order.begin(), order.end(),
                     [&](const Row* x, const Row* y) { return count(*x) < count(*y); });
    std::vector<const Row*> cold(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(shown));
    return {hot, cold};
}

std::string FigureCells(std::uint64_t count, const Expectation& chance, double p) {
    return Cell(GroupedText(count)) + Cell(AmountText(chance.expected)) +
           Cell(GroupedDecimal(chance.z, 2, true)) + Cell(PeopleChanceText(p));
}

// One decimal, as the expectations beside it have, and a sign either way.
std::string Difference(double value) {
    return GroupedDecimal(value, 1, true);
}

}  // namespace

std::string HotAndColdTables(const PoolFigures& pool) {
    const auto [hot, cold] = Ends(pool.numbers, [](const PoolNumber& n) { return n.count; });
    std::string out = "<div class=\"tables\">\n";
    for (const auto& [rows, words] : {std::pair{&hot, "Hottest"}, std::pair{&cold, "Coldest"}}) {
        std::string body;
        for (const PoolNumber* n : *rows) {
            body += "<tr>" + Cell(std::to_string(n->number)) +
                    FigureCells(n->count, n->chance, n->p) + "</tr>\n";
        }
        out += Table(std::string(words) + " " + pool.label + " numbers",
                     {"number", "count", "expected", "z", "p"}, body);
    }
    return out + "</div>\n";
}

std::string FrequentPairTables(const std::vector<PairRow>& pairs) {
    const auto [most, least] = Ends(pairs, [](const PairRow& p) { return p.count; });
    std::string out = "<div class=\"tables\">\n";
    for (const auto& [rows, words] :
         {std::pair{&most, "Most frequent pairs"}, std::pair{&least, "Least frequent pairs"}}) {
        std::string body;
        for (const PairRow* p : *rows) {
            body += "<tr>" + Cell(std::to_string(p->a) + " and " + std::to_string(p->b)) +
                    FigureCells(p->count, p->chance, p->p) + "</tr>\n";
        }
        out += Table(words, {"pair", "count", "expected", "z", "p"}, body);
    }
    return out + "</div>\n";
}

std::string CategoryTable(const CategoryTest& test, const std::string& what) {
    std::string body;
    for (const TestCategory& c : test.categories) {
        const std::string name = RangeText(c.from, c.to);
        body += "<tr>" + Cell(name) + Cell(GroupedText(c.observed)) + Cell(AmountText(c.expected)) +
                Cell(Difference(static_cast<double>(c.observed) - c.expected)) + "</tr>\n";
    }
    return "<div class=\"tables\">\n" +
           Table("Drawings by " + what, {what, "observed", "expected", "observed \u2212 expected"},
                 body) +
           "</div>\n";
}

}  // namespace drawmark
