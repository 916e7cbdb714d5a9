#pragma once

#include <cairo.h>

#include <array>
#include <cstdint>
#include <string>

namespace drawmark::printout {

// The monospaced font the pages are drawn in, in its four styles (index: bit 0 bold, bit 1
// italic, as in PrintedChar), found through fontconfig and loaded with FreeType. Throws
// std::runtime_error when the font is not installed.
class PageFonts {
  public:
    static constexpr const char* kFamily = "DejaVu Sans Mono";
    static constexpr const char* kPackage = "fonts-dejavu-core";

    PageFonts();
    ~PageFonts();
    PageFonts(const PageFonts&) = delete;
    PageFonts& operator=(const PageFonts&) = delete;

    cairo_font_face_t* Face(int style) const { return faces_[style]; }
    // The glyph of a code page 437 byte in a style, and the byte's UTF-8 text.
    unsigned long Glyph(int style, std::uint8_t code) const { return glyphs_[style][code]; }
    const std::string& Text(std::uint8_t code) const { return texts_[code]; }

    // In ems: the width of every glyph, and the height above and below the baseline.
    double Advance() const { return advance_; }
    double Ascent() const { return ascent_; }
    double Descent() const { return descent_; }

  private:
    std::array<cairo_font_face_t*, 4> faces_{};
    std::array<std::array<unsigned long, 256>, 4> glyphs_{};
    std::array<std::string, 256> texts_;
    double advance_ = 0.6;
    double ascent_ = 0.8;
    double descent_ = 0.2;
};

}  // namespace drawmark::printout
