#include "stats/json_document.h"

#include <array>
#include <cstdio>

#include "runtime/shown_name.h"
#include "stats/history_statistics.h"
#include "stats/number_writing.h"
#include "stats/text_escapes.h"
#include "stats/verdict_text.h"

namespace drawmark {

namespace {

std::string Key(const char* key) {
    return JsonString(key) + ": ";
}

std::string NumberList(const std::vector<int>& numbers) {
    std::string out = "[";
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        out += i == 0 ? "" : ", ";
        out += std::to_string(numbers[i]);
    }
    return out + "]";
}

// A drawing as {"regular": [...], "bonus": n} for 6/49 with a bonus, as it always was; for
// any other game {"main": [...], "extras": [[...], ...]}; with its date where known.
std::string DrawingObject(const NamedDrawing& d, bool sixOfFortyNine) {
    std::string out = "{";
    if (d.date) {
        out += Key("date") + JsonString(d.date->IsoText()) + ", ";
    }
    if (sixOfFortyNine) {
        out += Key("regular") + NumberList(d.main) + ", " + Key("bonus") +
               DataText(d.extras.at(0).at(0));
        return out + "}";
    }
    out += Key("main") + NumberList(d.main) + ", " + Key("extras") + "[";
    for (std::size_t i = 0; i < d.extras.size(); ++i) {
        out += i == 0 ? "" : ", ";
        out += NumberList(d.extras[i]);
    }
    return out + "]}";
}

std::string OutsideCentral(int count, double chance) {
    return Key("outside_central_95") + DataText(count) + ", " + Key("outside_central_95_chance") +
           DataText(chance);
}

std::string TestObject(const CountTest& t) {
    std::string out = "{";
    out += Key("statistic");
    out += DataText(t.statistic);
    out += ", ";
    out += Key("df");
    out += DataText(t.df);
    out += ", ";
    out += Key("p");
    out += DataText(t.p);
    out += ", ";
    out += Key("beyond_2sd");
    out += DataText(t.beyondTwo);
    out += ", ";
    out += OutsideCentral(t.outside95, t.outside95Chance);
    return out + "}";
}

// Whether the counts depend on the label; null where the history names none or one only.
std::string LabelTestObject(const LabelDependence& d) {
    if (!d.Tested()) {
        return "null";
    }
    const LabelTest& t = d.test;
    std::string out = "{" + Key("labels") + "[";
    for (std::size_t i = 0; i < t.labels.size(); ++i) {
        out += (i == 0 ? "" : ", ") + JsonString(t.labels[i]);
    }
    return out + "], " + Key("drawings") + DataText(t.drawings) + ", " + Key("unlabelled") +
           DataText(t.unlabelled) + ", " + Key("statistic") + DataText(t.statistic) + ", " +
           Key("permutations") + DataText(t.permutations) + ", " + Key("p") +
           (t.p ? DataText(*t.p) : "null") + "}";
}

// The tests of every game: of the pairs, the machines and ball sets.
std::string GameTests(const HistoryFigures& f) {
    const auto& whole = f.pairsAsAWhole;
    return ",\n    " + Key("pairs") + "{" + Key("statistic") + DataText(whole.statistic) + ", " +
           Key("p") + (whole.p ? DataText(*whole.p) : "null") + ", " +
           OutsideCentral(f.pairsOutside95, f.pairsOutside95Chance) + "},\n    " + Key("machines") +
           LabelTestObject(f.machines) + ",\n    " + Key("ball_sets") + LabelTestObject(f.ballSets);
}

// The ledger's rows, or null where it is left out.
std::string SharedList(const std::vector<SharedRow>& rows) {
    if (rows.empty()) {
        return "null";
    }
    std::string out = "[\n";
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SharedRow& s = rows[i];
        out += "    {" + Key("numbers") + DataText(s.numbers) + ", " + Key("observed") +
               DataText(s.observed) + ", " + Key("expected") + DataText(s.expected) + "}" +
               (i + 1 < rows.size() ? "," : "") + "\n";
    }
    return out + "  ]";
}

// A test of the drawings as wholes, or null where too few drawings left it out.
std::string CategoryTestObject(const std::optional<CategoryTest>& test) {
    if (!test) {
        return "null";
    }
    std::string out = "{";
    out += Key("categories");
    out += "[";
    for (std::size_t i = 0; i < test->categories.size(); ++i) {
        const TestCategory& c = test->categories[i];
        out += i == 0 ? "{" : ", {";
        out += Key("from") + DataText(c.from) + ", " + Key("to") + DataText(c.to) + ", " +
               Key("observed") + DataText(c.observed) + ", " + Key("expected") +
               DataText(c.expected) + "}";
    }
    out += "], ";
    out += Key("statistic") + DataText(test->statistic) + ", " + Key("df") + DataText(test->df) +
           ", " + Key("p") + DataText(test->p) + "}";
    return out;
}

