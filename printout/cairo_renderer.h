#pragma once

#include <cairo.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "printout/page_fonts.h"
#include "printout/page_model.h"
#include "printout/paper.h"

namespace drawmark::printout {

// One drawing code for both forms: every character in its cell, the glyph scaled to the
// cell's width and its height (ascent and descent) filling a line of 1/6 inch; emphasised
// print bold. The functions write to an open stream and throw std::runtime_error when
// cairo or the stream fails; a failed write names the file (name) and the reason.

// A stream's bytes and the first error in writing them.
struct CairoOutput {
    std::FILE* out = nullptr;
    std::string name;
    int error = 0;
};

// One PDF, one page per sheet, the pages added one at a time; the text stays text, with
// the font embedded.
class PdfWriter {
  public:
    PdfWriter(const Paper& paper, const PageFonts& fonts, std::FILE* out, std::string name);
    ~PdfWriter();
    PdfWriter(const PdfWriter&) = delete;
    PdfWriter& operator=(const PdfWriter&) = delete;

    void Add(const Page& page);
    // Writes what is left; the PDF is whole only after this.
    void Finish();

  private:
    void Check(cairo_status_t status) const;

    const Paper& paper_;
    const PageFonts& fonts_;
    CairoOutput output_;
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

void WritePdf(const std::vector<const Page*>& pages, const Paper& paper, const PageFonts& fonts,
              std::FILE* out);

// One page as a PNG image at dpi dots per inch, on white.
void WritePng(const Page& page, const Paper& paper, int dpi, const PageFonts& fonts, std::FILE* out,
              const std::string& name = "the PNG page");

// The size in pixels of a page at dpi.
int PixelsFor(double inches, int dpi);

}  // namespace drawmark::printout
