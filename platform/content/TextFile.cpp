// TextFile - reading a text content file.
#include "platform/content/TextFile.h"

#include <memory>

#include "platform/content/AssetLoader.h"
#include "platform/content/ContentError.h"

namespace {
// Whether `s` is well-formed UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool IsUtf8(const std::string& s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int extra = 0;
        char32_t cp = 0;
        // The lead byte's high bits tell how many continuation bytes follow, and its low bits
        // start the code point; a stray continuation byte (0x80 to 0xBF) matches no case and is
        // refused.
        if (c < 0x80) extra = 0, cp = c;
        else if ((c & 0xE0) == 0xC0) extra = 1, cp = c & 0x1F;
        else if ((c & 0xF0) == 0xE0) extra = 2, cp = c & 0x0F;
        else if ((c & 0xF8) == 0xF0) extra = 3, cp = c & 0x07;
        else return false;
        // A sequence cut off by the end of the text stops here, before the loop below would index
        // past it.
        if (i + static_cast<std::size_t>(extra) >= s.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto d = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((d & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: C3 A9 starts with 3 and becomes 3 * 64 + 0x29
            // = 0xE9.
            cp = (cp << 6) | (d & 0x3F);
        }
        // Indexed by `extra`: C0 80 decodes to 0, below 0x80, so it is refused as overlong.
        constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(extra) + 1;
    }
    return true;
}
}  // namespace

void RegisterTextFileAssets(AssetLoader& loader) {
    loader.RegisterKind(TextFile::kAssetKind, [](AssetLoader& l, const std::string& name) -> std::shared_ptr<const void> {
        auto file = std::make_shared<TextFile>();
        file->text = AssetLoader::ReadText(l.Resolve(name));
        // An empty file passes; the error names the asset as requested, not its resolved path.
        if (!IsUtf8(file->text)) throw ContentError(name, "", "", "the file is not UTF-8 text");
        return file;
    });
}
