// PictureAtlas - the picture atlas baked by the asset tools: an RGBA PNG and its JSON index
//   {"cell": 128, "width": W, "height": H, "pictures": {"cat": [x, y, w, h], ...}}
// (pixel rectangles, y from the top row). Pixels are kept premultiplied by alpha, ready for blending.
// The index may split the pixels into bands, one PNG each beside the index:
//   "bands": [{"file": "atlas-0.png", "y": 0, "height": 512}, ...]   (covering every row, in order)
// and a band may then arrive after the load (a web page fetching it): its rows stay clear until then.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct AtlasUv {
    float u0 = 0, v0 = 0;  // left, top
    float u1 = 1, v1 = 1;  // right, bottom
};

class PictureAtlas {
public:
    // Reads the index and the PNG (`png`, or the index's bands); false with a reason naming the file (and
    // the field of the index) on failure, leaving the atlas empty. With `bandsMayArriveLate`, a band
    // whose file is not there yet is awaited instead of refused.
    bool Load(const std::filesystem::path& png, const std::filesystem::path& index, std::string& error,
              bool bandsMayArriveLate = false);
    // Load in two steps, so that the pixels are read only once a picture is wanted: LoadIndex gives the
    // pictures' places (IsLoaded holds), DecodePixels then reads the PNG or bands. Either fails as Load
    // does, leaving the atlas empty.
    bool LoadIndex(const std::filesystem::path& png, const std::filesystem::path& index, std::string& error,
                   bool bandsMayArriveLate = false);
    bool DecodePixels(std::string& error);
    bool HasPixels() const { return !pixels_.empty(); }
    // Forgets the pixels (once they are uploaded), unless bands are still awaited: they are written into
    // them as they arrive.
    void ReleasePixels();
    // Reads the awaited bands whose files have arrived; returns how many changed the pixels. A band that
    // arrives broken stays clear, with its reason added to `problems`.
    std::size_t TakeArrivedBands(std::vector<std::string>& problems);
    bool AwaitsBands() const { return !awaited_.empty(); }

    // Where the picture lies in the atlas; nullopt for a name the index lacks.
    std::optional<AtlasUv> Find(std::string_view name) const;
    bool IsLoaded() const { return width_ > 0; }
    std::size_t Count() const { return pictures_.size(); }

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Width x Height RGBA pixels, premultiplied, top row first.
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }

private:
    struct Band {
        std::filesystem::path file;
        int y, height;
    };

    std::unordered_map<std::string, AtlasUv> pictures_;
    std::filesystem::path png_, index_;  // what DecodePixels reads
    std::vector<Band> bands_;            // empty: the whole atlas is in png_
    bool bandsMayArriveLate_ = false;
    std::vector<Band> awaited_;
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
};
