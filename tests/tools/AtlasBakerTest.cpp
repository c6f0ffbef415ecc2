// Tests of the atlas baker on the game's own picture list and Debian's Noto Color Emoji: every picture
// gets an in-bounds cell that really holds its emoji in the right colours, and a missing glyph or an
// unusable font is refused with a message naming the files and the entry.
#include <set>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/ExpectThrown.h"
#include "support/ScratchFolder.h"
#include "tools/atlas/AtlasBaker.h"
#include "tools/atlas/PictureList.h"
#include "tools/atlas/PngFile.h"
#include "tools/common/JsonListFile.h"
#include "tools/common/ListError.h"

namespace {

// What one cell looks like on average, so that a test can compare channels without depending on
// the font's exact drawing. The three colour means stay 0 when the cell has no nearly opaque
// pixel.
struct CellColour {
    double coverage = 0;  // fraction of the cell with any alpha
    double red = 0, green = 0, blue = 0;  // mean straight colour of its nearly opaque pixels
};

// Measures one index rectangle, given as [x, y, width, height] in atlas pixels. It must be
// non-empty and lie inside the atlas, because every pixel in it is read and the area is a divisor.
CellColour MeasureCell(const RgbaImage& atlas, const nlohmann::json& rect) {
    const int x0 = rect[0], y0 = rect[1], w = rect[2], h = rect[3];
    CellColour colour;
    int covered = 0, opaque = 0;
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            const std::uint8_t* pixel = atlas.At(x, y);
            covered += pixel[3] > 0 ? 1 : 0;
            // Soft edge pixels count as covered but not towards the colour: at low alpha the
            // straight colour is recovered from few levels and would blur the mean.
            if (pixel[3] > 240) {
                ++opaque;
                colour.red += pixel[0];
                colour.green += pixel[1];
                colour.blue += pixel[2];
            }
        }
    }
    // The cast keeps this from being an integer division: 1024 covered pixels of a 64 x 64 cell
    // give 0.25, not 0.
    colour.coverage = static_cast<double>(covered) / (w * h);
    if (opaque > 0) {
        colour.red /= opaque;
        colour.green /= opaque;
        colour.blue /= opaque;
    }
    return colour;
}

// The game's list baked once for the whole suite: about a tenth of a second.
class BakedGameAtlas : public testing::Test {
protected:
    // Runs once, before the suite's first test, so the tests share these results and must only
    // read them. The PNG and the index are read back from disk, so the tests judge the written
    // files and not what the baker held in memory.
    static void SetUpTestSuite() {
        folder_ = std::make_unique<ScratchFolder>();
        AtlasBakeSettings settings;
        settings.listPath = WORDRUN_PICTURE_LIST;
        settings.fontPath = WORDRUN_EMOJI_FONT;
        settings.pngPath = folder_->Path() / "pictures" / "atlas.png";
        settings.indexPath = folder_->Path() / "pictures" / "atlas.json";
        settings.colours = 256;  // as the build bakes it
        result_ = BakeAtlas(settings);
        atlas_ = ReadPng(settings.pngPath);
        index_ = ReadJsonFile(settings.indexPath);
    }
    // Releases the folder at the end of the suite instead of at program exit. The atlas and index
    // are already in memory by then.
    static void TearDownTestSuite() { folder_.reset(); }

    // Static because googletest builds a new fixture object for each test. The folder is held by
    // pointer so that it is made in SetUpTestSuite and not during static initialisation.
    static inline std::unique_ptr<ScratchFolder> folder_;
    static inline AtlasBakeResult result_;
    static inline RgbaImage atlas_;
    static inline nlohmann::json index_;
};

}  // namespace

