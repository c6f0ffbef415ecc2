// AtlasBaker - draws every picture of the list from the emoji font into one PNG atlas and its index.
#include "tools/atlas/AtlasBaker.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

#include <nlohmann/json.hpp>

#include "tools/atlas/AtlasLayout.h"
#include "tools/atlas/EmojiFont.h"
#include "tools/atlas/ImageResize.h"
#include "tools/atlas/PaletteImage.h"
#include "tools/atlas/PictureList.h"
#include "tools/atlas/PngFile.h"
#include "tools/common/JsonListFile.h"
#include "tools/common/ListError.h"

namespace {

std::string CodePointName(char32_t codePoint) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(codePoint));
    return buffer;
}

std::filesystem::path TemporaryBeside(const std::filesystem::path& path) {
    std::filesystem::path temporary = path;
    temporary += ".part";
    return temporary;
}

void MoveIntoPlace(const std::filesystem::path& temporary, const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        throw std::runtime_error(path.string() + ": cannot write the file: " + error.message());
    }
}

void CreateParentFolder(const std::filesystem::path& path) {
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
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        throw std::runtime_error(path.string() + ": cannot write the file");
    }
}

// The index with one picture a line, in list order, so that a change to the list reads well in a diff.
std::string IndexText(const AtlasBakeSettings& settings, const AtlasLayout& layout,
                      const std::vector<PictureEntry>& pictures) {
    std::string text = "{\n  \"cell\": " + std::to_string(settings.cell) + ",\n  \"padding\": " +
                       std::to_string(settings.padding) + ",\n  \"width\": " + std::to_string(layout.width) +
                       ",\n  \"height\": " + std::to_string(layout.height) + ",\n  \"pictures\": {";
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const CellRect rect = layout.CellAt(i);
        text += (i == 0 ? "\n    " : ",\n    ") + nlohmann::json(pictures[i].name).dump() + ": [" +
                std::to_string(rect.x) + ", " + std::to_string(rect.y) + ", " + std::to_string(rect.width) + ", " +
                std::to_string(rect.height) + "]";
    }
    return text + "\n  }\n}\n";
}

}  // namespace

AtlasBakeResult BakeAtlas(const AtlasBakeSettings& settings) {
    const std::vector<PictureEntry> pictures = LoadPictureList(settings.listPath);
    const AtlasLayout layout = MakeAtlasLayout(pictures.size(), settings.cell, settings.maxSize);
    const EmojiFont font(settings.fontPath, settings.cell - 2 * settings.padding);

    RgbaImage atlas(layout.width, layout.height);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const PictureEntry& picture = pictures[i];
        const unsigned glyph = font.GlyphIndex(picture.codePoint, picture.emojiStyle);
        if (glyph == 0) {
            throw ListError(EntryLabel(settings.listPath, i, picture.name) + ": field \"emoji\": the font " +
                            settings.fontPath.string() + " has no glyph for " + CodePointName(picture.codePoint));
        }
        RgbaImage cellImage;
        try {
            cellImage = FitToCell(font.RenderPremultiplied(glyph), settings.cell, settings.padding);
        } catch (const std::runtime_error& error) {
            throw std::runtime_error(EntryLabel(settings.listPath, i, picture.name) + ": " + error.what());
        }
        const CellRect rect = layout.CellAt(i);
        for (int y = 0; y < rect.height; ++y) {
            std::copy_n(cellImage.At(0, y), static_cast<std::size_t>(rect.width) * 4, atlas.At(rect.x, rect.y + y));
        }
    }

    const std::string index = IndexText(settings, layout, pictures);
    CreateParentFolder(settings.pngPath);
    CreateParentFolder(settings.indexPath);
    const std::filesystem::path pngTemporary = TemporaryBeside(settings.pngPath);
    const std::filesystem::path indexTemporary = TemporaryBeside(settings.indexPath);
    if (settings.colours > 0) {
        WritePalettePng(pngTemporary, ReduceColours(atlas, settings.colours));
    } else {
        WritePng(pngTemporary, atlas);
    }
    WriteTextFile(indexTemporary, index);
    MoveIntoPlace(pngTemporary, settings.pngPath);
    MoveIntoPlace(indexTemporary, settings.indexPath);
    return AtlasBakeResult{pictures.size(), layout.width, layout.height};
}
