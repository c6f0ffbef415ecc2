// PictureAtlas - index checks and PNG decoding with stb_image.
#include "render/PictureAtlas.h"

#include <stb/stb_image.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <nlohmann/json.hpp>

#include "platform/core/FileBytes.h"

namespace {
// Loads an atlas in two steps: LoadIndex checks a JSON index and turns its pixel rectangles into
// texture coordinates, then DecodePixels fills one premultiplied RGBA buffer from a single PNG or
// from horizontal bands. Find needs only the first step. Bands allowed to arrive late are left
// clear and listed in awaited_, and TakeArrivedBands decodes them into the same buffer once their
// files exist. ReleasePixels therefore keeps the buffer while that list has entries.
struct IndexEntry {
    std::string name;
    int x, y, w, h;
};

// A horizontal strip of the atlas stored in its own PNG: its first row and its number of rows. It
// spans the atlas's full width, so it has no x or width.
struct BandEntry {
    std::string file;
    int y, height;
};

// The index's size and rectangles, or a message naming the field at fault.
bool ReadIndex(const std::filesystem::path& path, int& width, int& height, std::vector<IndexEntry>& entries,
               std::vector<BandEntry>& bands, std::string& error) {
    const std::string file = path.string();
    const std::optional<std::string> text = ReadWholeFile(path);
    if (!text) {
        error = file + ": cannot be opened (the asset tools write it at build time)";
        return false;
    }
    nlohmann::json index;
    try {
        index = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
        error = file + ": not valid JSON (" + e.what() + ")";
        return false;
    }
    if (!index.is_object()) {
        error = file + ": expected an object with width, height and pictures";
        return false;
    }
    for (const char* field : {"width", "height"}) {
        // The tests run left to right, and the type is checked before get, which throws on a value
        // that is not a number. These reads are outside the try block above.
        if (!index.contains(field) || !index[field].is_number_integer() || index[field].get<int>() <= 0) {
            error = file + ": " + field + ": expected a whole number of pixels above 0";
            return false;
        }
    }
    width = index["width"].get<int>();
    height = index["height"].get<int>();
    if (!index.contains("pictures") || !index["pictures"].is_object()) {
        error = file + ": pictures: expected an object of name: [x, y, width, height]";
        return false;
    }
    // Bands are optional; without them the list stays empty and the atlas is decoded from the
    // single PNG.
    if (index.contains("bands")) {
        const nlohmann::json& list = index["bands"];
        int next = 0;  // the bands cover the atlas top to bottom, each right below the one before
        for (std::size_t i = 0; list.is_array() && i < list.size(); ++i) {
            const nlohmann::json& b = list[i];
            const std::string where = file + ": bands[" + std::to_string(i) + "]: ";
            // Each contains must come before its lookup, because reading a missing key of a const
            // JSON object is undefined.
            if (!b.is_object() || !b.contains("file") || !b["file"].is_string() || !b.contains("y") ||
                !b["y"].is_number_integer() || !b.contains("height") || !b["height"].is_number_integer()) {
                error = where + "expected {\"file\": NAME, \"y\": PIXELS, \"height\": PIXELS}";
                return false;
            }
            BandEntry band{b["file"].get<std::string>(), b["y"].get<int>(), b["height"].get<int>()};
            // A plain file name beside the index, never a path that leads elsewhere.
            if (band.file.empty() || band.file == "." || band.file == ".." ||
                band.file.find_first_of("/\\") != std::string::npos) {
                error = where + "file: expected a file name beside the index, found \"" + band.file + "\"";
                return false;
            }
            // For an atlas of 100 rows, bands of 60 rows at 0 and 40 at 60 pass; a second band at
            // 50 would overlap and one at 70 would leave a gap, so both are refused.
            if (band.y != next || band.height <= 0 || band.y + band.height > height) {
                error = where + "expected the rows from " + std::to_string(next) + " down, inside the " +
                        std::to_string(height) + " rows of the atlas";
                return false;
            }
            next = band.y + band.height;
            bands.push_back(std::move(band));
        }
        // Catches what the loop cannot: a value that is not a list, for which the loop never runs,
        // and a list that is empty or ends above the last row.
        if (!list.is_array() || next != height) {
            error = file + ": bands: expected a list of bands covering the atlas's " + std::to_string(height) + " rows";
            return false;
        }
    }
    for (const auto& [name, rect] : index["pictures"].items()) {
        const std::string where = file + ": pictures." + name + ": ";
        if (!rect.is_array() || rect.size() != 4 ||
            !std::all_of(rect.begin(), rect.end(), [](const nlohmann::json& v) { return v.is_number_integer(); })) {
            error = where + "expected [x, y, width, height] in whole pixels";
            return false;
        }
        IndexEntry e{name, rect[0].get<int>(), rect[1].get<int>(), rect[2].get<int>(), rect[3].get<int>()};
        // A rectangle may touch the right or bottom edge, as x + w equal to the width is still
        // inside; an empty one is refused.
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

namespace {

// Decodes `png` as RGBA of exactly `width` x `height`, premultiplied, into `out` from row `y`.
bool DecodeInto(const std::filesystem::path& png, const std::filesystem::path& index, int width, int height, int y,
                std::vector<std::uint8_t>& out, int outWidth, std::string& error) {
    // The final 4 asks for RGBA whatever the file holds. channels receives the file's own count,
    // so the sizes below use 4 instead. The deleter frees the image on every return.
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> data(stbi_load(png.string().c_str(), &w, &h, &channels, 4),
                                                   stbi_image_free);
    if (!data) {
        error = png.string() + ": cannot be read as an image (" + stbi_failure_reason() + ")";
        return false;
    }
    // Checked before anything is written, so an image of the wrong size leaves out untouched and
    // the copy below cannot run past its rows.
    if (w != width || h != height) {
        error = index.string() + ": width/height: " + std::to_string(width) + " x " + std::to_string(height) + " but " +
                png.string() + " is " + std::to_string(w) + " x " + std::to_string(h);
        return false;
    }
    const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    std::uint8_t* to = out.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(outWidth) * 4;
    // One copy covers all rows only because the image is as wide as the atlas; callers pass the
    // atlas's width for both widths. A narrower image would need a copy per row.
    std::copy_n(data.get(), count, to);
    for (std::size_t i = 0; i < count; i += 4) {
        const unsigned alpha = to[i + 3];
        // Adding 127 rounds to nearest: 200 at alpha 128 becomes 100. Alpha 255 leaves the colour
        // unchanged and alpha 0 makes it black.
        for (std::size_t c = 0; c < 3; ++c) to[i + c] = static_cast<std::uint8_t>((to[i + c] * alpha + 127) / 255);
    }
    return true;
}

}  // namespace

bool PictureAtlas::Load(const std::filesystem::path& png, const std::filesystem::path& index, std::string& error,
                        bool bandsMayArriveLate) {
    // DecodePixels is skipped when the index fails, so the index's own message stays in error.
    return LoadIndex(png, index, error, bandsMayArriveLate) && DecodePixels(error);
}

bool PictureAtlas::LoadIndex(const std::filesystem::path& png, const std::filesystem::path& index, std::string& error,
                             bool bandsMayArriveLate) {
    // Emptied before reading, so a failed load leaves no pictures of an earlier atlas to be found.
    pictures_.clear();
    pixels_.clear();
    bands_.clear();
    awaited_.clear();
    width_ = height_ = 0;

    int indexWidth = 0, indexHeight = 0;
    std::vector<IndexEntry> entries;
    std::vector<BandEntry> bands;
    if (!ReadIndex(index, indexWidth, indexHeight, entries, bands, error)) return false;
    // Band files are looked up beside the index, not beside the PNG.
    for (const BandEntry& b : bands) bands_.push_back({index.parent_path() / b.file, b.y, b.height});
    png_ = png;
    index_ = index;
    bandsMayArriveLate_ = bandsMayArriveLate;
    width_ = indexWidth;
    height_ = indexHeight;
    // Coordinates are fractions of the atlas with v growing downward from the top row. A picture
    // at x = 32, 64 wide, in an atlas of 256 gets u from 0.125 to 0.375.
    const auto fw = static_cast<float>(width_), fh = static_cast<float>(height_);
    for (const IndexEntry& e : entries)
        pictures_[e.name] = {static_cast<float>(e.x) / fw, static_cast<float>(e.y) / fh,
                             static_cast<float>(e.x + e.w) / fw, static_cast<float>(e.y + e.h) / fh};
    return true;
}

bool PictureAtlas::DecodePixels(std::string& error) {
    // A failed decode drops the index's results too, so Find returns nothing until LoadIndex has
    // run again.
    auto fail = [&] {
        pictures_.clear();
        pixels_.clear();
        awaited_.clear();
        width_ = height_ = 0;
        return false;
    };
    if (!IsLoaded()) {
        error = index_.string() + ": the index did not load";
        return false;
    }
    // Decoded into a local buffer and moved to pixels_ only when everything has succeeded. The
    // zero fill is transparent, which is what a band not yet there shows.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
    if (bands_.empty() && !DecodeInto(png_, index_, width_, height_, 0, pixels, width_, error)) return fail();
    std::vector<Band> awaited;
    for (const Band& band : bands_) {
        std::error_code ignored;
        // The error_code form does not throw; a path that cannot be checked counts as absent. When
        // late bands are not allowed, a missing file goes on to DecodeInto and fails the load.
        if (bandsMayArriveLate_ && !std::filesystem::exists(band.file, ignored)) {
            awaited.push_back(band);  // clear until it arrives
            continue;
        }
        if (!DecodeInto(band.file, index_, width_, band.height, band.y, pixels, width_, error)) return fail();
    }
    pixels_ = std::move(pixels);
    awaited_ = std::move(awaited);
    return true;
}

void PictureAtlas::ReleasePixels() {
    // Bands still to come are written into this buffer, so it has to stay until the last one is
    // taken or given up.
    if (AwaitsBands()) return;
    pixels_.clear();
    // clear alone would keep the capacity, so the memory is asked back separately.
    pixels_.shrink_to_fit();
}

std::size_t PictureAtlas::TakeArrivedBands(std::vector<std::string>& problems) {
    std::size_t taken = 0;
    for (auto it = awaited_.begin(); it != awaited_.end();) {
        std::error_code ignored;
        if (!std::filesystem::exists(it->file, ignored)) {
            ++it;
            continue;
        }
        std::string error;
        // The band's file stands in for the index as well, so a message about a wrong size names
        // the band.
        if (DecodeInto(it->file, it->file, width_, it->height, it->y, pixels_, width_, error))
            ++taken;
        else
            problems.push_back(error);  // a broken band stays clear; it is not tried again
        // erase returns the next entry, so the loop steps forward by itself only for bands still
        // absent.
        it = awaited_.erase(it);
    }
    return taken;
}

std::optional<AtlasUv> PictureAtlas::Find(std::string_view name) const {
    auto it = pictures_.find(std::string(name));
    // An unknown name is an ordinary result for the caller to handle, not an error.
    if (it == pictures_.end()) return std::nullopt;
    return it->second;
}
