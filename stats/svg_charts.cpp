#include "stats/svg_charts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <utility>

#include "stats/number_writing.h"
#include "stats/text_escapes.h"

namespace drawmark {

namespace {

constexpr double kWidth = 680;
constexpr double kPlotLeft = 60;
constexpr double kPlotRight = 600;
constexpr double kPlotTop = 20;
constexpr double kPlotBottom = 250;
constexpr double kChartHeight = 320;

const char kBarFill[] = "#303030";
const char kBand3Fill[] = "#f0f0f0";
const char kBand2Fill[] = "#d0d0d0";

std::string N(double value) {
    // Coordinates with two decimals are exact enough and keep the page small.
    return DecimalText(std::round(value * 100) / 100, 2);
}

std::string Attr(const char* name, const std::string& value) {
    return std::string(" ") + name + "=\"" + XmlText(value) + "\"";
}

std::string Rect(double x, double y, double w, double h, const std::string& fill,
                 const std::string& extra = "") {
    return "<rect" + Attr("x", N(x)) + Attr("y", N(y)) + Attr("width", N(w)) +
           Attr("height", N(h)) + Attr("fill", fill) + extra + "/>\n";
}

std::string Line(double x1, double y1, double x2, double y2, const std::string& extra = "") {
    return "<line" + Attr("x1", N(x1)) + Attr("y1", N(y1)) + Attr("x2", N(x2)) + Attr("y2", N(y2)) +
           Attr("stroke", "#000") + extra + "/>\n";
}

// A text element whose content is markup already.
std::string TextMarkup(double x, double y, const std::string& markup,
                       const std::string& extra = "") {
    return "<text" + Attr("x", N(x)) + Attr("y", N(y)) + extra + ">" + markup + "</text>\n";
}

std::string Text(double x, double y, const std::string& text, const std::string& extra = "") {
    return TextMarkup(x, y, XmlText(text), extra);
}

std::string Open(double height, const std::string& label) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\"" +
           Attr("viewBox", "0 0 " + N(kWidth) + " " + N(height)) + Attr("role", "img") +
           Attr("aria-label", label) + " font-family=\"sans-serif\" font-size=\"11\">\n<title>" +
           XmlText(label) + "</title>\n";
}

// A step for about five ticks up to top: 1, 2 or 5 times a power of ten.
double TickStep(double top) {
    const double rough = top / 5;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double m : {1.0, 2.0, 5.0}) {
        if (m * power >= rough) {
            return m * power;
        }
    }
    return 10 * power;
}

// The step between ticks on a scale of powers of ten that spans that many of them: each one
// while they are few, else a few round steps, so that no value can crowd the axis.
constexpr double kMostDecades = 10;
double DecadeStep(double decades) {
    return decades <= kMostDecades ? 1 : std::max(1.0, TickStep(decades));
}

// "1 in 1000" while the zeros fit beside the plot, then the power of ten.
constexpr int kMostZeros = 6;
std::string OneInMarkup(int decade) {
    if (decade == 0) {
        return "1";
    }
    if (decade <= kMostZeros) {
        return "1 in 1" + std::string(static_cast<std::size_t>(decade), '0');
    }
    return "1 in 10<tspan dy=\"-4\" font-size=\"8\">" + std::to_string(decade) + "</tspan>";
}

// The y axis from 0 to top with its ticks, labels and name.
std::string ValueAxis(double top, const std::string& name, const std::string& id) {
    std::string svg = Line(kPlotLeft, kPlotBottom, kPlotRight, kPlotBottom, Attr("id", id));
    svg += Line(kPlotLeft, kPlotTop, kPlotLeft, kPlotBottom);
    const double step = TickStep(top);
    for (double v = 0; v <= top + step / 1000; v += step) {
        const double y = kPlotBottom - v / top * (kPlotBottom - kPlotTop);
        svg += Line(kPlotLeft - 4, y, kPlotLeft, y);
        svg += Text(kPlotLeft - 6, y + 4, DecimalText(v, step < 1 ? 1 : 0),
                    Attr("text-anchor", "end"));
    }
    svg += Text(14, (kPlotTop + kPlotBottom) / 2, name,
                Attr("transform", "rotate(-90 14 " + N((kPlotTop + kPlotBottom) / 2) + ")") +
                    Attr("text-anchor", "middle"));
    return svg;
}