TEST_F(BakedGameAtlas, IndexCoversEveryListedNameWithItsOwnInBoundsCell) {
    const std::vector<PictureEntry> listed = LoadPictureList(WORDRUN_PICTURE_LIST);
    EXPECT_EQ(result_.pictures, listed.size());
    ASSERT_EQ(index_["width"], atlas_.width);
    ASSERT_EQ(index_["height"], atlas_.height);
    const int cell = index_["cell"];
    const int padding = index_["padding"];
    // With equal counts and each listed name found below, the index can hold no extra name,
    // provided the list's names are distinct.
    ASSERT_EQ(index_["pictures"].size(), listed.size());

    // Top-left corners taken so far. Cells of one size on one grid overlap exactly when their
    // corners are equal, so comparing corners is enough.
    std::set<std::pair<int, int>> corners;
    for (const PictureEntry& picture : listed) {
        // Must come before operator[], which on a non-const json object would insert a null for a
        // missing name instead of failing.
        ASSERT_TRUE(index_["pictures"].contains(picture.name)) << picture.name;
        const nlohmann::json& rect = index_["pictures"][picture.name];
        const int x = rect[0], y = rect[1], w = rect[2], h = rect[3];
        EXPECT_EQ(w, cell);
        EXPECT_EQ(h, cell);
        EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= atlas_.width && y + h <= atlas_.height) << picture.name;
        EXPECT_TRUE(x % cell == 0 && y % cell == 0) << picture.name << " is off the cell grid";
        EXPECT_TRUE(corners.emplace(x, y).second) << picture.name << " shares its cell";

        // Catches a cell that was handed out but left undrawn. The share is of the whole cell, its
        // clear padding included.
        EXPECT_GT(MeasureCell(atlas_, rect).coverage, 0.15) << picture.name << " is (nearly) blank";
        // The padding ring stays clear, so filtering at a cell's edge never picks up its neighbour.
        for (int i = 0; i < w; ++i) {
            // Ring 0 is the cell's outermost line and higher rings lie further in. The checks take
            // the top, bottom, left and right sides in turn; i can run along the columns as well
            // because the cell is square.
            for (int ring = 0; ring < padding; ++ring) {
                ASSERT_EQ(atlas_.At(x + i, y + ring)[3], 0) << picture.name;
                ASSERT_EQ(atlas_.At(x + i, y + h - 1 - ring)[3], 0) << picture.name;
                ASSERT_EQ(atlas_.At(x + ring, y + i)[3], 0) << picture.name;
                ASSERT_EQ(atlas_.At(x + w - 1 - ring, y + i)[3], 0) << picture.name;
            }
        }
    }
}

// Each check compares channel means with each other, so it depends on channel order and not on
// exact shades. With red and blue swapped, the apple and the banana would show their low blue as
// red, and the whale its low red as blue.
TEST_F(BakedGameAtlas, KnownEmojiShowTheirColours) {
    // Swapped channels (the font stores BGRA) or premultiplied colour left in would change these.
    const CellColour apple = MeasureCell(atlas_, index_["pictures"]["apple"]);
    EXPECT_GT(apple.red, 1.8 * apple.green);
    EXPECT_GT(apple.red, 1.8 * apple.blue);
    // A floor on the level too, since the ratios alone would also accept a nearly black apple.
    EXPECT_GT(apple.red, 150);

    const CellColour banana = MeasureCell(atlas_, index_["pictures"]["banana"]);
    EXPECT_GT(banana.red, 1.5 * banana.blue);
    EXPECT_GT(banana.green, 1.5 * banana.blue);

    // A red and blue swap leaves green in place, so this picture is the one that notices green
    // landing in another channel.
    const CellColour frog = MeasureCell(atlas_, index_["pictures"]["frog"]);
    EXPECT_GT(frog.green, frog.red);
    EXPECT_GT(frog.green, frog.blue);

    const CellColour whale = MeasureCell(atlas_, index_["pictures"]["whale"]);
    EXPECT_GT(whale.blue, whale.red);
}

// The first entry can be drawn and the second cannot, so the message has to point past the good
// one, counting entries from 1, and the failure comes from a list that is partly usable.
TEST(AtlasBaker, MissingGlyphNamesListEntryAndFont) {
    const ScratchFolder folder;
    AtlasBakeSettings settings;
    settings.listPath = folder.Write("pictures.json", R"([{"name": "cat", "emoji": "🐱"}, {"name": "one", "emoji": "一"}])");
    settings.fontPath = WORDRUN_EMOJI_FONT;
    settings.pngPath = folder.Path() / "atlas.png";
    settings.indexPath = folder.Path() / "atlas.json";
    if (auto error = ExpectThrown<ListError>([&] { BakeAtlas(settings); })) {
        const std::string message = error->what();
        EXPECT_NE(message.find(settings.listPath.string() + ": entry 2 (\"one\")"), std::string::npos) << message;
        EXPECT_NE(message.find("U+4E00"), std::string::npos) << message;
        EXPECT_NE(message.find(WORDRUN_EMOJI_FONT), std::string::npos) << message;
    }
    // Neither output may exist, even though the first picture had a glyph: a bake gives both files
    // or none.
    EXPECT_FALSE(std::filesystem::exists(settings.pngPath)) << "a failed bake left an atlas behind";
    EXPECT_FALSE(std::filesystem::exists(settings.indexPath));
}

