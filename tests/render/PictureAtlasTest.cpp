// The picture atlas: a good PNG and index give each picture its place (and premultiplied pixels); a
// broken or mismatched index is refused with the file and the field at fault.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "render/PictureAtlas.h"
#include "render/PngWriter.h"
#include "support/ScratchFolder.h"

namespace {

class PictureAtlasTest : public testing::Test {
protected:
    PictureAtlasTest() {
        std::string error;
        // 4 x 2: a row of opaque red, then a row of half-transparent white.
        const std::vector<std::uint8_t> pixels = {
            255, 0,   0,   255, 255, 0,   0,   255, 255, 0,   0,   255, 255, 0,   0,   255,
            255, 255, 255, 128, 255, 255, 255, 128, 255, 255, 255, 128, 255, 255, 255, 128,
        };
        EXPECT_TRUE(WritePng(png, 4, 2, pixels, error)) << error;
    }
    void WriteIndex(const std::string& text) const { std::ofstream(index) << text; }

    ScratchFolder folder{"picture-atlas"};
    std::filesystem::path png = folder / "atlas.png", index = folder / "atlas.json";
};

TEST_F(PictureAtlasTest, GivesEachPictureItsPlace) {
    WriteIndex(R"({"cell": 2, "width": 4, "height": 2, "pictures": {"left": [0, 0, 2, 2], "right": [2, 1, 2, 1]}})");
    PictureAtlas atlas;
    std::string error;
    ASSERT_TRUE(atlas.Load(png, index, error)) << error;
    const std::optional<AtlasUv> right = atlas.Find("right");
    ASSERT_TRUE(right);
    EXPECT_FLOAT_EQ(right->u0, 0.5f);
    EXPECT_FLOAT_EQ(right->v0, 0.5f) << "v counts rows from the top";
    EXPECT_FLOAT_EQ(right->u1, 1);
    EXPECT_FLOAT_EQ(right->v1, 1);
    EXPECT_FALSE(atlas.Find("middle"));
    const std::vector<std::uint8_t>& p = atlas.Pixels();
    EXPECT_EQ((std::vector<std::uint8_t>{p[16], p[17], p[18], p[19]}), (std::vector<std::uint8_t>{128, 128, 128, 128}))
        << "colour premultiplied by alpha";
}

TEST_F(PictureAtlasTest, RefusesABrokenIndexNamingTheFieldAtFault) {
    struct Case {
        const char* text;
        const char* field;
    };
    const Case cases[] = {
        {"{not json", "not valid JSON"},
        {R"({"width": 0, "height": 2, "pictures": {}})", "width:"},
        {R"({"width": 4, "pictures": {}})", "height:"},
        {R"({"width": 4, "height": 2})", "pictures:"},
        {R"({"width": 4, "height": 2, "pictures": {"cat": [0, 0, 2]}})", "pictures.cat:"},
        {R"({"width": 4, "height": 2, "pictures": {"cat": [3, 0, 2, 2]}})", "pictures.cat: rectangle lies outside"},
        {R"({"width": 8, "height": 2, "pictures": {}})", "width/height: 8 x 2 but"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        WriteIndex(c.text);
        PictureAtlas atlas;
        std::string error;
        EXPECT_FALSE(atlas.Load(png, index, error));
        EXPECT_NE(error.find(index.string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
        EXPECT_FALSE(atlas.IsLoaded());
    }
    PictureAtlas atlas;
    std::string error;
    WriteIndex(R"({"width": 4, "height": 2, "pictures": {}})");
    EXPECT_FALSE(atlas.Load(folder / "missing.png", index, error));
    EXPECT_NE(error.find("missing.png"), std::string::npos) << error;
}

}  // namespace
