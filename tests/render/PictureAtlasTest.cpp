// The picture atlas: a good PNG and index give each picture its place (and premultiplied pixels); a
// broken or mismatched index is refused with the file and the field at fault.
#include <filesystem>
#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>

#include "render/PictureAtlas.h"
#include "render/PngWriter.h"
#include "support/ScratchFolder.h"

namespace {

// Runs PictureAtlas over tiny PNG and JSON files written into a scratch folder. The constructor
// writes one valid 4 x 2 PNG and each test writes its own index, so the same pixels meet good and
// bad descriptions. Load takes index and pixels in one call, while one test goes through
// LoadIndex, DecodePixels and ReleasePixels step by step. The band tests take the pixels from PNGs
// named in the index instead, and a late band gets in through a TakeArrivedBands call made after
// its file appears.
class PictureAtlasTest : public testing::Test {
protected:
    PictureAtlasTest() {
        std::string error;
        // 4 x 2: a row of opaque red, then a row of half-transparent white.
        const std::vector<std::uint8_t> pixels = {
            255, 0,   0,   255, 255, 0,   0,   255, 255, 0,   0,   255, 255, 0,   0,   255,
            255, 255, 255, 128, 255, 255, 255, 128, 255, 255, 255, 128, 255, 255, 255, 128,
        };
        // EXPECT rather than ASSERT, because a fatal assertion returns from the function in a way
        // a constructor does not allow.
        EXPECT_TRUE(WritePng(png, 4, 2, pixels, error)) << error;
    }
    // The temporary stream closes at the end of the statement, so the text is written out before
    // the caller loads it. A second call replaces the earlier text.
    void WriteIndex(const std::string& text) const { std::ofstream(index) << text; }

    // Declared before the two paths, since members are initialised in declaration order and both
    // paths are built from it.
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
    // A rectangle is x, y, width, height in pixels, divided by the atlas's 4 x 2: this one starts
    // at 2/4 and 1/2 and ends at (2 + 2)/4 and (1 + 1)/2.
    EXPECT_FLOAT_EQ(right->u0, 0.5f);
    EXPECT_FLOAT_EQ(right->v0, 0.5f) << "v counts rows from the top";
    EXPECT_FLOAT_EQ(right->u1, 1);
    EXPECT_FLOAT_EQ(right->v1, 1);
    EXPECT_FALSE(atlas.Find("middle"));
    // Byte 16 starts the second row, after 4 pixels of 4 bytes. Its white 255 at alpha 128 becomes
    // 255 * 128 / 255 = 128, and the alpha stays as it was.
    const std::vector<std::uint8_t>& p = atlas.Pixels();
    EXPECT_EQ((std::vector<std::uint8_t>{p[16], p[17], p[18], p[19]}), (std::vector<std::uint8_t>{128, 128, 128, 128}))
        << "colour premultiplied by alpha";
}

// The renderer reads the index at start-up and the pixels only when a picture is first drawn, so a PNG
// that breaks in between is found then, and the atlas is left empty rather than half loaded.
TEST_F(PictureAtlasTest, TheIndexLoadsFirstAndThePixelsWhenAsked) {
    WriteIndex(R"({"width": 4, "height": 2, "pictures": {"left": [0, 0, 2, 2]}})");
    std::string error;
    PictureAtlas atlas;
    ASSERT_TRUE(atlas.LoadIndex(png, index, error)) << error;
    EXPECT_TRUE(atlas.IsLoaded());
    EXPECT_TRUE(atlas.Find("left"));
    EXPECT_FALSE(atlas.HasPixels());
    ASSERT_TRUE(atlas.DecodePixels(error)) << error;
    EXPECT_EQ(atlas.Pixels().size(), 4u * 2u * 4u);
    atlas.ReleasePixels();
    EXPECT_FALSE(atlas.HasPixels());
    EXPECT_TRUE(atlas.Find("left")) << "the places stay once the pixels are uploaded and forgotten";

    PictureAtlas broken;
    ASSERT_TRUE(broken.LoadIndex(png, index, error)) << error;
    // Overwritten after LoadIndex has accepted the file, so the damage is first met by the
    // decoding.
    std::ofstream(png) << "not a png";
    EXPECT_FALSE(broken.DecodePixels(error));
    EXPECT_NE(error.find(png.string()), std::string::npos) << error;
    EXPECT_FALSE(broken.IsLoaded());
    EXPECT_FALSE(broken.Find("left"));
}

TEST_F(PictureAtlasTest, RefusesABrokenIndexNamingTheFieldAtFault) {
    struct Case {
        const char* text;
        const char* field;
    };
    // The cat at x 3 and 2 wide would end at column 5 of an atlas 4 wide. The last index agrees
    // with itself but claims 8 x 2 for a PNG that is 4 x 2.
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

// Bands: two PNGs beside the index make one atlas; a band that is not there is refused by name unless
// bands may arrive late, then its rows stay clear until it is taken in, and a broken one is reported.
TEST_F(PictureAtlasTest, BandsMakeOneAtlasAndALateBandIsTakenInWhenItArrives) {
    std::string error;
    ASSERT_TRUE(WritePng(folder / "atlas-0.png", 4, 1, {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255}, error));
    const std::vector<std::uint8_t> blue = {0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255};
    WriteIndex(R"({"width": 4, "height": 2, "bands": [{"file": "atlas-0.png", "y": 0, "height": 1},
        {"file": "atlas-1.png", "y": 1, "height": 1}], "pictures": {"top": [0, 0, 4, 1], "low": [0, 1, 4, 1]}})");

