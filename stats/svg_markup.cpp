#include "stats/svg_markup.h"

#include <cmath>

#include "stats/number_writing.h"
#include "stats/text_escapes.h"

namespace drawmark {

std::string SvgNumber(double value) {
    return DecimalText(std::round(value * 100) / 100, 2);
}

std::string SvgAttr(const char* name, const std::string& value) {
    return std::string(" ") + name + "=\"" + XmlText(value) + "\"";
}

std::string SvgOpen(double width, double height, const std::string& label) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\"" +
           SvgAttr("viewBox", "0 0 " + SvgNumber(width) + " " + SvgNumber(height)) +
           SvgAttr("role", "img") + SvgAttr("aria-label", label) +
           " font-family=\"sans-serif\" font-size=\"11\">\n<title>" + XmlText(label) + "</title>\n";
}

std::string SvgText(double x, double y, const std::string& text, const std::string& extra) {
    return "<text" + SvgAttr("x", SvgNumber(x)) + SvgAttr("y", SvgNumber(y)) + extra + ">" +
           XmlText(text) + "</text>\n";
}

double TickStep(double top, double ticks) {
    const double rough = top / ticks;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double m : {1.0, 2.0, 5.0}) {
        if (m * power >= rough) {
            return m * power;
        }
    }
    return 10 * power;
}

}  // namespace drawmark
