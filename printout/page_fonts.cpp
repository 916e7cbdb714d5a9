/*
 * Loads one font family in four styles and tabulates, for each code page 437 byte, its UTF-8 text
 * and its glyph index per style. The constructor fills the texts first, since the glyph lookup
 * decodes them, then opens a face per style, takes the metrics from style 0 and hands the face to
 * cairo. From then on cairo's reference count decides when FreeType's face is freed; the
 * destructor only drops this object's references.
 */
#include "printout/page_fonts.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <stdexcept>
#include <string_view>

#include "runtime/code_page_437.h"

namespace drawmark::printout {

namespace {

FT_Library Library() {
    // Made on first use; if the start throws, the next call tries again.
    static FT_Library library = [] {
        FT_Library made = nullptr;
        if (FT_Init_FreeType(&made) != 0) {
            throw std::runtime_error("cannot start FreeType");
        }
        return made;
    }();
    return library;
}

// Decodes one to three bytes, enough for code page 437: C3 A9 gives (3 << 6) | 0x29 = 0xE9. Empty
// or cut-short text gives 0.
char32_t FirstCodePoint(std::string_view utf8) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
    if (utf8.empty()) {
        return 0;
    }
    if (byte(0) < 0x80) {
        return byte(0);
    }
    if (byte(0) < 0xE0 && utf8.size() >= 2) {
        return ((byte(0) & 0x1Fu) << 6) | (byte(1) & 0x3Fu);
    }
    if (utf8.size() >= 3) {
        return ((byte(0) & 0x0Fu) << 12) | ((byte(1) & 0x3Fu) << 6) | (byte(2) & 0x3Fu);
    }
    return 0;
}

// The font file of the family in one style, as fontconfig finds it.
FT_Face OpenFace(int style) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(PageFonts::kFamily));
    FcPatternAddInteger(pattern, FC_WEIGHT, (style & 1) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, (style & 2) ? FC_SLANT_OBLIQUE : FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    FcChar8* family = nullptr;
    FcChar8* file = nullptr;
    int index = 0;
    // fontconfig answers with the nearest font it has, perhaps of another family, so the name is
    // compared.
    const bool found =
        match != nullptr && FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
        std::string_view(reinterpret_cast<const char*>(family)) == PageFonts::kFamily &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
    FT_Face face = nullptr;
    if (found) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        // file points into match, so match is destroyed only after this call.
        if (FT_New_Face(Library(), reinterpret_cast<const char*>(file), index, &face) != 0) {
            face = nullptr;
        }
    }
    if (match != nullptr) {
        FcPatternDestroy(match);
    }
    if (face == nullptr) {
        throw std::runtime_error(std::string("font ") + PageFonts::kFamily +
                                 " not found (install " + PageFonts::kPackage + ")");
    }
    return face;
}

// cairo tells user data apart by the key's address, not its content.
const cairo_user_data_key_t kFaceKey{};

void DoneFace(void* face) {
    FT_Done_Face(static_cast<FT_Face>(face));
}

}  // namespace

PageFonts::PageFonts() {
    if (!FcInit()) {
        throw std::runtime_error("cannot start fontconfig");
    }
    for (int code = 0; code < 256; ++code) {
        texts_[code] = std::string(Cp437ToUtf8(static_cast<std::uint8_t>(code)));
    }
    for (int style = 0; style < 4; ++style) {
        FT_Face face = OpenFace(style);
        if (style == 0) {
            const double em = face->units_per_EM;
            ascent_ = face->ascender / em;
            // FreeType's descender is negative below the baseline; the sign is turned to give a
            // height.
            descent_ = -face->descender / em;
            // Unscaled, the advance is in font units like units_per_EM: 1233 of 2048 would give
            // about 0.602. If M does not load, the default 0.6 stays.
            if (FT_Load_Char(face, 'M', FT_LOAD_NO_SCALE) == 0) {
                advance_ = face->glyph->advance.x / em;
            }
        }
        for (int code = 0; code < 256; ++code) {
            glyphs_[style][code] = FT_Get_Char_Index(face, FirstCodePoint(texts_[code]));
        }
        cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
        // cairo may keep the face beyond us: FreeType's face goes when cairo's does.
        if (cairo_font_face_set_user_data(cairoFace, &kFaceKey, face, DoneFace) !=
            CAIRO_STATUS_SUCCESS) {
            // DoneFace was not attached, so both faces are released here, cairo's first because it
            // refers to the other.
            cairo_font_face_destroy(cairoFace);
            FT_Done_Face(face);
            throw std::runtime_error("cannot use the font");
        }
        faces_[style] = cairoFace;
    }
}

PageFonts::~PageFonts() {
    for (cairo_font_face_t* face : faces_) {
        if (face != nullptr) {
            cairo_font_face_destroy(face);
        }
    }
}

}  // namespace drawmark::printout
