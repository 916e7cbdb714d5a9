#pragma once

#include <cstdio>
#include <vector>

#include "printout/page_fonts.h"
#include "printout/page_model.h"
#include "printout/paper.h"

namespace drawmark::printout {

// One drawing code for both forms: every character in its cell, the glyph scaled to the
// cell's width and its height (ascent and descent) filling a line of 1/6 inch; emphasised
// print bold. The functions write to an open stream and throw std::runtime_error when
// cairo or the stream fails.

// One PDF, one page per sheet; the text stays text, with the font embedded.
void WritePdf(const std::vector<const Page*>& pages, const Paper& paper, const PageFonts& fonts,
              std::FILE* out);

// One page as a PNG image at dpi dots per inch, on white.
void WritePng(const Page& page, const Paper& paper, int dpi, const PageFonts& fonts,
              std::FILE* out);

// The size in pixels of a page at dpi.
int PixelsFor(double inches, int dpi);

}  // namespace drawmark::printout
