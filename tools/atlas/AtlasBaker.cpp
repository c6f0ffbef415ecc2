// AtlasBaker - draws every picture of the list from the emoji font into one PNG atlas and its index.
#include "tools/atlas/AtlasBaker.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <numeric>
#include <stdexcept>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "tools/atlas/AtlasLayout.h"
#include "tools/atlas/EmojiFont.h"
#include "tools/atlas/ImageResize.h"
#include "tools/atlas/PaletteImage.h"
#include "tools/atlas/PictureList.h"
#include "tools/atlas/PictureOrder.h"
#include "tools/atlas/PngFile.h"
#include "tools/common/JsonListFile.h"
#include "tools/common/ListError.h"

namespace {

// Draws the listed pictures into one RGBA image in memory, then writes it as one PNG or as bands,
// followed by the JSON index. In BakeAtlas, `order` maps a cell to a list position; the drawing
// loop and IndexText both go through it, so rects and pixels agree. Drawing and index text are
// finished before any folder or file is touched, so a bad entry leaves the output of an earlier
// bake as it was. Each output is written beside its target and renamed, the index last, so that a
// new index never names an image still to be written.
std::string CodePointName(char32_t codePoint) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(codePoint));
    return buffer;
}

// Appends to the whole name, so atlas.png gives atlas.png.part. Staying in the same folder keeps
// the later rename within one file system, where it needs no copy.
std::filesystem::path TemporaryBeside(const std::filesystem::path& path) {
    std::filesystem::path temporary = path;
    temporary += ".part";
    return temporary;
}

// The rename takes the place of an existing file, so the target must not be removed first; that
// would open a gap with no file at all.
void MoveIntoPlace(const std::filesystem::path& temporary, const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw std::runtime_error(path.string() + ": cannot write the file: " + error.message());
    }
}

void CreateParentFolder(const std::filesystem::path& path) {
    // A bare file name has no parent, and an empty path cannot be created as a folder.
    if (!path.has_parent_path()) {
        return;
    }
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
        throw std::runtime_error(path.parent_path().string() + ": cannot create the folder: " + error.message());
    }
}

void WriteTextFile(const std::filesystem::path& path, const std::string& text) {
    // Binary mode keeps the line ends as plain \n on every platform, so the same input gives the
    // same bytes.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so the check after it also catches errors that only show at the
    // final write, such as a full disk.
    out.close();
    if (!out) {
        throw std::runtime_error(path.string() + ": cannot write the file");
    }
}

// A strip of the atlas over its full width, with y and height in atlas pixels. `file` is the full
// path to write, while the index keeps only the file name.
struct Band {
    std::filesystem::path file;
    int y, height;
};

// The bands of whole cell rows the atlas is split into (none without bands).
std::vector<Band> BandsOf(const AtlasBakeSettings& settings, const AtlasLayout& layout) {
    std::vector<Band> bands;
    if (settings.bandRows <= 0) {
        return bands;
    }
    const std::string stem = settings.pngPath.stem().string(), extension = settings.pngPath.extension().string();
    for (int row = 0; row < layout.rows; row += settings.bandRows) {
        // The last band takes the rows left over: 10 rows with 4 to a band give 4, 4 and 2, which
        // with cells of 128 start at y = 0, 512 and 1024.
        const int rows = std::min(settings.bandRows, layout.rows - row);
        bands.push_back({settings.pngPath.parent_path() / (stem + "-" + std::to_string(bands.size()) + extension),
                         row * layout.cell, rows * layout.cell});
    }
    return bands;
}

void WriteAtlasPng(const std::filesystem::path& path, const RgbaImage& image, int colours) {
    if (colours > 0) {
        WritePalettePng(path, ReduceColours(image, colours));
    } else {
        WritePng(path, image);
    }
}

// The index with one picture a line, in layout order, so that a change to the list reads well in a diff.
std::string IndexText(const AtlasBakeSettings& settings, const AtlasLayout& layout,
                      const std::vector<PictureEntry>& pictures, const std::vector<std::size_t>& order,
                      const std::vector<Band>& bands) {
    // The layout of the text is put together by hand to keep one picture a line; only names go
    // through the JSON library, which quotes and escapes them.
    std::string text = "{\n  \"cell\": " + std::to_string(settings.cell) + ",\n  \"padding\": " +
                       std::to_string(settings.padding) + ",\n  \"width\": " + std::to_string(layout.width) +
                       ",\n  \"height\": " + std::to_string(layout.height) + ",";
    if (!bands.empty()) {
        text += "\n  \"bands\": [";
        for (std::size_t i = 0; i < bands.size(); ++i) {
            text += (i == 0 ? "\n    " : ",\n    ") + std::string("{\"file\": ") +
                    nlohmann::json(bands[i].file.filename().string()).dump() + ", \"y\": " + std::to_string(bands[i].y) +
                    ", \"height\": " + std::to_string(bands[i].height) + "}";
        }
        text += "\n  ],";
    }
    text += "\n  \"pictures\": {";
    // Here i is a cell and order[i] the picture drawn in it. Looking up the rect by order[i]
    // instead would give pictures each other's places.
    for (std::size_t i = 0; i < order.size(); ++i) {
        const CellRect rect = layout.CellAt(i);
        text += (i == 0 ? "\n    " : ",\n    ") + nlohmann::json(pictures[order[i]].name).dump() + ": [" +
                std::to_string(rect.x) + ", " + std::to_string(rect.y) + ", " + std::to_string(rect.width) + ", " +
                std::to_string(rect.height) + "]";
    }
    return text + "\n  }\n}\n";
}

}  // namespace