std::string ShapeTests(const DrawingShapeTests& tests) {
    std::string out = "    ";
    out += Key("min_distance") + CategoryTestObject(tests.minimumDistance) + ",\n    " +
           Key("odd") + CategoryTestObject(tests.odd) + ",\n    " + Key("low") +
           CategoryTestObject(tests.low) + ",\n    " + Key("sum") + CategoryTestObject(tests.sum) +
           ",\n    " + Key("repeats") + CategoryTestObject(tests.repeats);
    return out;
}

std::string OptionalString(const std::string& text) {
    return text.empty() ? std::string("null") : JsonString(text);
}

}  // namespace

std::string GameJson(const GameIdentity& g) {
    std::string out = "{";
    out += Key("name") + OptionalString(g.name) + ", " + Key("format") + JsonString(g.format) +
           ", " + Key("era_from") + OptionalString(g.eraFrom) + ", " + Key("left_out_eras") + "[";
    for (std::size_t i = 0; i < g.leftOutEras.size(); ++i) {
        const GameIdentity::LeftOutEra& era = g.leftOutEras[i];
        out += i == 0 ? "{" : ", {";
        out += Key("format") + JsonString(era.format) + ", " + Key("from") +
               OptionalString(era.from) + ", " + Key("drawings") + DataText(era.drawings) + "}";
    }
    return out + "]}";
}

std::string DataJson(const DataFingerprint& d, const GameFormat& format) {
    const bool six = IsSixOfFortyNineWithBonus(format);
    std::string out = "{";
    out += Key("file") + JsonString(d.file) + ", " + Key("drawings") + DataText(d.drawings) + ", " +
           Key("left_out") + DataText(d.leftOut) + ", " + Key("checksum") +
           JsonString(ChecksumText(d.checksum)) + ", " + Key("first") +
           DrawingObject(d.first, six) + ", " + Key("newest") + DrawingObject(d.newest, six);
    return out + "}";
}

namespace {

// One pool with its numbers and its test; the gaps go with the main numbers only.
std::string PoolObject(const HistoryFigures& f, std::size_t index) {
    const PoolFigures& pool = f.pools[index];
    const bool main = index == 0;
    std::string out = "    {" + Key("name") + JsonString(pool.name) + ", " + Key("draws") +
                      DataText(pool.draws) + ", " + Key("low") + DataText(pool.low) + ", " +
                      Key("high") + DataText(pool.high) + ", " + Key("same_drum") +
                      (pool.sameDrum ? "true" : "false") + ",\n     " + Key("numbers") + "[\n";
    for (std::size_t i = 0; i < pool.numbers.size(); ++i) {
        const PoolNumber& n = pool.numbers[i];
        const auto at = static_cast<std::size_t>(n.number);
        out += "      {" + Key("number") + DataText(n.number) + ", " + Key("count") +
               DataText(n.count) + ", " + Key("expected") + DataText(n.chance.expected) + ", " +
               Key("sd") + DataText(n.chance.deviation) + ", " + Key("z") + DataText(n.chance.z) +
               ", " + Key("p") + DataText(n.p) + ", " + Key("gap") +
               (main ? DataText(f.gaps[at]) : "null") + ", " + Key("gap_chance") +
               (main ? DataText(f.gapChances[at]) : "null") + "}" +
               (i + 1 < pool.numbers.size() ? ",\n" : "\n");
    }
    return out + "     ],\n     " + Key("test") + "{" + Key("statistic") +
           DataText(pool.test.statistic) + ", " + Key("df") + DataText(pool.test.df) + ", " +
           Key("p") + DataText(pool.test.p) + ", " +
           OutsideCentral(pool.test.outside95, pool.test.outside95Chance) + "}}";
}

}  // namespace

std::string JsonString(std::string_view s) {
    std::string out = "\"";
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t length = Utf8SequenceLength(s, i);
        if (length == 0) {
            out += "\\ufffd";
            ++i;
            continue;
        }
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            std::array<char, 8> escape{};
            std::snprintf(escape.data(), escape.size(), "\\u%04x", c);
            out += escape.data();
        } else {
            out.append(s.substr(i, length));
        }
        i += length;
    }
    return out + "\"";
}

