#include "stats/svg_charts.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <utility>

#include "stats/central_counts.h"
#include "stats/number_writing.h"
#include "stats/svg_markup.h"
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
const char kBand999Fill[] = "#ececec";
const char kBand95Fill[] = "#cfcfcf";

// A bar or step of less than this is not drawn: it would show as a hairline or not at all.
constexpr double kLeastDrawn = 0.5;

// About so many ticks on a value axis.
constexpr double kTicks = 5;

// An element with its attributes, and the words a browser shows on hover where there are.
std::string Element(const char* tag, const std::string& attributes, const std::string& title = "") {
    if (title.empty()) {
        return std::string("<") + tag + attributes + "/>\n";
    }
    return std::string("<") + tag + attributes + "><title>" + XmlText(title) + "</title></" + tag +
           ">\n";
}

std::string Rect(double x, double y, double w, double h, const std::string& fill,
                 const std::string& extra = "", const std::string& title = "") {
    return Element("rect",
                   SvgAttr("x", SvgNumber(x)) + SvgAttr("y", SvgNumber(y)) +
                       SvgAttr("width", SvgNumber(w)) + SvgAttr("height", SvgNumber(h)) +
                       SvgAttr("fill", fill) + extra,
                   title);
}

std::string Line(double x1, double y1, double x2, double y2, const std::string& extra = "",
                 const std::string& title = "") {
    return Element("line",
                   SvgAttr("x1", SvgNumber(x1)) + SvgAttr("y1", SvgNumber(y1)) +
                       SvgAttr("x2", SvgNumber(x2)) + SvgAttr("y2", SvgNumber(y2)) +
                       SvgAttr("stroke", "#000") + extra,
                   title);
}

// A text element whose content is markup already.
std::string TextMarkup(double x, double y, const std::string& markup,
                       const std::string& extra = "") {
    return "<text" + SvgAttr("x", SvgNumber(x)) + SvgAttr("y", SvgNumber(y)) + extra + ">" +
           markup + "</text>\n";
}

std::string Open(double height, const std::string& label) {
    return SvgOpen(kWidth, height, label);
}

// The decimals a tick of that step needs: none for whole steps.
int DecimalsOf(double step) {
    return std::max(0, -static_cast<int>(std::floor(std::log10(step) + 1e-9)));
}

// The step between ticks on a scale of powers of ten that spans that many of them: each one
// while they are few, else a few round steps, so that no value can crowd the axis.
constexpr double kMostDecades = 10;
double DecadeStep(double decades) {
    return decades <= kMostDecades ? 1 : std::max(1.0, TickStep(decades, kTicks));
}

// "1 in 1,000" while the zeros fit beside the plot, then the power of ten.
constexpr int kMostZeros = 5;
std::string OneInMarkup(int decade) {
    if (decade == 0) {
        return "1";
    }
    if (decade <= kMostZeros) {
        return "1 in " + GroupedDecimal(std::pow(10.0, decade), 0);
    }
    return "1 in 10<tspan dy=\"-4\" font-size=\"8\">" + std::to_string(decade) + "</tspan>";
}

std::string AxisName(const std::string& name) {
    return SvgText(
        14, (kPlotTop + kPlotBottom) / 2, name,
        SvgAttr("transform", "rotate(-90 14 " + SvgNumber((kPlotTop + kPlotBottom) / 2) + ")") +
            SvgAttr("text-anchor", "middle"));
}