AtlasBakeResult BakeAtlas(const AtlasBakeSettings& settings) {
    const std::vector<PictureEntry> pictures = LoadPictureList(settings.listPath);
    // A list without pictures, or one too large for maxSize, ends the bake here, before the font
    // is opened.
    const AtlasLayout layout = MakeAtlasLayout(pictures.size(), settings.cell, settings.maxSize);
    // The size asked for is what the padding leaves of the cell, 128 - 2 * 2 = 124 by default, the
    // same inner size FitToCell scales to.
    const EmojiFont font(settings.fontPath, settings.cell - 2 * settings.padding);

    std::vector<std::size_t> order(pictures.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // The layout has one cell for each listed picture, so this order may not hold more entries
    // than the list.
    if (!settings.firstUsePath.empty()) order = FirstUseOrder(pictures, settings.firstUsePath);

    RgbaImage atlas(layout.width, layout.height);
    for (std::size_t cell = 0; cell < order.size(); ++cell) {
        const std::size_t i = order[cell];
        const PictureEntry& picture = pictures[i];
        const unsigned glyph = font.GlyphIndex(picture.codePoint, picture.emojiStyle);
        // Index 0 is the font's missing glyph; drawing it would put a placeholder into the atlas
        // instead of reporting the entry.
        if (glyph == 0) {
            throw ListError(EntryLabel(settings.listPath, i, picture.name) + ": field \"emoji\": the font " +
                            settings.fontPath.string() + " has no glyph for " + CodePointName(picture.codePoint));
        }
        RgbaImage cellImage;
        // Adds the entry to errors about its glyph. The std::invalid_argument that FitToCell
        // throws for too much padding is not a runtime_error and passes through unlabelled, as it
        // concerns the settings and not one picture.
        try {
            cellImage = FitToCell(font.RenderPremultiplied(glyph), settings.cell, settings.padding);
        } catch (const std::runtime_error& error) {
            throw std::runtime_error(EntryLabel(settings.listPath, i, picture.name) + ": " + error.what());
        }
        const CellRect rect = layout.CellAt(cell);
        // Copied row by row, because a row of the atlas is wider than a row of the cell; each
        // pixel takes 4 bytes.
        for (int y = 0; y < rect.height; ++y) {
            std::copy_n(cellImage.At(0, y), static_cast<std::size_t>(rect.width) * 4, atlas.At(rect.x, rect.y + y));
        }
    }

    const std::vector<Band> bands = BandsOf(settings, layout);
    const std::string index = IndexText(settings, layout, pictures, order, bands);
    CreateParentFolder(settings.pngPath);
    CreateParentFolder(settings.indexPath);
    const std::filesystem::path indexTemporary = TemporaryBeside(settings.indexPath);
    if (bands.empty()) {
        const std::filesystem::path pngTemporary = TemporaryBeside(settings.pngPath);
        WriteAtlasPng(pngTemporary, atlas, settings.colours);
        MoveIntoPlace(pngTemporary, settings.pngPath);
    }
    for (const Band& band : bands) {
        RgbaImage part(layout.width, band.height);
        // A band is as wide as the atlas, so its rows lie one after another there and a single
        // copy takes them all.
        std::copy_n(atlas.At(0, band.y), part.pixels.size(), part.pixels.begin());
        const std::filesystem::path temporary = TemporaryBeside(band.file);
        WriteAtlasPng(temporary, part, settings.colours);
        MoveIntoPlace(temporary, band.file);
    }
    WriteTextFile(indexTemporary, index);
    MoveIntoPlace(indexTemporary, settings.indexPath);
    if (!bands.empty()) {
        // What an earlier bake left that the index no longer names: the single atlas, bands past the last.
        std::error_code ignored;
        std::filesystem::remove(settings.pngPath, ignored);
        const std::string stem = settings.pngPath.stem().string(), extension = settings.pngPath.extension().string();
        // Starts at the first number this bake did not write and stops at the first that cannot be
        // removed. If five bands shrink to three, -3 and -4 go and the missing -5 ends the loop.
        for (std::size_t n = bands.size();; ++n) {
            const auto stale = settings.pngPath.parent_path() / (stem + "-" + std::to_string(n) + extension);
            if (!std::filesystem::remove(stale, ignored)) break;
        }
    }
    return AtlasBakeResult{pictures.size(), layout.width, layout.height, bands.size()};
}
