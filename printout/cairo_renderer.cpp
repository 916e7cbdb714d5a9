#include "printout/cairo_renderer.h"

#include <cairo-pdf.h>

#include <cerrno>
#include <cmath>
#include <map>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <tuple>

#include "printout/system_error_text.h"
#include "runtime/shown_name.h"

namespace drawmark::printout {

namespace {

constexpr double kPointsPerInch = 72;

// The characters of one font and one cell width, drawn in one call.
struct Batch {
    std::vector<cairo_glyph_t> glyphs;
    std::vector<cairo_text_cluster_t> clusters;
    std::string text;
};

void CheckStatus(cairo_status_t status, const CairoOutput* output = nullptr) {
    if (status == CAIRO_STATUS_SUCCESS) {
        return;
    }
    if (status == CAIRO_STATUS_WRITE_ERROR && output != nullptr && output->error != 0) {
        throw std::runtime_error("cannot write " + ShownName(output->name) + ": " +
                                 SystemErrorText(output->error));
    }
    if (status == CAIRO_STATUS_NO_MEMORY) {
        throw std::bad_alloc();
    }
    throw std::runtime_error(std::string("cannot draw the page: ") +
                             cairo_status_to_string(status));
}

cairo_status_t WriteToFile(void* closure, const unsigned char* data, unsigned int length) {
    auto* output = static_cast<CairoOutput*>(closure);
    errno = 0;
    if (std::fwrite(data, 1, length, output->out) == length) {
        return CAIRO_STATUS_SUCCESS;
    }
    if (output->error == 0) {
        output->error = errno != 0 ? errno : EIO;
    }
    return CAIRO_STATUS_WRITE_ERROR;
}

// Draws one page; cr's units are inches, with the sheet's top left corner at 0, 0.
void DrawPage(cairo_t* cr, const Page& page, const Paper& paper, const PageFonts& fonts) {
    cairo_save(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_translate(cr, paper.FrameLeft(), PageTop(page, paper));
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
    CheckStatus(cairo_status(cr));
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

PdfWriter::PdfWriter(const Paper& paper, const PageFonts& fonts, std::FILE* out, std::string name)
    : paper_(paper), fonts_(fonts), output_{out, std::move(name), 0} {
    surface_ = cairo_pdf_surface_create_for_stream(
        WriteToFile, &output_, paper.width * kPointsPerInch, paper.height * kPointsPerInch);
    const cairo_status_t status = cairo_surface_status(surface_);
    if (status != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface_);
        Check(status);
    }
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, "drawmark-pages");
    cr_ = cairo_create(surface_);
    cairo_scale(cr_, kPointsPerInch, kPointsPerInch);
}

PdfWriter::~PdfWriter() {
    if (cr_ != nullptr) {
        cairo_destroy(cr_);
    }
    cairo_surface_destroy(surface_);
}

// cairo does not pass on every failed write as its status, so the stream's own error counts.
void PdfWriter::Check(cairo_status_t status) const {
    CheckStatus(
        status != CAIRO_STATUS_SUCCESS || output_.error == 0 ? status : CAIRO_STATUS_WRITE_ERROR,
        &output_);
}

void PdfWriter::Add(const Page& page) {
    DrawPage(cr_, page, paper_, fonts_);
    cairo_show_page(cr_);
    Check(cairo_status(cr_));
    Check(cairo_surface_status(surface_));
}

void PdfWriter::Finish() {
    cairo_destroy(cr_);
    cr_ = nullptr;
    cairo_surface_finish(surface_);
    Check(cairo_surface_status(surface_));
}

void WritePdf(const std::vector<const Page*>& pages, const Paper& paper, const PageFonts& fonts,
              std::FILE* out) {
    PdfWriter writer(paper, fonts, out, "the PDF");
    for (const Page* page : pages) {
        writer.Add(*page);
    }
    writer.Finish();
}

void WritePng(const Page& page, const Paper& paper, int dpi, const PageFonts& fonts, std::FILE* out,
              const std::string& name) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, PixelsFor(paper.width, dpi),
                                               PixelsFor(paper.height, dpi)));
    CheckStatus(cairo_surface_status(surface.get()));
    Context cr(cairo_create(surface.get()));
    cairo_scale(cr.get(), dpi, dpi);
    DrawPage(cr.get(), page, paper, fonts);
    cr.reset();
    CairoOutput output{out, name, 0};
    CheckStatus(cairo_surface_write_to_png_stream(surface.get(), WriteToFile, &output), &output);
}

}  // namespace drawmark::printout
