// FontAtlas - index checks and grey PNG decoding with stb_image.
#include "render/FontAtlas.h"

#include <stb/stb_image.h>

#include <memory>
#include <optional>
#include <nlohmann/json.hpp>

#include "platform/core/FileBytes.h"

namespace {

using nlohmann::json;

// Carries a failed index check up to Load, which puts the file name in front of the message and
// returns false. Load works in stages: it parses and checks the index into local variables,
// decodes the PNG, compares the two sizes, and only then fills the members that Find and Kerning
// read.
struct IndexError {
    std::string message;
};

// `isKind` is one of json's type tests, passed as a member pointer. Presence is tested first
// because reading an absent key of a const json is undefined. The result refers into `object`, so
// it must not outlive the parsed document.
const json& Field(const json& object, const char* name, bool (json::*isKind)() const noexcept, const char* expected) {
    if (!object.contains(name) || !(object[name].*isKind)()) throw IndexError{std::string(name) + ": expected " + expected};
    return object[name];
}

// Accepts 1 to 65536. The range is checked on the wide value, before narrowing to int, so
// 4294967297 is refused instead of possibly turning into 1.
int PositiveInt(const json& object, const char* name) {
    const json& v = Field(object, name, &json::is_number_integer, "a whole number above 0");
    if (v.get<long long>() <= 0 || v.get<long long>() > 65536) throw IndexError{std::string(name) + ": expected a whole number above 0"};
    return v.get<int>();
}

}  // namespace