// The y axis from 0 to top with its ticks, labels and name, the foot of the plot at bottom.
std::string ValueAxis(double top, const std::string& name, const std::string& id,
                      double bottom = kPlotBottom) {
    std::string svg = Line(kPlotLeft, bottom, kPlotRight, bottom, SvgAttr("id", id));
    svg += Line(kPlotLeft, kPlotTop, kPlotLeft, bottom);
    const double step = TickStep(top, kTicks);
    for (double v = 0; v <= top + step / 1000; v += step) {
        const double y = bottom - v / top * (bottom - kPlotTop);
        svg += Line(kPlotLeft - 4, y, kPlotLeft, y);
        svg += SvgText(kPlotLeft - 6, y + 4, GroupedDecimal(v, DecimalsOf(step)),
                       SvgAttr("text-anchor", "end"));
    }
    svg +=
        SvgText(14, (kPlotTop + bottom) / 2, name,
                SvgAttr("transform", "rotate(-90 14 " + SvgNumber((kPlotTop + bottom) / 2) + ")") +
                    SvgAttr("text-anchor", "middle"));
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

// The numbers low to high under their marks.
std::string NumberAxis(int low, int high) {
    const double slot = SlotOf(low, high);
    std::string svg;
    for (int k = low; k <= high; ++k) {
        if (Labelled(k, low, high, slot)) {
            svg += SvgText(kPlotLeft + (k - low + 0.5) * slot, kPlotBottom + 14, std::to_string(k),
                           SvgAttr("text-anchor", "middle"));
        }
    }
    svg += SvgText((kPlotLeft + kPlotRight) / 2, kPlotBottom + 30, "number",
                   SvgAttr("text-anchor", "middle"));
    return svg;
}

// One legend entry: a swatch and its words, at x along the legend row.
std::string LegendEntry(double& x, double y, const std::string& swatch, const std::string& words) {
    std::string svg = "<g" +
                      SvgAttr("transform", "translate(" + SvgNumber(x) + " " + SvgNumber(y) + ")") +
                      ">\n" + swatch + SvgText(22, 10, words) + "</g>\n";
    x += 32 + 6.2 * static_cast<double>(words.size());
    return svg;
}

std::string Swatch(const std::string& fill) {
    return Rect(0, 0, 16, 12, fill, SvgAttr("stroke", "#000") + SvgAttr("stroke-width", "0.5"));
}

std::string DashedSwatch() {
    return Line(0, 6, 16, 6, SvgAttr("stroke-dasharray", "4 2") + SvgAttr("stroke-width", "2"));
}

std::string DotSwatch() {
    return Line(8, 12, 8, 6, SvgAttr("stroke-width", "1.5")) +
           Element("circle", SvgAttr("cx", "8") + SvgAttr("cy", "6") + SvgAttr("r", "3") +
                                 SvgAttr("fill", kBarFill));
}

std::string Times(std::uint64_t count) {
    return GroupedText(count) + (count == 1 ? " time" : " times");
}

}  // namespace

