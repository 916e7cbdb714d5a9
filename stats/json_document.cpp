#include "stats/json_document.h"

#include <array>
#include <cstdio>

#include "stats/history_statistics.h"
#include "stats/number_writing.h"
#include "stats/text_escapes.h"
#include "stats/verdict_text.h"

namespace drawmark {

namespace {

std::string Num(double value) {
    return RoundTripText(value);
}
std::string Num(std::uint64_t value) {
    return std::to_string(value);
}
std::string Num(int value) {
    return std::to_string(value);
}

std::string Key(const char* key) {
    return JsonString(key) + ": ";
}

std::string DrawingObject(const WholeDrawing& d) {
    std::string out = "{";
    out += Key("regular");
    out += "[";
    for (std::size_t i = 0; i < d.regular.size(); ++i) {
        out += (i == 0 ? "" : ", ") + std::to_string(d.regular[i]);
    }
    out += "], ";
    out += Key("bonus");
    out += Num(d.bonus);
    return out + "}";
}

std::string TestObject(const CountTest& t) {
    std::string out = "{";
    out += Key("statistic");
    out += Num(t.statistic);
    out += ", ";
    out += Key("df");
    out += Num(t.df);
    out += ", ";
    out += Key("p");
    out += Num(t.p);
    out += ", ";
    out += Key("beyond_2sd");
    out += Num(t.beyondTwo);
    return out + "}";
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
    out += "  " + Key("verdict") + JsonString(verdict) + ",\n";
    const DataFingerprint& d = f.data;
    out += "  " + Key("data") + "{" + Key("file") + JsonString(d.file) + ", " + Key("drawings") +
           Num(d.drawings) + ", " + Key("left_out") + Num(d.leftOut) + ", " + Key("checksum") +
           JsonString(ChecksumText(d.checksum)) + ", " + Key("first") + DrawingObject(d.first) +
           ", " + Key("newest") + DrawingObject(d.newest) + "},\n";

    out += "  " + Key("numbers") + "[\n";
    for (const NumberRow& r : f.numbers) {
        out += "    {" + Key("number") + Num(r.number) + ", " + Key("regular") + Num(r.regular) +
               ", " + Key("regular_expected") + Num(r.regularChance.expected) + ", " +
               Key("regular_z") + Num(r.regularChance.z) + ", " + Key("bonus") + Num(r.bonus) +
               ", " + Key("bonus_expected") + Num(r.bonusChance.expected) + ", " + Key("bonus_z") +
               Num(r.bonusChance.z) + ", " + Key("total") + Num(r.total) + ", " +
               Key("total_expected") + Num(r.totalChance.expected) + ", " + Key("total_z") +
               Num(r.totalChance.z) + ", " + Key("gap") + Num(r.gap) + ", " + Key("gap_chance") +
               Num(r.gapChance) + "}" + (r.number < kNumbers ? "," : "") + "\n";
    }
    out += "  ],\n";

    out += "  " + Key("tests") + "{\n    " + Key("regular") + TestObject(f.regular) + ",\n    " +
           Key("bonus") + TestObject(f.bonus) + ",\n    " + Key("total") + TestObject(f.total) +
           "\n  },\n";

    out += "  " + Key("pairs") + "[\n";
    for (std::size_t i = 0; i < f.pairs.size(); ++i) {
        const PairRow& p = f.pairs[i];
        out += "    {" + Key("a") + Num(p.a) + ", " + Key("b") + Num(p.b) + ", " + Key("count") +
               Num(p.count) + ", " + Key("expected") + Num(p.chance.expected) + ", " + Key("z") +
               Num(p.chance.z) + "}" + (i + 1 < f.pairs.size() ? "," : "") + "\n";
    }
    out += "  ],\n";

    out += "  " + Key("shared") + "[\n";
    for (std::size_t i = 0; i < f.shared.size(); ++i) {
        const SharedRow& s = f.shared[i];
        out += "    {" + Key("numbers") + Num(s.numbers) + ", " + Key("observed") +
               Num(s.observed) + ", " + Key("expected") + Num(s.expected) + "}" +
               (i + 1 < f.shared.size() ? "," : "") + "\n";
    }
    out += "  ],\n";

    const HistoryExtremes& e = f.extremes;
    out += "  " + Key("extremes") + "{" + Key("hottest") + Num(e.hottest) + ", " + Key("coldest") +
           Num(e.coldest) + ", " + Key("chi_square") + Num(e.chiSquare) + ", " +
           Key("longest_gap") + Num(e.longestGap) + ", " + Key("largest_pair") +
           Num(e.largestPair) + "},\n";
    if (f.twins) {
        const TwinPercentiles& t = *f.twins;
        out += "  " + Key("twins") + "{" + Key("count") + Num(t.count) + ", " + Key("seed") +
               Num(t.seed) + ", " + Key("percentiles") + "{" + Key("hottest") + Num(t.hottest) +
               ", " + Key("coldest") + Num(t.coldest) + ", " + Key("chi_square") +
               Num(t.chiSquare) + ", " + Key("longest_gap") + Num(t.longestGap) + ", " +
               Key("largest_pair") + Num(t.largestPair) + "}}\n";
    } else {
        out += "  " + Key("twins") + "{" + Key("count") + "0, " + Key("seed") + "null, " +
               Key("percentiles") + "null}\n";
    }
    return out + "}\n";
}

}  // namespace drawmark