std::string JsonDocument(const HistoryFigures& f) {
    std::string verdict;
    for (const std::string& line : VerdictLines(f)) {
        verdict += (verdict.empty() ? "" : "\n") + line;
    }
    std::string out = "{\n";
    const Verdict& v = f.verdict;
    out += "  " + Key("verdict") + "{" + Key("text") + JsonString(verdict) + ", " + Key("p") +
           DataText(v.p) + ", " + Key("figures") + DataText(v.weighed) + ", " +
           Key("most_surprising") + "{" + Key("name") + JsonString(v.mostSurprising.what) + ", " +
           Key("p") + DataText(v.mostSurprising.p) + ", " + Key("direction") +
           JsonString(v.mostSurprising.direction) + "}},\n";
    const DataFingerprint& d = f.data;
    const bool six = IsSixOfFortyNineWithBonus(f.format);
    out += "  " + Key("data") + "{" + Key("file") + JsonString(d.file) + ", " + Key("drawings") +
           DataText(d.drawings) + ", " + Key("left_out") + DataText(d.leftOut) + ", " +
           Key("checksum") + JsonString(ChecksumText(d.checksum)) + ", " + Key("first") +
           DrawingObject(d.first, six) + ", " + Key("newest") + DrawingObject(d.newest, six) +
           "},\n";

    // The keys of the 6/49 table, as they always were.
    if (six) {
        out += "  " + Key("numbers") + "[\n";
        for (const NumberRow& r : f.numbers) {
            out += "    {" + Key("number") + DataText(r.number) + ", " + Key("regular") +
                   DataText(r.regular) + ", " + Key("regular_expected") +
                   DataText(r.regularChance.expected) + ", " + Key("regular_z") +
                   DataText(r.regularChance.z) + ", " + Key("bonus") + DataText(r.bonus) + ", " +
                   Key("bonus_expected") + DataText(r.bonusChance.expected) + ", " +
                   Key("bonus_z") + DataText(r.bonusChance.z) + ", " + Key("total") +
                   DataText(r.total) + ", " + Key("total_expected") +
                   DataText(r.totalChance.expected) + ", " + Key("total_z") +
                   DataText(r.totalChance.z) + ", " + Key("gap") + DataText(r.gap) + ", " +
                   Key("gap_chance") + DataText(r.gapChance) + "}" +
                   (r.number < kNumbers ? "," : "") + "\n";
        }
        out += "  ],\n";

        out += "  " + Key("tests") + "{\n    " + Key("regular") + TestObject(f.regular) +
               ",\n    " + Key("bonus") + TestObject(f.bonus) + ",\n    " + Key("total") +
               TestObject(f.total) + ",\n" + ShapeTests(f.shape) + GameTests(f) + "\n  },\n";
    } else {
        out += "  " + Key("tests") + "{\n" + ShapeTests(f.shape) + GameTests(f) + "\n  },\n";
    }

    out += "  " + Key("pairs") + "[\n";
    for (std::size_t i = 0; i < f.pairs.size(); ++i) {
        const PairRow& p = f.pairs[i];
        out += "    {" + Key("a") + DataText(p.a) + ", " + Key("b") + DataText(p.b) + ", " +
               Key("count") + DataText(p.count) + ", " + Key("expected") +
               DataText(p.chance.expected) + ", " + Key("z") + DataText(p.chance.z) + ", " +
               Key("p") + DataText(p.p) + "}" + (i + 1 < f.pairs.size() ? "," : "") + "\n";
    }
    out += "  ],\n";

    // More than 8 main numbers: the ledger is left out.
    out += "  " + Key("shared") + SharedList(f.shared) + ",\n";
    out += "  " + Key("shared_with_extras") + SharedList(f.sharedWithExtras) + ",\n";

    const HistoryExtremes& e = f.extremes;
    out += "  " + Key("extremes") + "{" + Key("hottest") + DataText(e.hottest) + ", " +
           Key("coldest") + DataText(e.coldest) + ", " + Key("chi_square") + DataText(e.chiSquare) +
           ", " + Key("longest_gap") + DataText(e.longestGap) + ", " + Key("largest_pair") +
           DataText(e.largestPair) + "},\n";
    if (f.twins) {
        const TwinPercentiles& t = *f.twins;
        out += "  " + Key("twins") + "{" + Key("count") + DataText(t.count) + ", " + Key("seed") +
               DataText(t.seed) + ", " + Key("percentiles") + "{" + Key("hottest") +
               DataText(t.hottest) + ", " + Key("coldest") + DataText(t.coldest) + ", " +
               Key("chi_square") + DataText(t.chiSquare) + ", " + Key("longest_gap") +
               DataText(t.longestGap) + ", " + Key("largest_pair") + DataText(t.largestPair) +
               "}},\n";
    } else {
        out += "  " + Key("twins") + "{" + Key("count") + "0, " + Key("seed") + "null, " +
               Key("percentiles") + "null},\n";
    }
    out += "  " + Key("game") + GameJson(f.game) + ",\n";
    out += "  " + Key("pools") + "[\n";
    for (std::size_t p = 0; p < f.pools.size(); ++p) {
        out += PoolObject(f, p) + (p + 1 < f.pools.size() ? ",\n" : "\n");
    }
    return out + "  ]\n}\n";
}

}  // namespace drawmark