std::string CountChart(const PoolFigures& pool, std::uint64_t drawings) {
    const std::string& id = pool.label;
    const Expectation& chance = pool.numbers.front().chance;  // the same for every number
    const double expected = chance.expected;
    const double p = static_cast<double>(pool.draws) / pool.Size();
    const CountRange inner = CentralCounts(drawings, p, 0.95);
    const CountRange outer = CentralCounts(drawings, p, 0.999);
    const auto Off = [&](std::uint64_t count) { return static_cast<double>(count) - expected; };
    // A scale the same both ways from chance, wide enough for the outer band and every mark.
    double reach = std::max(std::fabs(Off(outer.low)), std::fabs(Off(outer.high)));
    for (const PoolNumber& n : pool.numbers) {
        reach = std::max(reach, std::fabs(Off(n.count)));
    }
    const double top = reach > 0 ? reach * 1.08 : 1;
    const double middle = (kPlotTop + kPlotBottom) / 2;
    const double scale = (kPlotBottom - kPlotTop) / (2 * top);
    const auto Y = [&](double v) { return middle - v * scale; };
    const double slot = SlotOf(pool.low, pool.high);

    std::string svg = Open(kChartHeight, pool.title + " counts against chance");
    // Behind the marks: where chance puts a count 99.9 % and 95 % of the time.
    for (const auto& [band, name, share, fill] : {std::tuple{outer, "999", "99.9", kBand999Fill},
                                                  std::tuple{inner, "95", "95", kBand95Fill}}) {
        const double high = Y(Off(band.high));
        const double low = Y(Off(band.low));
        svg += Rect(kPlotLeft, high, kPlotRight - kPlotLeft, low - high, fill,
                    SvgAttr("id", id + "-band-" + name) + SvgAttr("stroke", "#000") +
                        SvgAttr("stroke-width", "0.5") +
                        SvgAttr("stroke-dasharray", std::string(name) == "999" ? "2 2" : "none"),
                    std::string("The central ") + share + " % of chance: " + GroupedText(band.low) +
                        " to " + GroupedText(band.high) + " times");
    }
    svg += Line(kPlotLeft, middle, kPlotRight, middle,
                SvgAttr("id", id + "-expected") + SvgAttr("stroke-dasharray", "4 2") +
                    SvgAttr("stroke-width", "1.5"),
                "Expected by chance: " + AmountText(expected) + " times");
    // The ticks either way from chance, in counts and, on the right, in standard deviations.
    const double step = TickStep(top, kTicks);
    const int decimals = DecimalsOf(step);
    for (double v = -std::floor(top / step) * step; v <= top + step / 1000; v += step) {
        const double tick = std::round(v / step) * step;  // no -0.0000001 for 0
        svg += Line(kPlotLeft - 4, Y(tick), kPlotLeft, Y(tick));
        svg += SvgText(kPlotLeft - 6, Y(tick) + 4, GroupedDecimal(tick, decimals, true),
                       SvgAttr("text-anchor", "end"));
    }
    svg += Line(kPlotLeft, kPlotTop, kPlotLeft, kPlotBottom);
    svg += Line(kPlotLeft, kPlotBottom, kPlotRight, kPlotBottom, SvgAttr("id", id + "-axis"));
    svg += AxisName("times drawn \u2212 expected");
    if (chance.deviation > 0) {
        svg += Line(kPlotRight, kPlotTop, kPlotRight, kPlotBottom);
        const double reachZ = top / chance.deviation;
        const double zStep = std::max(1.0, TickStep(reachZ, kTicks));
        for (double z = -std::floor(reachZ / zStep) * zStep; z <= reachZ + zStep / 1000;
             z += zStep) {
            const double y = Y(std::round(z) * chance.deviation);
            svg += Line(kPlotRight, y, kPlotRight + 4, y);
            svg += SvgText(kPlotRight + 6, y + 4, GroupedDecimal(std::round(z), 0, true) + " sd");
        }
    }
    const double radius = std::clamp(slot * 0.3, 1.5, 3.5);
    for (const PoolNumber& n : pool.numbers) {
        const double x = kPlotLeft + (n.number - pool.low + 0.5) * slot;
        const double y = Y(Off(n.count));
        svg += "<g" + SvgAttr("id", id + "-" + std::to_string(n.number)) + "><title>" +
               XmlText(std::to_string(n.number) + ": " + Times(n.count) + ", expected " +
                       AmountText(expected) + ", z " + GroupedDecimal(n.chance.z, 2, true) +
                       ", p " + PeopleChanceText(n.p)) +
               "</title>\n" + Line(x, middle, x, y, SvgAttr("stroke-width", "1.5")) +
               Element("circle", SvgAttr("cx", SvgNumber(x)) + SvgAttr("cy", SvgNumber(y)) +
                                     SvgAttr("r", SvgNumber(radius)) + SvgAttr("fill", kBarFill)) +
               "</g>\n";
    }
    svg += NumberAxis(pool.low, pool.high);
    double x = kPlotLeft;
    const double legendY = kPlotBottom + 44;
    svg += LegendEntry(x, legendY, DotSwatch(), "a number's count");
    svg += LegendEntry(x, legendY, DashedSwatch(), "expected");
    svg += LegendEntry(x, legendY, Swatch(kBand95Fill), "central 95 % of chance");
    svg += LegendEntry(x, legendY, Swatch(kBand999Fill), "central 99.9 %");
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
        const std::uint64_t gap = f.gaps[static_cast<std::size_t>(k)];
        const double height = kPlotBottom - Y(static_cast<double>(gap));
        if (height < kLeastDrawn) {
            continue;
        }
        svg +=
            Rect(kPlotLeft + (k - 1) * slot + 0.15 * slot, Y(static_cast<double>(gap)), 0.7 * slot,
                 height, kBarFill, SvgAttr("id", "gap-" + std::to_string(k)),
                 std::to_string(k) + ": last drawn " + GroupedText(gap) +
                     (gap == 1 ? " drawing ago" : " drawings ago") + ", chance of so long a gap " +
                     PeopleChanceText(f.gapChances[static_cast<std::size_t>(k)]));
    }
    svg += ValueAxis(top, "drawings since drawn", "gap-axis");
    // The chances on the right: 1, 1 in 10, 1 in 100, ...
    svg += Line(kPlotRight, kPlotTop, kPlotRight, kPlotBottom);
    const double step = DecadeStep(top / perDecade);
    for (double decade = 0; decade * perDecade <= top; decade += step) {
        const double y = Y(decade * perDecade);
        svg += Line(kPlotRight, y, kPlotRight + 4, y);
        svg += Line(kPlotLeft, y, kPlotRight, y,
                    SvgAttr("stroke-dasharray", "1 3") + SvgAttr("stroke-width", "0.5"));
        svg += TextMarkup(kPlotRight + 6, y + 4, OneInMarkup(static_cast<int>(decade)));
    }
    svg += SvgText(kWidth - 4, (kPlotTop + kPlotBottom) / 2, "chance of so long a gap",
                   SvgAttr("transform", "rotate(-90 " + SvgNumber(kWidth - 4) + " " +
                                            SvgNumber((kPlotTop + kPlotBottom) / 2) + ")") +
                       SvgAttr("text-anchor", "middle"));
    svg += NumberAxis(1, high);
    double x = kPlotLeft;
    svg += LegendEntry(x, kPlotBottom + 44, Swatch(kBarFill),
                       "gap: drawings since last drawn as a regular number");
    return svg + "</svg>\n";
}

