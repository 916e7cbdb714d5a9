/*
 * Draws pages to PNG files with the renderer, reads them back through cairo and judges them by
 * size and by which pixels are dark. RenderPng makes the whole trip from printer bytes to an
 * Image. The tests then compare that Image with figures worked out from the paper, the resolution
 * and the character pitch.
 */
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "pages/tool_runner.h"
#include "printout/cairo_renderer.h"
#include "printout/page_model.h"

namespace drawmark::printout {
namespace {

using drawmark::testing::ScratchDir;

struct Image {
    int width = 0;
    int height = 0;
    // Row by row from the top: in an image 1,275 pixels wide, the pixel at x 3, y 2 has index
    // 2,553. It stays empty, with both sizes 0, when the file could not be read, so At must not be
    // called then.
    std::vector<bool> ink;  // a dark pixel
    bool At(int x, int y) const { return ink[static_cast<std::size_t>(y) * width + x]; }
};

Image RenderPng(const ScratchDir& dir, const std::string& bytes, const Paper& paper, int dpi) {
    PageCollector pages;
    PageModel model(&pages);
    EscpInterpreter interpreter(model);
    interpreter.Feed(bytes);
    interpreter.Finish();
    EXPECT_EQ(pages.pages.size(), 1u);
    const std::string path = (dir.Path() / "page.png").string();
    std::FILE* out = std::fopen(path.c_str(), "wb");
    const PageFonts fonts;
    // The page count check above does not stop the function, but at() throws when there is no
    // page.
    WritePng(pages.pages.at(0), paper, dpi, fonts, out);
    // Closing flushes the file, which has to happen before cairo opens it by name below.
    std::fclose(out);

    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    Image image;
    if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
        image.width = cairo_image_surface_get_width(surface);
        image.height = cairo_image_surface_get_height(surface);
        const unsigned char* data = cairo_image_surface_get_data(surface);
        // Rows are stepped by the stride because cairo may pad them beyond four bytes a pixel.
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x) {
                const unsigned char* pixel = data + y * stride + 4 * x;  // B, G, R, unused
                // One channel below 160 is enough, so coloured ink counts as well, while the faint
                // edge pixels of smoothed glyphs do not.
                image.ink.push_back(pixel[0] < 160 || pixel[1] < 160 || pixel[2] < 160);
            }
        }
    }
    cairo_surface_destroy(surface);
    return image;
}

// Sizes are rounded to the nearest pixel: A4 at 100 dpi is 826.8 by 1,169.3 and becomes 827 by
// 1,169, while the 8.5-inch form at 150 gives exactly 1,275.
TEST(Png, SizeFollowsPaperAndDpi) {
    ScratchDir dir;
    const struct {
        const char* paper;
        int dpi;
        int width, height;
    } cases[] = {{"form", 150, 1275, 1650}, {"a4", 100, 827, 1169}, {"letter", 72, 612, 792}};
    for (const auto& c : cases) {
        const Image image = RenderPng(dir, "A", *PaperNamed(c.paper), c.dpi);
        EXPECT_EQ(image.width, c.width) << c.paper;
        EXPECT_EQ(image.height, c.height) << c.paper;
    }
}

// A cell in inches from the left and top of the sheet.
struct Cell {
    // There is no height, since each line is 1/6 inch high; the box helper below adds it.
    double left, top, width;
};

TEST(Png, InkExactlyInTheCellsThatHoldACharacter) {
    ScratchDir dir;
    constexpr int kDpi = 150;
    // Line 1 at 10 cpi with a bold character, line 2 condensed with two blanks, line 3 a
    // double-width character and then one at 10 cpi.
    const std::string bytes =
        "H\x1b"
        "EM\x1b"
        "F8\r\n\x0f"
        "AB  CD\x12\r\n\x0eW\x14"
        "X\r\n";
    const Image image = RenderPng(dir, bytes, *PaperNamed("form"), kDpi);
    // Has to hold before the cells are turned into indices, which rely on this width.
    ASSERT_EQ(image.width, 1275);
    const double m = 0.25;       // the left margin of the 8.5-inch form
    const double t = 0.25;       // and its top margin
    const double c = 7.0 / 120;  // a condensed cell
    const std::vector<Cell> cells = {{m, t, 0.1},
                                     {m + 0.1, t, 0.1},
                                     {m + 0.2, t, 0.1},
                                     {m, t + 1 / 6.0, c},
                                     {m + c, t + 1 / 6.0, c},
                                     {m + 4 * c, t + 1 / 6.0, c},
                                     {m + 5 * c, t + 1 / 6.0, c},
                                     {m, t + 2 / 6.0, 0.2},
                                     {m + 0.2, t + 2 / 6.0, 0.1}};
    // Pixels a cell covers, wholly or in part.
    const auto box = [&](const Cell& cell, int& x0, int& y0, int& x1, int& y1) {
        // Rounding outwards keeps smoothed edges inside the box. The condensed A runs from 37.5 to
        // 46.25 pixels and so covers columns 37 to 46; B starts at 46.25 and shares column 46 with
        // it.
        x0 = static_cast<int>(std::floor(cell.left * kDpi));
        y0 = static_cast<int>(std::floor(cell.top * kDpi));
        x1 = static_cast<int>(std::ceil((cell.left + cell.width) * kDpi));
        y1 = static_cast<int>(std::ceil((cell.top + 1 / 6.0) * kDpi));
    };
    std::vector<bool> inCell(image.ink.size(), false);
    for (const Cell& cell : cells) {
        int x0, y0, x1, y1;
        box(cell, x0, y0, x1, y1);
        int inked = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                inked += image.At(x, y) ? 1 : 0;
                inCell[static_cast<std::size_t>(y) * image.width + x] = true;
            }
        }
        // More than a few pixels are asked for, so that ink in a column shared with a neighbour
        // does not pass for a character.
        EXPECT_GT(inked, 10) << "no ink in the cell at " << cell.left << ", " << cell.top;
    }
    // The first loop finds missing characters; this one finds ink that landed in the margins,
    // between the lines or in the blanks.
    int stray = 0;
    for (std::size_t i = 0; i < image.ink.size(); ++i) {
        stray += image.ink[i] && !inCell[i] ? 1 : 0;
    }
    EXPECT_EQ(stray, 0) << "ink outside the cells";
}

}  // namespace
}  // namespace drawmark::printout
