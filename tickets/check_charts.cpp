/*
 * Draws one ticket's running sum as an SVG chart, built up in a single string. The scale is
 * settled first from the band and the path together; then the shapes are appended from back to
 * front, because SVG paints later elements over earlier ones. X and Y turn drawings and sums into
 * pixels for the band and the path alike, so the two can be compared by eye.
 */
#include "tickets/check_charts.h"

#include <algorithm>
#include <cmath>

#include "stats/number_writing.h"
#include "stats/svg_markup.h"
#include "stats/text_escapes.h"

namespace drawmark {

namespace {

constexpr double kWidth = 680;
constexpr double kHeight = 250;
constexpr double kLeft = 60;
constexpr double kRight = 640;
constexpr double kTop = 15;
constexpr double kBottom = 215;

// About so many ticks either side of 0.
constexpr double kTicks = 4;

}  // namespace

std::string MatchesPathChart(const std::vector<double>& path, const std::vector<BandPoint>& band,
                             const std::string& label) {
    // Starting from 1 keeps top above zero, so Y can divide by it even when the band is empty or
    // all its values are 0.
    double top = 1;
    for (std::size_t i = 0; i < band.size(); ++i) {
        top = std::max({top, std::abs(band[i].low), std::abs(band[i].high),
                        i < path.size() ? std::abs(path[i]) : 0.0});
    }
    // A tenth of headroom: a largest value of 10 gives a top of 11, and the curve stays off the
    // edge.
    top *= 1.1;
    const double drawings = band.empty() ? 1 : static_cast<double>(band.back().drawings);
    const auto X = [&](double t) { return kLeft + (kRight - kLeft) * t / drawings; };
    const double middle = (kTop + kBottom) / 2;
    // SVG's y grows downwards, hence the minus: 0 falls on 115, top on 15 and -top on 215.
    const auto Y = [&](double v) { return middle - (kBottom - kTop) / 2 * v / top; };

    std::string out = SvgOpen(kWidth, kHeight, label);
    std::string upper = SvgNumber(X(0)) + "," + SvgNumber(Y(0));
    std::string lower;
    for (const BandPoint& b : band) {
        const double x = X(static_cast<double>(b.drawings));
        upper += ' ' + SvgNumber(x) + ',' + SvgNumber(Y(b.high));
        // Putting each low point in front reverses that edge, so the outline runs out along the
        // highs and back along the lows to its start. Appended in order, the polygon would cross
        // itself.
        lower = ' ' + SvgNumber(x) + ',' + SvgNumber(Y(b.low)) + lower;
    }
    out += "<polygon fill=\"#d0d0d0\" stroke=\"none\" points=\"" + upper + lower + "\"/>\n";
    const double step = TickStep(top, kTicks);
    // Begins at the lowest multiple of step inside the scale: a top of 11 with a step of 5 would
    // give -10, -5, 0, 5, 10.
    for (double v = -std::floor(top / step) * step; v <= top; v += step) {
        const double y = Y(v);
        out += "<line x1=\"" + SvgNumber(kLeft - 4) + "\" y1=\"" + SvgNumber(y) + "\" x2=\"" +
               SvgNumber(kLeft) + "\" y2=\"" + SvgNumber(y) + "\" stroke=\"#000\"/>\n";
        // Repeated adding can leave a tiny remainder where 0 is meant, so anything under half a
        // step is written as a plain 0 without a sign.
        out +=
            "<text x=\"" + SvgNumber(kLeft - 7) + "\" y=\"" + SvgNumber(y + 4) +
            "\" text-anchor=\"end\">" +
            XmlText(std::abs(v) < step / 2 ? std::string("0") : SignedText(v, step < 1 ? 1 : 0)) +
            "</text>\n";
    }
    out += "<line x1=\"" + SvgNumber(kLeft) + "\" y1=\"" + SvgNumber(kTop) + "\" x2=\"" +
           SvgNumber(kLeft) + "\" y2=\"" + SvgNumber(kBottom) + "\" stroke=\"#000\"/>\n";
    out += "<line x1=\"" + SvgNumber(kLeft) + "\" y1=\"" + SvgNumber(Y(0)) + "\" x2=\"" +
           SvgNumber(kRight) + "\" y2=\"" + SvgNumber(Y(0)) +
           "\" stroke=\"#000\" stroke-dasharray=\"4 3\"/>\n";
    std::string line = SvgNumber(X(0)) + "," + SvgNumber(Y(0));
    for (std::size_t i = 0; i < path.size() && i < band.size(); ++i) {
        line += ' ';
        line += SvgNumber(X(static_cast<double>(band[i].drawings))) + ',' + SvgNumber(Y(path[i]));
    }
    out +=
        "<polyline fill=\"none\" stroke=\"#000\" stroke-width=\"1.5\" points=\"" + line + "\"/>\n";
    out += "<text x=\"" + SvgNumber(kLeft) + "\" y=\"" + SvgNumber(kBottom + 18) + "\">0</text>\n";
    out += "<text x=\"" + SvgNumber(kRight) + "\" y=\"" + SvgNumber(kBottom + 18) +
           "\" text-anchor=\"end\">" +
           XmlText(std::to_string(static_cast<std::uint64_t>(drawings)) + " drawings") +
           "</text>\n";
    out += "<text x=\"" + SvgNumber((kLeft + kRight) / 2) + "\" y=\"" + SvgNumber(kBottom + 32) +
           "\" text-anchor=\"middle\">drawings matched, oldest first</text>\n";
    return out + "</svg>\n";
}

}  // namespace drawmark