namespace {

// Blues below chance, oranges above; each step darker, the blues lighter than the oranges
// the same distance out (L* 86, 68, 46 against 77, 55, 29).
constexpr std::array<const char*, 7> kHeatColours{"#2171b5", "#6baed6", "#c6dbef", "#ffffff",
                                                  "#fdae6b", "#e6550d", "#7f2704"};
constexpr std::array<const char*, 7> kHeatWords{
    "below \u22123", "\u22123 to \u22122", "\u22122 to \u22121",
    "\u22121 to +1", "+1 to +2",           "+2 to +3",
    "above +3"};
const char kNoData[] = "url(#no-data)";
// A light grey crossed by darker lines: no value of the scale looks like it.
const char kNoDataPattern[] =
    "<defs><pattern id=\"no-data\" width=\"4\" height=\"4\" patternUnits=\"userSpaceOnUse\" "
    "patternTransform=\"rotate(45)\"><rect width=\"4\" height=\"4\" fill=\"#f0f0f0\"/>"
    "<line x1=\"0\" y1=\"0\" x2=\"0\" y2=\"4\" stroke=\"#8c8c8c\" stroke-width=\"1.2\"/>"
    "</pattern></defs>\n";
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
    const double noDataY = kHeatTop + 22 + static_cast<double>(kHeatColours.size()) * 20;
    // A few numbers make a map shorter than its legend.
    const double height = std::max(kHeatTop + side + 20, noDataY + 12 + 20);
    const std::string title =
        "Pair z-scores, " + std::to_string(high) + " by " + std::to_string(high);
    std::string svg = Open(height, title) + kNoDataPattern;
    // Under the cells: the diagonal, where a number would pair with itself, and the half
    // below it, which would repeat the pairs above.
    svg += Rect(
        kHeatLeft, kHeatTop, side, side, kNoData,
        SvgAttr("id", "heat-no-data") + SvgAttr("stroke", "#000") + SvgAttr("stroke-width", "0.5"),
        "No data: a number with itself, or a pair shown above the diagonal");
    for (const PairRow& p : f.pairs) {
        svg += Rect(kHeatLeft + (p.b - 1) * cell, kHeatTop + (p.a - 1) * cell, cell, cell,
                    HeatColour(p.chance.z),
                    SvgAttr("id", "pair-" + std::to_string(p.a) + "-" + std::to_string(p.b)),
                    std::to_string(p.a) + " and " + std::to_string(p.b) + ": " + Times(p.count) +
                        ", expected " + AmountText(p.chance.expected) + ", z " +
                        GroupedDecimal(p.chance.z, 2, true) + ", p " + PeopleChanceText(p.p));
    }
    for (int k = 1; k <= high; ++k) {
        if (Labelled(k, 1, high, cell)) {
            const double middle = (k - 0.5) * cell;
            svg += SvgText(kHeatLeft + middle, kHeatTop - 4, std::to_string(k),
                           SvgAttr("text-anchor", "middle") + SvgAttr("font-size", "9"));
            svg += SvgText(kHeatLeft - 4, kHeatTop + middle + 3, std::to_string(k),
                           SvgAttr("text-anchor", "end") + SvgAttr("font-size", "9"));
        }
    }
    svg += SvgText(kHeatLeft + side / 2, 12, "second number", SvgAttr("text-anchor", "middle"));
    svg += SvgText(12, kHeatTop + side / 2, "first number",
                   SvgAttr("transform", "rotate(-90 12 " + SvgNumber(kHeatTop + side / 2) + ")") +
                       SvgAttr("text-anchor", "middle"));
    svg += SvgText(legendX, kHeatTop + 10, "pair count's z-score");
    // Highest first, as a scale reads upwards.
    for (std::size_t i = 0; i < kHeatColours.size(); ++i) {
        const std::size_t bin = kHeatColours.size() - 1 - i;
        const double y = kHeatTop + 22 + static_cast<double>(i) * 20;
        svg += Rect(legendX, y, 16, 12, kHeatColours[bin],
                    SvgAttr("id", "heat-legend-" + std::to_string(bin)) +
                        SvgAttr("stroke", "#000") + SvgAttr("stroke-width", "0.5"),
                    std::string("z-score ") + kHeatWords[bin]);
        svg += SvgText(legendX + 22, y + 10, kHeatWords[bin]);
    }
    svg += Rect(legendX, noDataY, 16, 12, kNoData,
                SvgAttr("id", "heat-legend-no-data") + SvgAttr("stroke", "#000") +
                    SvgAttr("stroke-width", "0.5"),
                "No data");
    svg += SvgText(legendX + 22, noDataY + 10, "no pair");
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
    svg += Line(kPlotLeft, kPlotBottom, kPlotRight, kPlotBottom, SvgAttr("id", "shared-axis"));
    svg += Line(kPlotLeft, kPlotTop, kPlotLeft, kPlotBottom);
    // Expectations no smaller than 1e-8 (two drawings) and the counts a file can hold keep
    // this scale to some 30 powers of ten.
    for (double power = low; power <= high; ++power) {
        const double y = Y(std::pow(10.0, power));
        svg += Line(kPlotLeft - 4, y, kPlotLeft, y);
        svg +=
            SvgText(kPlotLeft - 6, y + 4,
                    GroupedDecimal(std::pow(10.0, power), power < 0 ? static_cast<int>(-power) : 0),
                    SvgAttr("text-anchor", "end"));
    }
    svg += AxisName("pairs of drawings");
    const double group = (kPlotRight - kPlotLeft) / static_cast<double>(f.shared.size());
    const double bar = group * 0.3;
    for (std::size_t i = 0; i < f.shared.size(); ++i) {
        const SharedRow& s = f.shared[i];
        const double x = kPlotLeft + static_cast<double>(i) * group + group * 0.18;
        const std::string m = std::to_string(s.numbers);
        for (const auto& [value, offset, fill, name, label] :
             {std::tuple{static_cast<double>(s.observed), 0.0, kBarFill, "observed",
                         GroupedText(s.observed)},
              std::tuple{s.expected, bar + 4, "#ffffff", "expected", AmountText(s.expected)}}) {
            // A bar at the foot of the scale, or of none (a count of 0), is not drawn.
            const double top = value > 0 ? Y(value) : kPlotBottom;
            if (kPlotBottom - top >= kLeastDrawn) {
                svg += Rect(x + offset, top, bar, kPlotBottom - top, fill,
                            SvgAttr("id", std::string("shared-") + name + "-" + m) +
                                SvgAttr("stroke", "#000"),
                            m + " shared, " + name + ": " + label +
                                (std::string(name) == "observed" ? " pairs of drawings" : ""));
            }
            svg += SvgText(x + offset + bar / 2, top - 4, label,
                           SvgAttr("text-anchor", "middle") + SvgAttr("font-size", "9"));
        }
        svg +=
            SvgText(x + bar + 2, kPlotBottom + 14, m + " shared", SvgAttr("text-anchor", "middle"));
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
    } rows[] = {{"hottest", "hottest regular count", GroupedText(e.hottest), t.hottest},
                {"coldest", "coldest regular count", GroupedText(e.coldest), t.coldest},
                {"chi_square", "chi-square (regular)", GroupedDecimal(e.chiSquare, 1), t.chiSquare},
                {"longest_gap", "longest gap", GroupedText(e.longestGap), t.longestGap},
                {"largest_pair", "largest pair count", GroupedText(e.largestPair), t.largestPair}};
    constexpr double kLeft = 220, kRight = 600, kTop = 20, kRow = 30;
    const double bottom = kTop + 5 * kRow;
    const auto X = [&](double percent) { return kLeft + percent / 100 * (kRight - kLeft); };
    std::string svg = Open(bottom + 70, "Where this history falls among its random twins");
    // Where 95% of fair histories fall.
    svg += Rect(X(2.5), kTop, X(97.5) - X(2.5), bottom - kTop, kBand95Fill,
                SvgAttr("id", "twins-band"), "Where 95 % of fair histories fall");
    svg += Line(kLeft, bottom, kRight, bottom, SvgAttr("id", "twins-axis"));
    for (int p = 0; p <= 100; p += 25) {
        svg += Line(X(p), bottom, X(p), bottom + 4);
        svg += SvgText(X(p), bottom + 16, std::to_string(p), SvgAttr("text-anchor", "middle"));
    }
    svg += SvgText((kLeft + kRight) / 2, bottom + 32, "percentile among the twins",
                   SvgAttr("text-anchor", "middle"));
    for (std::size_t i = 0; i < 5; ++i) {
        const double y = kTop + (static_cast<double>(i) + 0.5) * kRow;
        svg += SvgText(kLeft - 10, y + 4, std::string(rows[i].name) + " " + rows[i].value,
                       SvgAttr("text-anchor", "end"));
        svg += Line(kLeft, y, kRight, y, SvgAttr("stroke-width", "0.5"));
        svg += Element(
            "circle",
            SvgAttr("id", std::string("twin-") + rows[i].id) +
                SvgAttr("cx", SvgNumber(X(rows[i].percentile))) + SvgAttr("cy", SvgNumber(y)) +
                SvgAttr("r", "5") + SvgAttr("fill", "#000"),
            std::string(rows[i].name) + " " + rows[i].value + ": percentile " +
                DecimalText(rows[i].percentile, 1) + " among " + GroupedText(t.count) + " twins");
        svg += SvgText(kRight + 10, y + 4, DecimalText(rows[i].percentile, 1));
    }
    double x = kLeft;
    svg += LegendEntry(x, bottom + 44, "<circle cx=\"8\" cy=\"6\" r=\"5\" fill=\"#000\"/>\n",
                       "this history");
    svg += LegendEntry(x, bottom + 44, Swatch(kBand95Fill), "where 95% of fair histories fall");
    return svg + "</svg>\n";
}