bool FontAtlas::Load(const std::filesystem::path& png, const std::filesystem::path& index, std::string& error) {
    // Cleared before anything can fail, so an unsuccessful reload doesn't leave the previous
    // font's glyphs or pixels in use.
    glyphs_.clear();
    kerning_.clear();
    pixels_.clear();
    width_ = height_ = emPixels_ = padding_ = 0;
    const std::string file = index.string();

    const std::optional<std::string> text = ReadWholeFile(index);
    if (!text) {
        error = file + ": cannot be opened (the asset tools bake the font atlas at build time)";
        return false;
    }
    std::unordered_map<char32_t, FontGlyph> glyphs;
    std::unordered_map<std::uint64_t, float> kerning;
    float ascent = 0, descent = 0, lineGap = 0;
    int width = 0, height = 0, emPixels = 0, padding = 0;
    try {
        const json j = json::parse(*text);
        if (!j.is_object()) throw IndexError{"expected an object with emPixels, width, height, glyphs and kerning"};
        emPixels = PositiveInt(j, "emPixels");
        const auto em = static_cast<float>(emPixels);
        if (j.contains("padding")) {
            const json& p = j["padding"];
            if (!p.is_number_integer() || p.get<std::int64_t>() < 0 || p.get<std::int64_t>() > 1024)
                throw IndexError{"padding: expected a whole number of atlas pixels from 0 to 1024"};
            padding = p.get<int>();
        }
        width = PositiveInt(j, "width");
        height = PositiveInt(j, "height");
        ascent = Field(j, "ascent", &json::is_number, "a number of em").get<float>();
        descent = Field(j, "descent", &json::is_number, "a number of em").get<float>();
        lineGap = Field(j, "lineGap", &json::is_number, "a number of em").get<float>();
        const json& list = Field(j, "glyphs", &json::is_array, "a list of glyphs");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const json& g = list[i];
            const std::string where = "glyphs[" + std::to_string(i) + "]: ";
            // The size test comes before the element tests, so indexing up to g[7] is valid from
            // here on.
            if (!g.is_array() || g.size() != 8 || !g[1].is_number() ||
                !std::all_of(g.begin(), g.end(), [](const json& v) { return v.is_number(); }))
                throw IndexError{where + "expected [codePoint, advance, x, y, w, h, left, top]"};
            const int x = g[2].get<int>(), y = g[3].get<int>(), w = g[4].get<int>(), h = g[5].get<int>();
            if (x < 0 || y < 0 || w < 0 || h < 0 || x + w > width || y + h > height)
                throw IndexError{where + "rectangle lies outside the " + std::to_string(width) + " x " +
                                 std::to_string(height) + " atlas"};
            const int left = g[6].get<int>(), top = g[7].get<int>();
            FontGlyph glyph;
            glyph.advance = g[1].get<float>();
            glyph.visible = w > 0 && h > 0;
            // Pixels become em units, and the sign of the vertical offsets flips because the index
            // counts down from the baseline while the quad has y up. With em 48, left 3, top -36,
            // w 24 and h 36, the quad runs from 0.0625 to 0.5625 across and from 0.75 down to 0.
            glyph.left = static_cast<float>(left) / em;
            glyph.right = static_cast<float>(left + w) / em;
            glyph.top = static_cast<float>(-top) / em;
            glyph.bottom = static_cast<float>(-(top + h)) / em;
            glyph.u0 = static_cast<float>(x) / static_cast<float>(width);
            glyph.u1 = static_cast<float>(x + w) / static_cast<float>(width);
            glyph.v0 = static_cast<float>(y) / static_cast<float>(height);
            glyph.v1 = static_cast<float>(y + h) / static_cast<float>(height);
            // A code point listed twice keeps its last entry.
            glyphs[static_cast<char32_t>(g[0].get<std::uint32_t>())] = glyph;
        }
        // Find falls back to this glyph, so an index without it is refused here.
        if (!glyphs.contains(U'?')) throw IndexError{"glyphs: no '?' glyph to stand in for missing characters"};
        const json& pairs = Field(j, "kerning", &json::is_array, "a list of [left, right, em]");
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            const json& k = pairs[i];
            if (!k.is_array() || k.size() != 3 || !k[0].is_number_unsigned() || !k[1].is_number_unsigned() ||
                !k[2].is_number())
                throw IndexError{"kerning[" + std::to_string(i) + "]: expected [left, right, em]"};
            // Kerning looks pairs up with the same PairKey, so both sides must pass left and right
            // in the same order.
            kerning[PairKey(k[0].get<char32_t>(), k[1].get<char32_t>())] = k[2].get<float>();
        }
    } catch (const json::exception& e) {
        error = file + ": not a valid font index (" + e.what() + ")";
        return false;
    } catch (const IndexError& e) {
        error = file + ": " + e.message;
        return false;
    }

    int w = 0, h = 0, channels = 0;
    // The final 1 makes stb_image convert to one grey channel whatever the PNG holds; `channels`
    // receives the file's own count. The unique_ptr frees the pixels on every return below.
    std::unique_ptr<stbi_uc, void (*)(void*)> data(stbi_load(png.string().c_str(), &w, &h, &channels, 1),
                                                   stbi_image_free);
    if (!data) {
        error = png.string() + ": cannot be read as an image (" + stbi_failure_reason() + ")";
        return false;
    }
    // The texture coordinates were divided by the index's size, so an image of another size would
    // put every glyph in the wrong place.
    if (w != width || h != height) {
        error = file + ": width/height: " + std::to_string(width) + " x " + std::to_string(height) + " but " +
                png.string() + " is " + std::to_string(w) + " x " + std::to_string(h);
        return false;
    }
    // Widened before multiplying, as 65536 x 65536 doesn't fit in an int.
    pixels_.assign(data.get(), data.get() + static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    width_ = w;
    height_ = h;
    emPixels_ = emPixels;
    padding_ = padding;
    glyphs_ = std::move(glyphs);
    kerning_ = std::move(kerning);
    ascent_ = ascent;
    descent_ = descent;
    lineGap_ = lineGap;
    return true;
}

// The pointer leads into the glyph table, so it must not be kept across another Load, which clears
// that table.
const FontGlyph* FontAtlas::Find(char32_t codePoint) const {
    auto it = glyphs_.find(codePoint);
    if (it == glyphs_.end()) it = glyphs_.find(U'?');
    return it == glyphs_.end() ? nullptr : &it->second;
}

// Order matters: the pair (A, V) has a different key from (V, A). A pair the index doesn't list
// gets 0, meaning no adjustment.
float FontAtlas::Kerning(char32_t left, char32_t right) const {
    auto it = kerning_.find(PairKey(left, right));
    return it == kerning_.end() ? 0.0f : it->second;
}
