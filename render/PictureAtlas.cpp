// PictureAtlas - index checks and PNG decoding with stb_image.
#include "render/PictureAtlas.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

namespace {
struct IndexEntry {
    std::string name;
    int x, y, w, h;
};

// The index's size and rectangles, or a message naming the field at fault.
bool ReadIndex(const std::filesystem::path& path, int& width, int& height, std::vector<IndexEntry>& entries,
               std::string& error) {
    const std::string file = path.string();
    std::ifstream in(path);
    if (!in) {
        error = file + ": cannot be opened (the asset tools write it at build time)";
        return false;
    }
    nlohmann::json json;
    try {
        in >> json;
    } catch (const nlohmann::json::exception& e) {
        error = file + ": not valid JSON (" + e.what() + ")";
        return false;
    }
    if (!json.is_object()) {
        error = file + ": expected an object with width, height and pictures";
        return false;
    }
    for (const char* field : {"width", "height"}) {
        if (!json.contains(field) || !json[field].is_number_integer() || json[field].get<int>() <= 0) {
            error = file + ": " + field + ": expected a whole number of pixels above 0";
            return false;
        }
    }
    width = json["width"].get<int>();
    height = json["height"].get<int>();
    if (!json.contains("pictures") || !json["pictures"].is_object()) {
        error = file + ": pictures: expected an object of name: [x, y, width, height]";
        return false;
    }
    for (const auto& [name, rect] : json["pictures"].items()) {
        const std::string where = file + ": pictures." + name + ": ";
        if (!rect.is_array() || rect.size() != 4 ||
            !std::all_of(rect.begin(), rect.end(), [](const nlohmann::json& v) { return v.is_number_integer(); })) {
            error = where + "expected [x, y, width, height] in whole pixels";
            return false;
        }
        IndexEntry e{name, rect[0].get<int>(), rect[1].get<int>(), rect[2].get<int>(), rect[3].get<int>()};
        if (e.x < 0 || e.y < 0 || e.w <= 0 || e.h <= 0 || e.x + e.w > width || e.y + e.h > height) {
            error = where + "rectangle lies outside the " + std::to_string(width) + " x " + std::to_string(height) +
                    " atlas";
            return false;
        }
        entries.push_back(std::move(e));
    }
    return true;
}
}  // namespace

bool PictureAtlas::Load(const std::filesystem::path& png, const std::filesystem::path& index, std::string& error) {
    pictures_.clear();
    pixels_.clear();
    width_ = height_ = 0;

    int indexWidth = 0, indexHeight = 0;
    std::vector<IndexEntry> entries;
    if (!ReadIndex(index, indexWidth, indexHeight, entries, error)) return false;

    int w = 0, h = 0, channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> data(stbi_load(png.string().c_str(), &w, &h, &channels, 4),
                                                   stbi_image_free);
    if (!data) {
        error = png.string() + ": cannot be read as an image (" + stbi_failure_reason() + ")";
        return false;
    }
    if (w != indexWidth || h != indexHeight) {
        error = index.string() + ": width/height: " + std::to_string(indexWidth) + " x " + std::to_string(indexHeight) +
                " but " + png.string() + " is " + std::to_string(w) + " x " + std::to_string(h);
        return false;
    }

    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    pixels_.assign(data.get(), data.get() + count);
    for (std::size_t i = 0; i < count; i += 4) {
        const unsigned alpha = pixels_[i + 3];
        for (std::size_t c = 0; c < 3; ++c) pixels_[i + c] = static_cast<std::uint8_t>((pixels_[i + c] * alpha + 127) / 255);
    }
    width_ = w;
    height_ = h;
    const auto fw = static_cast<float>(w), fh = static_cast<float>(h);
    for (const IndexEntry& e : entries)
        pictures_[e.name] = {static_cast<float>(e.x) / fw, static_cast<float>(e.y) / fh,
                             static_cast<float>(e.x + e.w) / fw, static_cast<float>(e.y + e.h) / fh};
    return true;
}

std::optional<AtlasUv> PictureAtlas::Find(std::string_view name) const {
    auto it = pictures_.find(std::string(name));
    if (it == pictures_.end()) return std::nullopt;
    return it->second;
}