TEST(AtlasBaker, UnusableFontIsNamed) {
    const ScratchFolder folder;
    AtlasBakeSettings settings;
    settings.listPath = folder.Write("pictures.json", R"([{"name": "cat", "emoji": "🐱"}])");
    settings.pngPath = folder.Path() / "atlas.png";
    settings.indexPath = folder.Path() / "atlas.json";
    // Two kinds of unusable font: a path with no file, and a file whose content is not a font. The
    // message must hold the path in both cases.
    for (const std::filesystem::path& font : {folder.Path() / "missing.ttf", folder.Write("text.ttf", "not a font")}) {
        settings.fontPath = font;
        SCOPED_TRACE(font.string());
        if (auto error = ExpectThrown<std::runtime_error>([&] { BakeAtlas(settings); })) {
            EXPECT_NE(std::string(error->what()).find(font.string()), std::string::npos) << error->what();
        }
    }
}

// Bakes one list twice, first as a single atlas and then in bands, and takes the first result as
// the expected pixels and positions of the second.
TEST(AtlasBaker, BandsStackIntoTheSingleAtlasAndStaleFilesGo) {
    const ScratchFolder folder;
    AtlasBakeSettings settings;
    // Seven pictures: three columns, three rows; bands of two rows give one of two rows and one of one.
    settings.listPath = folder.Write("pictures.json", R"([{"name": "cat", "emoji": "🐱"}, {"name": "dog", "emoji": "🐶"},
        {"name": "fox", "emoji": "🦊"}, {"name": "cow", "emoji": "🐮"}, {"name": "pig", "emoji": "🐷"},
        {"name": "owl", "emoji": "🦉"}, {"name": "bee", "emoji": "🐝"}])");
    settings.fontPath = WORDRUN_EMOJI_FONT;
    settings.cell = 32;
    settings.pngPath = folder.Path() / "one" / "atlas.png";
    settings.indexPath = folder.Path() / "one" / "atlas.json";
    BakeAtlas(settings);
    const RgbaImage whole = ReadPng(settings.pngPath);

    // The settings are reused, so the list, font and cell size stay the same and the two bakes can
    // be compared byte for byte.
    settings.bandRows = 2;
    settings.pngPath = folder.Path() / "banded" / "atlas.png";
    settings.indexPath = folder.Path() / "banded" / "atlas.json";
    // Leftovers planted before the bake: a single atlas under the very name in the settings, and a
    // band numbered beyond what this list needs. Two bands are expected and neither may be called
    // atlas-2.png, so both leftovers must be gone afterwards.
    folder.Write("banded/atlas.png", "an earlier single atlas");
    folder.Write("banded/atlas-2.png", "a band of a longer list");
    EXPECT_EQ(BakeAtlas(settings).bands, 2u);
    EXPECT_FALSE(std::filesystem::exists(settings.pngPath));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "banded" / "atlas-2.png"));

    const nlohmann::json index = ReadJsonFile(settings.indexPath);
    // Rectangles keep their whole-atlas coordinates when the atlas is split. A reader must
    // subtract the band's y to find a picture inside the band's own file.
    EXPECT_EQ(index["pictures"], ReadJsonFile(folder.Path() / "one" / "atlas.json")["pictures"]);
    ASSERT_EQ(index["bands"].size(), 2u);
    int y = 0;
    for (const nlohmann::json& band : index["bands"]) {
        EXPECT_EQ(band["y"], y);
        // A band's file name is relative to the folder that holds the index.
        const RgbaImage part = ReadPng(folder.Path() / "banded" / band["file"].get<std::string>());
        // The sizes are settled first because std::equal below takes its length from the band
        // alone, and a different width would compare shifted rows.
        ASSERT_EQ(part.width, whole.width);
        ASSERT_EQ(part.height, band["height"].get<int>());
        // With equal widths, a band is one unbroken run of the whole atlas's bytes, starting at
        // row y.
        EXPECT_TRUE(std::equal(part.pixels.begin(), part.pixels.end(), whole.At(0, y))) << band["file"];
        y += part.height;
    }
    // Bands that each match could still stop short; reaching the full height shows that no rows
    // are missing at the bottom.
    EXPECT_EQ(y, whole.height);
}

