// MaterialSettings - checks a material's settings and turns them into a Material.
#include "platform/visual/MaterialSettings.h"

#include "platform/content/SettingError.h"

#include <optional>

namespace {

// The one code point that `text` encodes in UTF-8, or none when it holds zero, several, or broken bytes.
std::optional<char32_t> SingleCodePoint(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const auto lead = static_cast<unsigned char>(text[0]);
    // The lead byte's high bits give the sequence length. For 0xC3, shifting right by 5 leaves
    // 0x6, so two bytes; a continuation byte such as 0x80 fits no case and gives 0, which is
    // refused.
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 0;
    if (length == 0 || text.size() != length) return std::nullopt;
    // Keeps the lead byte's payload bits; each later byte appends six more. C3 A9 starts as 0x03
    // and becomes (0x03 << 6) | 0x29 = 0xE9.
    char32_t cp = length == 1 ? lead : length == 2 ? (lead & 0x1Fu) : length == 3 ? (lead & 0x0Fu) : (lead & 0x07u);
    for (std::size_t i = 1; i < length; ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if ((b >> 6) != 0x2) return std::nullopt;
        cp = (cp << 6) | (b & 0x3Fu);
    }
    // Indexed by length, the smallest value that needs that many bytes, so overlong spellings
    // fail: C0 80 decodes to 0, below 0x80.
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kSmallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
    return cp;
}

}  // namespace

Material MakeMaterial(const MaterialSettings& settings, std::string_view prefix) {
    const std::string at(prefix);
    Material m;
    m.SetColor(settings.color);
    m.SetPicture(settings.picture);
    if (!settings.glyph.empty()) {
        auto cp = SingleCodePoint(settings.glyph);
        if (!cp) throw SettingError(SettingError::Join(at, "glyph"), "expected one character, found \"" + settings.glyph + "\"");
        m.SetGlyph(*cp);
    }
    for (std::size_t i = 0; i < settings.floats.size(); ++i) {
        const MaterialFloatSetting& f = settings.floats[i];
        // A lambda, so the path is built only when a check fails; with prefix "material" the
        // second entry gives "material.floats[1].name".
        const auto field = [&] { return at + ".floats[" + std::to_string(i) + "].name"; };
        if (f.name.empty()) throw SettingError(field(), "a float property needs a name");
        // Must run before SetFloat, since afterwards the name would be present for its first entry
        // too.
        if (m.HasFloat(f.name)) throw SettingError(field(), "\"" + f.name + "\" is listed twice");
        m.SetFloat(f.name, f.value);
    }
    return m;
}
