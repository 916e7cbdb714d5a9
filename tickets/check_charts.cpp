#include "tickets/check_charts.h"

#include <algorithm>
#include <cmath>

#include "stats/number_writing.h"
#include "stats/text_escapes.h"

namespace drawmark {

namespace {

constexpr double kWidth = 680;
constexpr double kHeight = 250;
constexpr double kLeft = 60;
constexpr double kRight = 640;
constexpr double kTop = 15;
constexpr double kBottom = 215;

std::string N(double value) {
    // Two decimals place a point well enough and keep the page small.
    return DecimalText(std::round(value * 100) / 100, 2);
}

// A step for about four ticks up to top: 1, 2 or 5 times a power of ten.
double TickStep(double top) {
    const double rough = top / 4;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double m : {1.0, 2.0, 5.0}) {
        if (m * power >= rough) {
            return m * power;
        }
    }
    return 10 * power;
}

}  // namespace

std::string MatchesPathChart(const std::vector<double>& path, const std::vector<BandPoint>& band,
                             const std::string& label) {
    double top = 1;
    for (std::size_t i = 0; i < band.size(); ++i) {
        top = std::max({top, std::abs(band[i].low), std::abs(band[i].high),
                        i < path.size() ? std::abs(path[i]) : 0.0});
    }
    top *= 1.1;
    const double drawings = band.empty() ? 1 : static_cast<double>(band.back().drawings);
    const auto X = [&](double t) { return kLeft + (kRight - kLeft) * t / drawings; };
    const double middle = (kTop + kBottom) / 2;
    const auto Y = [&](double v) { return middle - (kBottom - kTop) / 2 * v / top; };

    std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + N(kWidth) + " " +
                      N(kHeight) + "\" role=\"img\" aria-label=\"" + XmlText(label) +
                      "\" font-family=\"sans-serif\" font-size=\"11\">\n<title>" + XmlText(label) +
                      "</title>\n";
    std::string upper = N(X(0)) + "," + N(Y(0));
    std::string lower;
    for (const BandPoint& b : band) {
        const double x = X(static_cast<double>(b.drawings));
        upper += ' ' + N(x) + ',' + N(Y(b.high));
        lower = ' ' + N(x) + ',' + N(Y(b.low)) + lower;
    }
    out += "<polygon fill=\"#d0d0d0\" stroke=\"none\" points=\"" + upper + lower + "\"/>\n";
    const double step = TickStep(top);
    for (double v = -std::floor(top / step) * step; v <= top; v += step) {
        const double y = Y(v);
        out += "<line x1=\"" + N(kLeft - 4) + "\" y1=\"" + N(y) + "\" x2=\"" + N(kLeft) +
               "\" y2=\"" + N(y) + "\" stroke=\"#000\"/>\n";
        out +=
            "<text x=\"" + N(kLeft - 7) + "\" y=\"" + N(y + 4) + "\" text-anchor=\"end\">" +
            XmlText(std::abs(v) < step / 2 ? std::string("0") : SignedText(v, step < 1 ? 1 : 0)) +
            "</text>\n";
    }
    out += "<line x1=\"" + N(kLeft) + "\" y1=\"" + N(kTop) + "\" x2=\"" + N(kLeft) + "\" y2=\"" +
           N(kBottom) + "\" stroke=\"#000\"/>\n";
    out += "<line x1=\"" + N(kLeft) + "\" y1=\"" + N(Y(0)) + "\" x2=\"" + N(kRight) + "\" y2=\"" +
           N(Y(0)) + "\" stroke=\"#000\" stroke-dasharray=\"4 3\"/>\n";
    std::string line = N(X(0)) + "," + N(Y(0));
    for (std::size_t i = 0; i < path.size() && i < band.size(); ++i) {
        line += ' ';
        line += N(X(static_cast<double>(band[i].drawings))) + ',' + N(Y(path[i]));
    }
    out +=
        "<polyline fill=\"none\" stroke=\"#000\" stroke-width=\"1.5\" points=\"" + line + "\"/>\n";
    out += "<text x=\"" + N(kLeft) + "\" y=\"" + N(kBottom + 18) + "\">0</text>\n";
    out += "<text x=\"" + N(kRight) + "\" y=\"" + N(kBottom + 18) + "\" text-anchor=\"end\">" +
           XmlText(std::to_string(static_cast<std::uint64_t>(drawings)) + " drawings") +
           "</text>\n";
    out += "<text x=\"" + N((kLeft + kRight) / 2) + "\" y=\"" + N(kBottom + 32) +
           "\" text-anchor=\"middle\">drawings matched, oldest first</text>\n";
    return out + "</svg>\n";
}

}  // namespace drawmark
