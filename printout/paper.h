#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "printout/page_model.h"

namespace drawmark::printout {

// A sheet, in inches. The printer's 8 x 11 inch frame (an 8-inch line, a 66-line form)
// stands in its middle, but never nearer than a quarter inch to the top or the left edge:
// most printers cannot print there, and a page of the program keeps that much from every
// edge of every paper. A page whose lines would then run off the bottom is moved up (see
// PageTop).
struct Paper {
    static constexpr double kMargin = 0.25;

    std::string name;
    double width = 8.5;
    double height = 11;

    double FrameLeft() const { return (width - 8) / 2 > kMargin ? (width - 8) / 2 : kMargin; }
    double FrameTop() const { return (height - 11) / 2 > kMargin ? (height - 11) / 2 : kMargin; }
};

// Where the top of page's frame stands on the sheet, in inches: FrameTop(), unless the
// page's lowest character would then be off the sheet (the lines of a full 66-line form on
// an 11-inch sheet). Such a page is centred between the top and bottom edges, so that the
// quarter inch gives way at both before a line is lost; never higher than the sheet's top.
double PageTop(const Page& page, const Paper& paper);

// The first line (counted from 1) on which a character of page stands partly or wholly off
// paper, the page at PageTop; 0 when none does.
std::uint32_t FirstLineOffSheet(const Page& page, const Paper& paper);

// "form" (8.5 x 11 inch continuous form, the default), "a4" or "letter"; any case.
std::optional<Paper> PaperNamed(std::string_view name);

}  // namespace drawmark::printout