// The width of one number's slot when low to high share the plot.
double SlotOf(int low, int high) {
    return (kPlotRight - kPlotLeft) / static_cast<double>(high - low + 1);
}

// Whether number k of low..high gets a label: each one while a slot holds two digits with
// room to spare, else the ends and every 5th, leaving out a 5th so near an end that the two
// labels would crowd each other.
constexpr double kSlotForEveryLabel = 20;
bool Labelled(int k, int low, int high, double slot) {
    if (slot >= kSlotForEveryLabel || k == low || k == high) {
        return true;
    }
    return k % 5 == 0 && k - low >= 3 && high - k >= 3;
}

// The numbers low to high under their bars.
std::string NumberAxis(int low, int high) {
    const double slot = SlotOf(low, high);
    std::string svg;
    for (int k = low; k <= high; ++k) {
        if (Labelled(k, low, high, slot)) {
            svg += Text(kPlotLeft + (k - low + 0.5) * slot, kPlotBottom + 14, std::to_string(k),
                        Attr("text-anchor", "middle"));
        }
    }
    svg += Text((kPlotLeft + kPlotRight) / 2, kPlotBottom + 30, "number",
                Attr("text-anchor", "middle"));
    return svg;
}

// One legend entry: a swatch and its words, at x along the legend row.
std::string LegendEntry(double& x, double y, const std::string& swatch, const std::string& words) {
    std::string svg = "<g" + Attr("transform", "translate(" + N(x) + " " + N(y) + ")") + ">\n" +
                      swatch + Text(22, 10, words) + "</g>\n";
    x += 32 + 6.2 * static_cast<double>(words.size());
    return svg;
}

std::string Swatch(const std::string& fill) {
    return Rect(0, 0, 16, 12, fill, Attr("stroke", "#000") + Attr("stroke-width", "0.5"));
}

std::string DashedSwatch() {
    return Line(0, 6, 16, 6, Attr("stroke-dasharray", "4 2") + Attr("stroke-width", "2"));
}

}  // namespace

std::string CountChart(const PoolFigures& pool) {
    const std::string& id = pool.label;
    const Expectation& chance = pool.numbers.front().chance;  // the same for every number
    std::uint64_t most = 0;
    for (const PoolNumber& n : pool.numbers) {
        most = std::max(most, n.count);
    }
    const double top =
        std::max(static_cast<double>(most), chance.expected + 3.5 * chance.deviation) * 1.05;
    const double scale = (kPlotBottom - kPlotTop) / top;
    const auto Y = [&](double v) { return kPlotBottom - std::clamp(v, 0.0, top) * scale; };
    const double slot = SlotOf(pool.low, pool.high);

    std::string svg = Open(kChartHeight, pool.title + " counts against chance");
    // Behind the bars: where chance puts a count 95.4% and 99.7% of the time.
    for (const auto& [sigmas, fill] : {std::pair{3.0, kBand3Fill}, std::pair{2.0, kBand2Fill}}) {
        const double high = Y(chance.expected + sigmas * chance.deviation);
        const double low = Y(chance.expected - sigmas * chance.deviation);
        svg += Rect(kPlotLeft, high, kPlotRight - kPlotLeft, low - high, fill,
                    Attr("id", id + "-band-" + DecimalText(sigmas, 0)) + Attr("stroke", "#000") +
                        Attr("stroke-width", "0.5") +
                        Attr("stroke-dasharray", sigmas > 2 ? "2 2" : "none"));
    }
    for (const PoolNumber& n : pool.numbers) {
        const auto value = static_cast<double>(n.count);
        // Thin bars, so that the bands show between them.
        svg +=
            Rect(kPlotLeft + (n.number - pool.low) * slot + 0.3 * slot, Y(value), 0.4 * slot,
                 kPlotBottom - Y(value), kBarFill, Attr("id", id + "-" + std::to_string(n.number)));
    }
    svg += Line(
        kPlotLeft, Y(chance.expected), kPlotRight, Y(chance.expected),
        Attr("id", id + "-expected") + Attr("stroke-dasharray", "4 2") + Attr("stroke-width", "2"));
    svg += ValueAxis(top, "drawings", id + "-axis");
    svg += NumberAxis(pool.low, pool.high);
    double x = kPlotLeft;
    const double legendY = kPlotBottom + 44;
    svg += LegendEntry(x, legendY, Swatch(kBarFill), "count");
    svg += LegendEntry(x, legendY, DashedSwatch(), "expected by chance");
    svg += LegendEntry(x, legendY, Swatch(kBand2Fill), "within 2 sd");
    svg += LegendEntry(x, legendY, Swatch(kBand3Fill), "within 3 sd");
    return svg + "</svg>\n";
}

