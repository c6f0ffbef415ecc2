// EmojiFont - a colour bitmap emoji font (CBDT, such as Noto Color Emoji) opened with FreeType.
#include "tools/atlas/EmojiFont.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>

#include "tools/atlas/Utf8.h"

namespace {

// Opens a font through FreeType, settles on one of its fixed bitmap sizes and copies single glyphs
// out as RGBA images. The constructor does all the choosing, so later calls work at that one size;
// a caller looks up an index with GlyphIndex, checks it for 0 and passes it to
// RenderPremultiplied. Both use the one face, whose glyph slot is overwritten by each load.
std::string FreeTypeError(FT_Error error) {
    const char* text = FT_Error_String(error);
    return text != nullptr ? text : "FreeType error " + std::to_string(error);
}

}  // namespace

EmojiFont::EmojiFont(const std::filesystem::path& path, int pixelSize) : path_(path) {
    FT_Library library = nullptr;
    if (const FT_Error error = FT_Init_FreeType(&library)) {
        throw std::runtime_error("FreeType cannot start: " + FreeTypeError(error));
    }
    // Handed to its owner before the next step that can throw, so the library is released when
    // opening the face fails.
    library_.reset(library);

    FT_Face face = nullptr;
    if (const FT_Error error = FT_New_Face(library_.get(), path.c_str(), 0, &face)) {
        throw std::runtime_error(path.string() + ": cannot open the font: " + FreeTypeError(error) +
                                 " (Debian ships Noto Color Emoji in the package fonts-noto-color-emoji)");
    }
    face_.reset(face);

    if (!FT_HAS_COLOR(face) || face->num_fixed_sizes <= 0) {
        throw std::runtime_error(path.string() + ": not a colour bitmap emoji font (it has no colour bitmap strike)");
    }
    // Strikes are fixed sizes: drawing from the smallest one that covers the cell keeps the downscale
    // short and sharp; a cell larger than every strike has to be scaled up from the tallest.
    const auto better = [pixelSize](int candidate, int best) {
        // A covering strike beats one that does not; among covering ones the smaller wins,
        // otherwise the taller. For 124 pixels, strikes of 64, 136 and 160 give 136, while 64 and
        // 109 give 109.
        const bool candidateCovers = candidate >= pixelSize;
        if (candidateCovers != (best >= pixelSize)) {
            return candidateCovers;
        }
        return candidateCovers ? candidate < best : candidate > best;
    };
    // Strike 0 exists, as a face without strikes was refused above.
    int chosen = 0;
    for (int i = 1; i < face->num_fixed_sizes; ++i) {
        if (better(face->available_sizes[i].height, face->available_sizes[chosen].height)) {
            chosen = i;
        }
    }
    if (const FT_Error error = FT_Select_Size(face, chosen)) {
        throw std::runtime_error(path.string() + ": cannot select its bitmap strike: " + FreeTypeError(error));
    }
    strikeHeight_ = face->available_sizes[chosen].height;
}

unsigned EmojiFont::GlyphIndex(char32_t codePoint, bool emojiStyle) const {
    if (emojiStyle) {
        // Returns 0 when the font does not map the sequence with the selector; the plain code
        // point is then tried below.
        if (const FT_UInt index = FT_Face_GetCharVariantIndex(face_.get(), codePoint, kEmojiPresentation)) {
            return index;
        }
    }
    return FT_Get_Char_Index(face_.get(), codePoint);
}

RgbaImage EmojiFont::RenderPremultiplied(unsigned glyphIndex) const {
    FT_Face face = face_.get();
    if (const FT_Error error = FT_Load_Glyph(face, glyphIndex, FT_LOAD_COLOR)) {
        throw std::runtime_error(path_.string() + ": cannot load glyph " + std::to_string(glyphIndex) + ": " +
                                 FreeTypeError(error));
    }
    // The bitmap belongs to the face and lasts only until the next load, which is why the pixels
    // are copied into an image of their own.
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    if (face->glyph->format != FT_GLYPH_FORMAT_BITMAP || bitmap.pixel_mode != FT_PIXEL_MODE_BGRA) {
        throw std::runtime_error(path_.string() + ": glyph " + std::to_string(glyphIndex) + " is not a colour bitmap");
    }
    const int width = static_cast<int>(bitmap.width);
    const int height = static_cast<int>(bitmap.rows);
    // FitToCell divides by both sides, so an empty bitmap has to stop here.
    if (width <= 0 || height <= 0) {
        throw std::runtime_error(path_.string() + ": glyph " + std::to_string(glyphIndex) + " is an empty bitmap");
    }
    RgbaImage image(width, height);
    for (int y = 0; y < height; ++y) {
        // A negative pitch means the buffer starts with the bottom row.
        const int row = bitmap.pitch >= 0 ? y : height - 1 - y;
        // Row starts go by the pitch and not by width * 4, since rows may carry padding bytes at
        // their end.
        const std::uint8_t* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * std::abs(bitmap.pitch);
        for (int x = 0; x < width; ++x, source += 4) {
            std::uint8_t* target = image.At(x, y);
            // FreeType stores blue first, so red and blue change places; the colours stay
            // premultiplied.
            target[0] = source[2];
            target[1] = source[1];
            target[2] = source[0];
            target[3] = source[3];
        }
    }
    return image;
}