    // No unused.png is ever written: once the index lists bands, the pixels come from their files.
    // Here atlas-1.png is absent and late bands are not allowed.
    PictureAtlas strict;
    EXPECT_FALSE(strict.Load(folder / "unused.png", index, error));
    EXPECT_NE(error.find("atlas-1.png"), std::string::npos) << error;

    PictureAtlas late;
    ASSERT_TRUE(late.Load(folder / "unused.png", index, error, true)) << error;
    EXPECT_TRUE(late.AwaitsBands());
    EXPECT_TRUE(late.Find("low"));
    EXPECT_EQ(late.Pixels()[0], 255) << "the first band is in";
    EXPECT_EQ(late.Pixels()[16 + 3], 0) << "the awaited band's rows are clear";
    std::vector<std::string> problems;
    EXPECT_EQ(late.TakeArrivedBands(problems), 0u);
    late.ReleasePixels();
    EXPECT_TRUE(late.HasPixels()) << "the pixels an awaited band is written into are kept";

    ASSERT_TRUE(WritePng(folder / "atlas-1.png", 4, 1, blue, error));
    EXPECT_EQ(late.TakeArrivedBands(problems), 1u);
    EXPECT_FALSE(late.AwaitsBands());
    // Opaque pixels pass premultiplying unchanged, so row 1, from byte 16 on, equals the bytes
    // given to the PNG.
    EXPECT_TRUE(std::equal(blue.begin(), blue.end(), late.Pixels().begin() + 16));
    EXPECT_TRUE(problems.empty());

    PictureAtlas both;
    ASSERT_TRUE(both.Load(folder / "unused.png", index, error)) << error;
    EXPECT_EQ(both.Pixels(), late.Pixels());

    // Removed so that this atlas starts out waiting; the band then arrives 2 pixels wide where the
    // atlas needs 4. The list of problems was still empty above, so its one entry comes from this
    // band.
    std::filesystem::remove(folder / "atlas-1.png");
    PictureAtlas broken;
    ASSERT_TRUE(broken.Load(folder / "unused.png", index, error, true));
    ASSERT_TRUE(WritePng(folder / "atlas-1.png", 2, 1, {0, 0, 255, 255, 0, 0, 255, 255}, error));
    EXPECT_EQ(broken.TakeArrivedBands(problems), 0u);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("2 x 1"), std::string::npos) << problems[0];
    EXPECT_FALSE(broken.AwaitsBands()) << "a broken band is not tried again";
}

TEST_F(PictureAtlasTest, RefusesBandsThatDoNotCoverTheAtlasOrLeaveItsFolder) {
    // For an atlas 2 rows high: a band that stops after row 0, one that leaves row 0 out, one
    // whose name climbs out of the folder, one without a height, and a string in place of the
    // list.
    const char* cases[][2] = {
        {R"([{"file": "a.png", "y": 0, "height": 1}])", "bands: expected a list of bands covering"},
        {R"([{"file": "a.png", "y": 1, "height": 1}])", "bands[0]: expected the rows from 0"},
        {R"([{"file": "../a.png", "y": 0, "height": 2}])", "bands[0]: file: expected a file name"},
        {R"([{"file": "a.png", "y": 0}])", "bands[0]: expected {"},
        {R"("a.png")", "bands: expected a list"},
    };
    for (const auto& [bands, expected] : cases) {
        SCOPED_TRACE(bands);
        WriteIndex(std::string(R"({"width": 4, "height": 2, "pictures": {}, "bands": )") + bands + "}");
        PictureAtlas atlas;
        std::string error;
        // Late bands are allowed and a.png does not exist, so the refusal has to come from the
        // index and not from the absent file.
        EXPECT_FALSE(atlas.Load(png, index, error, true));
        EXPECT_NE(error.find(expected), std::string::npos) << error;
        EXPECT_FALSE(atlas.IsLoaded());
    }
}

}  // namespace