std::string GapChart(const HistoryFigures& f) {
    const int high = f.format.mainHigh;
    std::uint64_t longest = 0;
    for (int k = 1; k <= high; ++k) {
        longest = std::max(longest, f.gaps[static_cast<std::size_t>(k)]);
    }
    // The gap whose chance is c is log(c) / log((N-K)/N); the scale shows at least 1 in 100.
    const double missed = static_cast<double>(high - f.format.mainCount) / high;
    const double perDecade = std::log(10.0) / -std::log(missed);
    const double top = std::max(static_cast<double>(longest), 2 * perDecade) * 1.05;
    const double scale = (kPlotBottom - kPlotTop) / top;
    const auto Y = [&](double gap) { return kPlotBottom - gap * scale; };

    std::string svg = Open(kChartHeight, "Gaps on the scale of their chances");
    const double slot = SlotOf(1, high);
    for (int k = 1; k <= high; ++k) {
        const auto gap = static_cast<double>(f.gaps[static_cast<std::size_t>(k)]);
        svg += Rect(kPlotLeft + (k - 1) * slot + 0.15 * slot, Y(gap), 0.7 * slot,
                    kPlotBottom - Y(gap), kBarFill, Attr("id", "gap-" + std::to_string(k)));
    }
    svg += ValueAxis(top, "drawings since drawn", "gap-axis");
    // The chances on the right: 1, 1 in 10, 1 in 100, ...
    svg += Line(kPlotRight, kPlotTop, kPlotRight, kPlotBottom);
    const double step = DecadeStep(top / perDecade);
    for (double decade = 0; decade * perDecade <= top; decade += step) {
        const double y = Y(decade * perDecade);
        svg += Line(kPlotRight, y, kPlotRight + 4, y);
        svg += Line(kPlotLeft, y, kPlotRight, y,
                    Attr("stroke-dasharray", "1 3") + Attr("stroke-width", "0.5"));
        svg += TextMarkup(kPlotRight + 6, y + 4, OneInMarkup(static_cast<int>(decade)));
    }
    svg += Text(kWidth - 4, (kPlotTop + kPlotBottom) / 2, "chance of so long a gap",
                Attr("transform",
                     "rotate(-90 " + N(kWidth - 4) + " " + N((kPlotTop + kPlotBottom) / 2) + ")") +
                    Attr("text-anchor", "middle"));
    svg += NumberAxis(1, high);
    double x = kPlotLeft;
    svg += LegendEntry(x, kPlotBottom + 44, Swatch(kBarFill),
                       "gap: drawings since last drawn as a regular number");
    return svg + "</svg>\n";
}

namespace {

constexpr std::array<const char*, 7> kHeatColours{"#ffffff", "#e0e0e0", "#bdbdbd", "#969696",
                                                  "#737373", "#525252", "#252525"};
constexpr std::array<const char*, 7> kHeatWords{"z below -3", "-3 to -2", "-2 to -1", "-1 to 1",
                                                "1 to 2",     "2 to 3",   "above 3"};
constexpr double kCell = 10;
constexpr double kHeatSide = 49 * kCell;  // the most the map takes of the chart's width
constexpr double kHeatLeft = 40;
constexpr double kHeatTop = 30;

}  // namespace

const char* HeatColour(double z) {
    const std::array<double, 6> limits{-3, -2, -1, 1, 2, 3};
    std::size_t bin = 0;
    while (bin < limits.size() && z >= limits[bin]) {
        ++bin;
    }
    return kHeatColours[bin];
}