// With a catalogue, the pictures its levels name are laid out first, in the order they are first named
// (each drawn as in list order), the others after them; a catalogue whose words are no list is refused.
TEST(AtlasBaker, TheCataloguesPicturesComeFirstInPlayOrder) {
    const ScratchFolder folder;
    AtlasBakeSettings settings;
    settings.listPath = folder.Write("pictures.json", R"([{"name": "cat", "emoji": "🐱"}, {"name": "dog", "emoji": "🐶"},
        {"name": "fox", "emoji": "🦊"}, {"name": "owl", "emoji": "🦉"}, {"name": "bee", "emoji": "🐝"}])");
    settings.fontPath = WORDRUN_EMOJI_FONT;
    settings.cell = 32;
    settings.pngPath = folder.Path() / "list" / "atlas.png";
    settings.indexPath = folder.Path() / "list" / "atlas.json";
    BakeAtlas(settings);
    const RgbaImage listed = ReadPng(settings.pngPath);
    const nlohmann::json listedIndex = ReadJsonFile(settings.indexPath)["pictures"];

    // Read level by level, correct words before incorrect ones, this gives owl, cat, bee. The word
    // yak has no picture and is passed over, and the second owl changes nothing. The unused dog
    // and fox follow in list order.
    settings.firstUsePath = folder.Write("levels.json", R"({"levels": [
        {"correct": ["owl"], "incorrect": ["cat"]}, {"correct": ["bee", "yak"]}, {"correct": ["owl"]}]})");
    settings.pngPath = folder.Path() / "played" / "atlas.png";
    settings.indexPath = folder.Path() / "played" / "atlas.json";
    BakeAtlas(settings);
    const RgbaImage played = ReadPng(settings.pngPath);
    const nlohmann::json index = ReadJsonFile(settings.indexPath)["pictures"];

    // The list's cells run cat, dog, fox, owl, bee and the new order is owl, cat, bee, dog, fox,
    // so the third picture, bee, takes the cell that fox had.
    const std::pair<const char*, const char*> places[] = {
        {"owl", "cat"}, {"cat", "dog"}, {"bee", "fox"}, {"dog", "owl"}, {"fox", "bee"}};  // picture, cell in list order
    for (const auto& [picture, cellOf] : places) {
        EXPECT_EQ(index[picture], listedIndex[cellOf]) << picture;
        // The first corner is the picture's new cell in the played atlas; the second is the same
        // picture's old cell in the listed atlas, not that of cellOf.
        const int x0 = index[picture][0], y0 = index[picture][1], x1 = listedIndex[picture][0], y1 = listedIndex[picture][1];
        bool same = true;
        // Compared row by row, because a cell's rows are not adjacent in an atlas wider than the
        // cell. Each row is width * 4 bytes, 128 for these 32 px cells.
        for (int y = 0; y < index[picture][3].get<int>(); ++y)
            same = same && std::equal(played.At(x0, y0 + y), played.At(x0, y0 + y) + index[picture][2].get<int>() * 4,
                                      listed.At(x1, y1 + y));
        EXPECT_TRUE(same) << picture << " is drawn in its new cell as in its old";
    }

    // Level 2 gives a plain string where a list of words belongs. Level 1 is good, so the number
    // in the message also shows that levels count from 1.
    settings.firstUsePath = folder.Write("broken.json", R"({"levels": [{"correct": ["owl"]}, {"correct": "bee"}]})");
    if (auto error = ExpectThrown<ListError>([&] { BakeAtlas(settings); })) {
        const std::string message = error->what();
        EXPECT_NE(message.find("broken.json: level 2: correct"), std::string::npos) << message;
    }
}