namespace {

constexpr double kShapeBottom = 160;
constexpr double kShapeHeight = 230;

}  // namespace

std::string ShapeChart(const CategoryTest& test, const std::string& id, const std::string& title,
                       const std::string& what) {
    double most = 1;
    for (const TestCategory& c : test.categories) {
        most = std::max({most, static_cast<double>(c.observed), c.expected});
    }
    const double top = most * 1.05;
    const double scale = (kShapeBottom - kPlotTop) / top;
    std::string svg = Open(kShapeHeight, title);
    svg += ValueAxis(top, "drawings", id + "-axis", kShapeBottom);
    const double group = (kPlotRight - kPlotLeft) / static_cast<double>(test.categories.size());
    const double bar = group * 0.35;
    // Names of many categories in a smaller type, so that "1,234-1,300" fits its group.
    const std::string fontSize = group < 45 ? "8" : "10";
    for (std::size_t i = 0; i < test.categories.size(); ++i) {
        const TestCategory& c = test.categories[i];
        const double x = kPlotLeft + static_cast<double>(i) * group + group * 0.13;
        const std::string name = RangeText(c.from, c.to);
        for (const auto& [value, offset, fill, kind, words] :
             {std::tuple{static_cast<double>(c.observed), 0.0, kBarFill, "observed",
                         GroupedText(c.observed)},
              std::tuple{c.expected, bar + 0.04 * group, "#ffffff", "expected",
                         AmountText(c.expected)}}) {
            const double height = value * scale;
            if (height < kLeastDrawn) {
                continue;
            }
            svg += Rect(x + offset, kShapeBottom - height, bar, height, fill,
                        SvgAttr("id", id + "-" + kind + "-" + std::to_string(i)) +
                            SvgAttr("stroke", "#000") + SvgAttr("stroke-width", "0.5"),
                        what + " " + name + ", " + kind + ": " + words + " drawings");
        }
        svg += SvgText(x + bar + 0.02 * group, kShapeBottom + 14, name,
                       SvgAttr("text-anchor", "middle") + SvgAttr("font-size", fontSize));
    }
    svg += SvgText((kPlotLeft + kPlotRight) / 2, kShapeBottom + 30, what,
                   SvgAttr("text-anchor", "middle"));
    double x = kPlotLeft;
    svg += LegendEntry(x, kShapeBottom + 44, Swatch(kBarFill), "observed");
    svg += LegendEntry(x, kShapeBottom + 44, Swatch("#ffffff"), "expected by chance");
    return svg + "</svg>\n";
}

}  // namespace drawmark