std::string PairHeatMap(const HistoryFigures& f) {
    const int high = f.format.mainHigh;
    // Cells no larger than for 49 numbers, smaller for more, so the legend keeps its room.
    const double cell = std::min(kCell, kHeatSide / high);
    const double side = high * cell;
    const double legendX = kHeatLeft + side + 30;
    const double diagonalY = kHeatTop + 22 + static_cast<double>(kHeatColours.size()) * 20;
    // A few numbers make a map shorter than its legend.
    const double height = std::max(kHeatTop + side + 20, diagonalY + 12 + 20);
    const std::string title =
        "Pair z-scores, " + std::to_string(high) + " by " + std::to_string(high);
    std::string svg = Open(height, title);
    svg += Rect(kHeatLeft, kHeatTop, side, side, "none",
                Attr("stroke", "#000") + Attr("stroke-width", "0.5"));
    for (const PairRow& p : f.pairs) {
        const char* colour = HeatColour(p.chance.z);
        // Both halves, so a row or a column reads as one number's pairs.
        for (const auto& [row, column] : {std::pair{p.a, p.b}, std::pair{p.b, p.a}}) {
            svg += Rect(kHeatLeft + (column - 1) * cell, kHeatTop + (row - 1) * cell, cell, cell,
                        colour,
                        Attr("id", "pair-" + std::to_string(row) + "-" + std::to_string(column)));
        }
    }
    // The diagonal, where a number would pair with itself, is crossed out.
    svg +=
        Line(kHeatLeft, kHeatTop, kHeatLeft + side, kHeatTop + side, Attr("stroke-width", "0.75"));
    for (int k = 1; k <= high; ++k) {
        if (Labelled(k, 1, high, cell)) {
            const double middle = (k - 0.5) * cell;
            svg += Text(kHeatLeft + middle, kHeatTop - 4, std::to_string(k),
                        Attr("text-anchor", "middle") + Attr("font-size", "9"));
            svg += Text(kHeatLeft - 4, kHeatTop + middle + 3, std::to_string(k),
                        Attr("text-anchor", "end") + Attr("font-size", "9"));
        }
    }
    svg += Text(kHeatLeft + side / 2, 12, "second number", Attr("text-anchor", "middle"));
    svg += Text(12, kHeatTop + side / 2, "first number",
                Attr("transform", "rotate(-90 12 " + N(kHeatTop + side / 2) + ")") +
                    Attr("text-anchor", "middle"));
    svg += Text(legendX, kHeatTop + 10, "pair count's z-score");
    for (std::size_t i = 0; i < kHeatColours.size(); ++i) {
        const double y = kHeatTop + 22 + static_cast<double>(i) * 20;
        svg += Rect(legendX, y, 16, 12, kHeatColours[i],
                    Attr("stroke", "#000") + Attr("stroke-width", "0.5"));
        svg += Text(legendX + 22, y + 10, kHeatWords[i]);
    }
    svg += Line(legendX, diagonalY, legendX + 16, diagonalY + 12, Attr("stroke-width", "0.75"));
    svg += Text(legendX + 22, diagonalY + 10, "no pair");
    return svg + "</svg>\n";
}

std::string SharedChart(const HistoryFigures& f) {
    // Counts from a few to hundreds of thousands: a scale of powers of ten.
    double smallest = 1, largest = 10;
    for (const SharedRow& s : f.shared) {
        for (const double v : {static_cast<double>(s.observed), s.expected}) {
            if (v > 0) {
                smallest = std::min(smallest, v);
                largest = std::max(largest, v);
            }
        }
    }
    const double low = std::floor(std::log10(smallest));
    const double high = std::ceil(std::log10(largest) + 0.05);
    const auto Y = [&](double v) {
        return kPlotBottom - (std::log10(v) - low) / (high - low) * (kPlotBottom - kPlotTop);
    };
    std::string svg = Open(kChartHeight, "Pairs of drawings sharing 3 to " +
                                             std::to_string(f.format.mainCount) + " numbers");
    svg += Line(kPlotLeft, kPlotBottom, kPlotRight, kPlotBottom, Attr("id", "shared-axis"));
    svg += Line(kPlotLeft, kPlotTop, kPlotLeft, kPlotBottom);
    // Expectations no smaller than 1e-8 (two drawings) and the counts a file can hold keep
    // this scale to some 30 powers of ten.
    for (double power = low; power <= high; ++power) {
        const double y = Y(std::pow(10.0, power));
        svg += Line(kPlotLeft - 4, y, kPlotLeft, y);
        svg += Text(kPlotLeft - 6, y + 4,
                    DecimalText(std::pow(10.0, power), power < 0 ? static_cast<int>(-power) : 0),
                    Attr("text-anchor", "end"));
    }
    svg += Text(14, (kPlotTop + kPlotBottom) / 2, "pairs of drawings",
                Attr("transform", "rotate(-90 14 " + N((kPlotTop + kPlotBottom) / 2) + ")") +
                    Attr("text-anchor", "middle"));
    const double group = (kPlotRight - kPlotLeft) / static_cast<double>(f.shared.size());
    const double bar = group * 0.3;
    for (std::size_t i = 0; i < f.shared.size(); ++i) {
        const SharedRow& s = f.shared[i];
        const double x = kPlotLeft + static_cast<double>(i) * group + group * 0.18;
        const std::string m = std::to_string(s.numbers);
        for (const auto& [value, offset, fill, name, label] :
             {std::tuple{static_cast<double>(s.observed), 0.0, kBarFill, "observed",
                         std::to_string(s.observed)},
              std::tuple{s.expected, bar + 4, "#ffffff", "expected", DecimalText(s.expected, 2)}}) {
            const double top = value > 0 ? Y(value) : kPlotBottom;
            svg +=
                Rect(x + offset, top, bar, kPlotBottom - top, fill,
                     Attr("id", std::string("shared-") + name + "-" + m) + Attr("stroke", "#000"));
            svg += Text(x + offset + bar / 2, top - 4, label,
                        Attr("text-anchor", "middle") + Attr("font-size", "9"));
        }
        svg += Text(x + bar + 2, kPlotBottom + 14, m + " shared", Attr("text-anchor", "middle"));
    }
    double x = kPlotLeft;
    svg += LegendEntry(x, kPlotBottom + 44, Swatch(kBarFill), "observed");
    svg += LegendEntry(x, kPlotBottom + 44, Swatch("#ffffff"), "expected by chance");
    return svg + "</svg>\n";
}

