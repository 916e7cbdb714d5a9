/*
 * Builds the HTML page of a backtest as one string, its charts drawn as SVG inside it.
 * BacktestPage writes the head, note, verdict and data, then a section for each strategy: its
 * words, the path of its matches inside a band, and its classes as bars. The points at which paths
 * are read are chosen once by PathPoints and used for the paths and the bands alike, so the two
 * line up. Text from the data goes through XmlText when it is put into the page's markup.
 */
#include "tickets/backtest_page.h"

#include <algorithm>
#include <cmath>

#include "stats/html_page.h"
#include "stats/number_writing.h"
#include "stats/svg_markup.h"
#include "stats/text_escapes.h"
#include "stats/verdict_text.h"
#include "tickets/backtest_words.h"
#include "tickets/check_charts.h"
#include "tickets/matches_band.h"

namespace drawmark {

namespace {

// Built when the program starts, and put into the page without escaping, so it must hold nothing
// that XML reads as markup.
const std::string kStyle =
    std::string(PageTypeStyle()) +
    ".note { font-size: 1.1em; font-weight: bold; border: 2px solid #000; padding: 0.5em; }\n"
    ".fingerprint { font-family: monospace; font-size: 0.85em; }\n"
    "svg { width: 100%; height: auto; display: block; }\n"
    "section { break-inside: avoid; page-break-inside: avoid; }\n"
    "p.words { font-size: 0.9em; }\n"
    "@page { margin: 12mm; }\n"
    "@media print { body { margin: 0; padding: 0; max-width: none; } }\n";

// The class chart in SVG units, y growing downwards: the plot is 580 wide and 170 high, the
// scale's labels stand left of kLeft, and the 30 units below kBottom hold the class names and the
// legend.
constexpr double kWidth = 680;
constexpr double kLeft = 60;
constexpr double kRight = 640;
constexpr double kTop = 15;
constexpr double kBottom = 185;
constexpr double kHeight = 215;
// The band of chance: 1.96 standard deviations either side of 0 hold 95 %.
constexpr double kBand = 1.959963984540054;
// A path drawn with more points than this is thinned to about so many.
constexpr std::size_t kMostPoints = 600;

std::string Text(double x, double y, const std::string& text, const std::string& anchor) {
    return SvgText(x, y, text, SvgAttr("text-anchor", anchor));
}

std::string HorizontalLine(double y, const std::string& stroke) {
    return "<line x1=\"" + SvgNumber(kLeft) + "\" y1=\"" + SvgNumber(y) + "\" x2=\"" +
           SvgNumber(kRight) + "\" y2=\"" + SvgNumber(y) + "\" stroke=\"" + stroke + "\"/>\n";
}

// The drawings counted at each point of a path: every one, or about kMostPoints evenly
// spread, the last always among them.
std::vector<std::size_t> PathPoints(std::size_t drawings) {
    // The division rounds up, so there are never more than kMostPoints points: 1500 drawings give
    // a stride of 3, with 499 points from 3 to 1497 and then 1500 itself.
    const std::size_t stride = std::max<std::size_t>(1, (drawings + kMostPoints - 1) / kMostPoints);
    std::vector<std::size_t> points;
    // Points count drawings from 1, so d - 1 is a valid index into a path. The loop stops short of
    // the last drawing, which is added below just once even when the stride lands on it.
    for (std::size_t d = stride; d < drawings; d += stride) {
        points.push_back(d);
    }
    if (drawings > 0) {
        points.push_back(drawings);
    }
    return points;
}

// The 95 % band of a strategy of several tickets a drawing, whose sum depends on how they
// overlap: 1.96 of its exact standard deviations either side.
std::vector<BandPoint> SpreadBand(const StrategyResult& s, const std::vector<std::size_t>& points) {
    std::vector<BandPoint> band;
    for (const std::size_t d : points) {
        // Entry d - 1 is the deviation after d drawings. With a deviation of 10 the band runs from
        // about -19.6 to 19.6.
        const double half = kBand * s.pathSd[d - 1];
        band.push_back({d, -half, half});
    }
    return band;
}

// Each class's observed count beside its expected one, on a scale of powers of ten.
std::string ClassChart(const BacktestFigures& f, const StrategyResult& s) {
    std::string out = SvgOpen(kWidth, kHeight, s.name + ": match classes observed beside expected");
    const std::size_t classes = f.classes.size();
    // Starting at 1 keeps the logarithm below from going under 0, so the scale has at least one
    // decade and Height never divides by 0, even when all counts are 0.
    double most = 1;
    for (std::size_t c = 0; c < classes; ++c) {
        most = std::max({most, static_cast<double>(s.observed[c]), s.expected[c]});
    }
    // From a tenth up: a class chance expects less of shows as no bar.
    const double decades = std::ceil(std::log10(most)) + 1;
    // The height of a bar above a base line that stands for 0.1. If the largest value is 250,
    // there are 4 decades, up to 1000, and a value of 10 is (1 + 1) / 4 of 170, or 85 high. The
    // test for 0.1 also keeps a count of 0 away from the logarithm.
    const auto Height = [&](double v) {
        return v <= 0.1 ? 0.0 : (std::log10(v) + 1) / decades * (kBottom - kTop);
    };
    // A line for each power of ten from 0.1 at the bottom, drawn black, to the top of the scale.
    // They come before the bars because SVG paints later shapes over earlier ones.
    for (int d = 0; d <= static_cast<int>(decades); ++d) {
        const double y = kBottom - d / decades * (kBottom - kTop);
        out += HorizontalLine(y, d == 0 ? "#000" : "#e8e8e8");
        const double value = std::pow(10.0, d - 1);
        out += Text(kLeft - 6, y + 4, value < 1 ? "0.1" : DecimalText(value, 0), "end");
    }
    // Each class has an equal slot, and its two bars meet in the middle of it. They take at most
    // 0.4 of the slot each, which leaves a gap to the next class: 8 classes have slots of 72.5 and
    // bars of 18, 29 classes slots of 20 and bars of 8.
    const double slot = (kRight - kLeft) / static_cast<double>(classes);
    const double bar = std::min(18.0, slot * 0.4);
    for (std::size_t c = 0; c < classes; ++c) {
        const double x = kLeft + slot * static_cast<double>(c) + slot / 2;
        const double observed = Height(static_cast<double>(s.observed[c]));
        const double expected = Height(s.expected[c]);
        // A rect is placed by its top edge, so y is the base line less the height of the bar.
        out += "<rect x=\"" + SvgNumber(x - bar) + "\" y=\"" + SvgNumber(kBottom - observed) +
               "\" width=\"" + SvgNumber(bar) + "\" height=\"" + SvgNumber(observed) +
               "\" fill=\"#303030\"/>\n";
        out += "<rect x=\"" + SvgNumber(x) + "\" y=\"" + SvgNumber(kBottom - expected) +
               "\" width=\"" + SvgNumber(bar) + "\" height=\"" + SvgNumber(expected) +
               "\" fill=\"#b0b0b0\"/>\n";
        out += Text(x, kBottom + 14, BacktestClassName(f, c), "middle");
    }
    out += Text(kLeft, kHeight - 4, "dark: observed; light: expected", "start");
    return out + "</svg>\n";
}

std::string StrategyWords(const StrategyResult& s) {
    std::string words = std::to_string(s.ticketsPerDrawing) +
                        (s.ticketsPerDrawing == 1 ? " ticket" : " tickets") + " a drawing over " +
                        std::to_string(s.drawings) + " drawings: " + DecimalText(s.mean.mean, 3) +
                        " main numbers matched a ticket, chance " +
                        DecimalText(s.mean.expected, 3) + "; z = " + SignedText(s.mean.z, 2) +
                        ", " + PValueText(s.mean.p) + ".";
    if (s.test) {
        words += " Classes: chi-square " + DecimalText(s.test->statistic, 2) + " on " +
                 std::to_string(s.test->df) + " df, " + PValueText(s.test->p) + ".";
    }
    // The words on the band follow the same test of one ticket a drawing by which BacktestPage
    // chooses the band; change both together.
    return words +
           " The line is the main numbers matched so far less what chance expects; the grey "
           "band holds 95% of fair histories at each drawing" +
           (s.ticketsPerDrawing == 1 ? ", from the exact distribution of any ticket's matches."
                                     : ", 1.96 exact standard deviations of the tickets chosen "
                                       "either side.");
}

}  // namespace

std::string BacktestPage(const BacktestFigures& f) {
    std::string out =
        "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en\">\n<head>\n"
        "<meta charset=\"utf-8\"/>\n<title>Would a strategy have won? " +
        XmlText(f.data.file) + "</title>\n<style>\n" + kStyle + "</style>\n</head>\n<body>\n";
    out += "<h1>Would a strategy have won?</h1>\n<p class=\"note\">" + XmlText(BacktestNote()) +
           "</p>\n<p class=\"verdict\">";
    // The lines were wrapped for a terminal; blanks join them again and the browser breaks them to
    // its own width.
    for (const std::string& line : BacktestVerdictLines(f)) {
        out += XmlText(line) + " ";
    }
    out += "</p>\n<p class=\"fingerprint\">";
    for (const std::string& line : GameLines(f.game)) {
        out += XmlText(line) + "<br/>";
    }
    for (const std::string& line : FingerprintLines(f.data, f.extraNames, f.data.file)) {
        out += XmlText(line) + "<br/>";
    }
    out += "</p>\n";
    // The first strategy's drawings stand for all: the same points index every strategy's path, so
    // each path must be at least that long. With no strategies there are no points and no
    // sections.
    const std::size_t drawings = f.strategies.empty() ? 0 : f.strategies.front().drawings;
    const std::vector<std::size_t> points = PathPoints(drawings);
    // One ticket a drawing: every ticket's sum has the same exact distribution, however the
    // tickets were chosen.
    const std::vector<BandPoint> oneTicket = MatchesBand(f.format, points);
    for (const StrategyResult& s : f.strategies) {
        // Entry d - 1 is the value after d drawings. The path holds one value for each point, in
        // the order of the band's points.
        std::vector<double> path;
        for (const std::size_t d : points) {
            path.push_back(s.path[d - 1]);
        }
        out += "<section>\n<h2>" + XmlText(s.name) + "</h2>\n<p class=\"words\">" +
               XmlText(StrategyWords(s)) + "</p>\n" +
               MatchesPathChart(path, s.ticketsPerDrawing == 1 ? oneTicket : SpreadBand(s, points),
                                "The matches of " + s.name + " less chance's") +
               ClassChart(f, s) + "</section>\n";
    }
    return out + "</body>\n</html>\n";
}

}  // namespace drawmark
