#pragma once

#include <string>

namespace drawmark {

// The pieces every chart of the pages is written in, so that the charts of every command
// look and read alike.

// A coordinate with two decimals: exact enough, and it keeps the page small.
std::string SvgNumber(double value);

// " name=\"value\"", the value escaped.
std::string SvgAttr(const char* name, const std::string& value);

// The opening <svg> of a chart of width by height, its label read out and shown on hover.
std::string SvgOpen(double width, double height, const std::string& label);

// A text element at x, y with extra attributes, the text escaped.
std::string SvgText(double x, double y, const std::string& text, const std::string& extra = "");

// A step for about that many ticks up to top: 1, 2 or 5 times a power of ten.
double TickStep(double top, double ticks);

}  // namespace drawmark