std::string TwinsChart(const HistoryFigures& f) {
    const TwinPercentiles& t = *f.twins;
    const HistoryExtremes& e = f.extremes;
    const struct {
        const char* id;
        const char* name;
        std::string value;
        double percentile;
    } rows[] = {
        {"hottest", "hottest regular count", std::to_string(e.hottest), t.hottest},
        {"coldest", "coldest regular count", std::to_string(e.coldest), t.coldest},
        {"chi_square", "chi-square (regular)", DecimalText(e.chiSquare, 1), t.chiSquare},
        {"longest_gap", "longest gap", std::to_string(e.longestGap), t.longestGap},
        {"largest_pair", "largest pair count", std::to_string(e.largestPair), t.largestPair}};
    constexpr double kLeft = 220, kRight = 600, kTop = 20, kRow = 30;
    const double bottom = kTop + 5 * kRow;
    const auto X = [&](double percent) { return kLeft + percent / 100 * (kRight - kLeft); };
    std::string svg = Open(bottom + 70, "Where this history falls among its random twins");
    // Where 95% of fair histories fall.
    svg +=
        Rect(X(2.5), kTop, X(97.5) - X(2.5), bottom - kTop, kBand2Fill, Attr("id", "twins-band"));
    svg += Line(kLeft, bottom, kRight, bottom, Attr("id", "twins-axis"));
    for (int p = 0; p <= 100; p += 25) {
        svg += Line(X(p), bottom, X(p), bottom + 4);
        svg += Text(X(p), bottom + 16, std::to_string(p), Attr("text-anchor", "middle"));
    }
    svg += Text((kLeft + kRight) / 2, bottom + 32, "percentile among the twins",
                Attr("text-anchor", "middle"));
    for (std::size_t i = 0; i < 5; ++i) {
        const double y = kTop + (static_cast<double>(i) + 0.5) * kRow;
        svg += Text(kLeft - 10, y + 4, std::string(rows[i].name) + " " + rows[i].value,
                    Attr("text-anchor", "end"));
        svg += Line(kLeft, y, kRight, y, Attr("stroke-width", "0.5"));
        svg += "<circle" + Attr("id", std::string("twin-") + rows[i].id) +
               Attr("cx", N(X(rows[i].percentile))) + Attr("cy", N(y)) + Attr("r", "5") +
               Attr("fill", "#000") + "/>\n";
        svg += Text(kRight + 10, y + 4, DecimalText(rows[i].percentile, 1));
    }
    double x = kLeft;
    svg += LegendEntry(x, bottom + 44, "<circle cx=\"8\" cy=\"6\" r=\"5\" fill=\"#000\"/>\n",
                       "this history");
    svg += LegendEntry(x, bottom + 44, Swatch(kBand2Fill), "where 95% of fair histories fall");
    return svg + "</svg>\n";
}

}  // namespace drawmark
