// EmojiFont - a colour bitmap emoji font (CBDT, such as Noto Color Emoji) opened with FreeType.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "tools/atlas/RgbaImage.h"

class EmojiFont {
public:
    // Opens the font and selects its bitmap strike nearest to `pixelSize` (the smallest strike at least
    // that tall, else the tallest). Throws std::runtime_error naming the file when it cannot be opened
    // or has no colour bitmap strike.
    EmojiFont(const std::filesystem::path& path, int pixelSize);

    // The glyph index drawing `codePoint` (with the emoji presentation selector when `emojiStyle` and the
    // font maps that sequence), or 0 when the font has no glyph for it.
    unsigned GlyphIndex(char32_t codePoint, bool emojiStyle) const;

    // The glyph's colour bitmap, RGBA with premultiplied alpha as the font stores it. Throws
    // std::runtime_error when FreeType cannot load it or it is not a colour bitmap.
    RgbaImage RenderPremultiplied(unsigned glyphIndex) const;

    const std::filesystem::path& Path() const { return path_; }
    int StrikeHeight() const { return strikeHeight_; }

private:
    struct LibraryDeleter {
        void operator()(FT_Library library) const { FT_Done_FreeType(library); }
    };
    struct FaceDeleter {
        void operator()(FT_Face face) const { FT_Done_Face(face); }
    };

    std::filesystem::path path_;
    std::unique_ptr<FT_LibraryRec_, LibraryDeleter> library_;  // declared first: outlives the face
    std::unique_ptr<FT_FaceRec_, FaceDeleter> face_;
    int strikeHeight_ = 0;
};
