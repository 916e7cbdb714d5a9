#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace drawmark::printout {

// A sheet, in inches. The printer's 8 x 11 inch frame (an 8-inch line, a 66-line form)
// stands in its middle.
struct Paper {
    std::string name;
    double width = 8.5;
    double height = 11;

    double FrameLeft() const { return (width - 8) / 2; }
    double FrameTop() const { return (height - 11) / 2; }
};

// "form" (8.5 x 11 inch continuous form, the default), "a4" or "letter"; any case.
std::optional<Paper> PaperNamed(std::string_view name);

}  // namespace drawmark::printout
