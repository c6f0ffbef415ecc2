// The home screen's about page as the build's font lays it out: its text fits the scrolling content's
// rectangle at the layout's width (so the page scrolls to the text's end and no further than a screen
// past it), and the font has every character of it.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "render/DefaultRendererSettings.h"
#include "render/TextLayout.h"
#include "render/Utf8.h"

namespace {

using nlohmann::json;

const json* Child(const json& node, const std::string& name) {
    if (!node.contains("children")) return nullptr;
    for (const json& c : node["children"])
        if (c.value("name", "") == name) return &c;
    return nullptr;
}

const json* ComponentOf(const json& node, const std::string& type) {
    for (const json& c : node["components"])
        if (c.value("type", "") == type) return &c;
    return nullptr;
}

TEST(AboutPageText, FitsItsScrollingContentAndTheFontHasEveryCharacter) {
    const std::filesystem::path content(WORDRUN_CONTENT_DIR);
    std::ifstream in(content / "scenes/home/home.json");
    const json scene = json::parse(in);
    const json* canvas = nullptr;
    for (const json& o : scene["objects"])
        if (o.value("name", "") == "Canvas") canvas = &o;
    ASSERT_NE(canvas, nullptr);
    const json* page = Child(*canvas, "AboutPanel");
    ASSERT_NE(page, nullptr);
    const json* viewport = Child(*page, "Viewport");
    ASSERT_NE(viewport, nullptr);
    const json* text = Child(*viewport, "Content");
    ASSERT_NE(text, nullptr);
    const json& rect = *ComponentOf(*text, "UiRect");
    const json& label = *ComponentOf(*text, "Label");
    const json& file = *ComponentOf(*text, "LabelTextFile");
    ASSERT_EQ(rect["anchorMin"], json::array({0, 1})) << "the content hangs from the top of the viewport";
    ASSERT_EQ(rect["anchorMax"], json::array({1, 1}));

    std::ifstream textIn(content / file["file"].get<std::string>());
    const std::string utf8((std::istreambuf_iterator<char>(textIn)), std::istreambuf_iterator<char>());
    ASSERT_GT(utf8.size(), 1000u);

    FontAtlas font;
    std::string error;
    const RendererSettings settings = DefaultRendererSettings();
    ASSERT_TRUE(font.Load(settings.fontAtlas, settings.fontIndex, error)) << error;
    const FontGlyph* missing = font.Find(U'?');
    for (char32_t c : DecodeUtf8(utf8)) {
        if (c != U'\n' && c != U'?') {
            EXPECT_NE(font.Find(c), missing) << "U+" << std::hex << static_cast<unsigned>(c);
        }
    }

    // At the narrowest layout (1080 layout pixels across, at one screen pixel each) the text is widest.
    const float width = 1080 - rect["offsetMin"][0].get<float>() + rect["offsetMax"][0].get<float>();
    const float height = rect["offsetMax"][1].get<float>() - rect["offsetMin"][1].get<float>();
    const auto quads = LayoutText(font, utf8, PixelRect{0, 0, width, height}, TextAlignment::UpperLeft,
                                  label["fontSize"].get<float>());
    ASSERT_FALSE(quads.empty());
    float lowest = height;
    for (const TextQuad& q : quads) lowest = std::min(lowest, q.rect.y);
    EXPECT_GE(lowest, 0) << "the text runs " << -lowest << " layout pixels past its content's bottom";
    EXPECT_LT(lowest, 300) << "the content is " << lowest << " layout pixels taller than its text";
}

}  // namespace
