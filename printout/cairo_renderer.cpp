#include "printout/cairo_renderer.h"

#include <cairo-pdf.h>

#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>

namespace drawmark::printout {

namespace {

constexpr double kPointsPerInch = 72;

// The characters of one font and one cell width, drawn in one call.
struct Batch {
    std::vector<cairo_glyph_t> glyphs;
    std::vector<cairo_text_cluster_t> clusters;
    std::string text;
};

void Check(cairo_status_t status) {
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error(std::string("cannot draw the page: ") +
                                 cairo_status_to_string(status));
    }
}

cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length) {
    return std::fwrite(data, 1, length, static_cast<std::FILE*>(closure)) == length
               ? CAIRO_STATUS_SUCCESS
               : CAIRO_STATUS_WRITE_ERROR;
}

// Draws one page; cr's units are inches, with the sheet's top left corner at 0, 0.
void DrawPage(cairo_t* cr, const Page& page, const Paper& paper, const PageFonts& fonts) {
    cairo_save(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_translate(cr, paper.FrameLeft(), paper.FrameTop());
    cairo_scale(cr, 1.0 / kUnitsPerInch, 1.0 / kUnitsPerInch);

    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);

    const double em = kCharacterHeight / (fonts.Ascent() + fonts.Descent());
    const double baseline = fonts.Ascent() * em;
    std::map<std::tuple<int, std::int32_t>, Batch> batches;
    for (const PrintedChar& c : page.chars) {
        if (c.style & PrintedChar::kUnderline) {
            cairo_rectangle(cr, c.x, c.y + baseline + em * 0.1, c.width, kUnitsPerInch / 72.0);
        }
        if (c.code == ' ') {
            continue;
        }
        const int style = c.style & (PrintedChar::kBold | PrintedChar::kItalic);
        Batch& batch = batches[{style, c.width}];
        batch.glyphs.push_back(
            {fonts.Glyph(style, c.code), static_cast<double>(c.x), c.y + baseline});
        const std::string& text = fonts.Text(c.code);
        batch.clusters.push_back({static_cast<int>(text.size()), 1});
        batch.text += text;
    }
    cairo_fill(cr);
    for (const auto& [key, batch] : batches) {
        const auto& [style, width] = key;
        cairo_set_font_face(cr, fonts.Face(style));
        cairo_matrix_t matrix;
        cairo_matrix_init_scale(&matrix, width / fonts.Advance(), em);
        cairo_set_font_matrix(cr, &matrix);
        cairo_show_text_glyphs(cr, batch.text.data(), static_cast<int>(batch.text.size()),
                               batch.glyphs.data(), static_cast<int>(batch.glyphs.size()),
                               batch.clusters.data(), static_cast<int>(batch.clusters.size()),
                               cairo_text_cluster_flags_t{});
    }
    cairo_restore(cr);
    Check(cairo_status(cr));
}

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

}  // namespace

int PixelsFor(double inches, int dpi) {
    return static_cast<int>(std::lround(inches * dpi));
}

void WritePdf(const std::vector<const Page*>& pages, const Paper& paper, const PageFonts& fonts,
              std::FILE* out) {
    Surface surface(cairo_pdf_surface_create_for_stream(
        WriteToFile, out, paper.width * kPointsPerInch, paper.height * kPointsPerInch));
    Check(cairo_surface_status(surface.get()));
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATOR, "drawmark-pages");
    Context cr(cairo_create(surface.get()));
    cairo_scale(cr.get(), kPointsPerInch, kPointsPerInch);
    for (const Page* page : pages) {
        DrawPage(cr.get(), *page, paper, fonts);
        cairo_show_page(cr.get());
    }
    cr.reset();
    cairo_surface_finish(surface.get());
    Check(cairo_surface_status(surface.get()));
}

void WritePng(const Page& page, const Paper& paper, int dpi, const PageFonts& fonts,
              std::FILE* out) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, PixelsFor(paper.width, dpi),
                                               PixelsFor(paper.height, dpi)));
    Check(cairo_surface_status(surface.get()));
    Context cr(cairo_create(surface.get()));
    cairo_scale(cr.get(), dpi, dpi);
    DrawPage(cr.get(), page, paper, fonts);
    cr.reset();
    Check(cairo_surface_write_to_png_stream(surface.get(), WriteToFile, out));
}

}  // namespace drawmark::printout
