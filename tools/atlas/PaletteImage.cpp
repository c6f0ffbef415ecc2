// PaletteImage - median cut in premultiplied RGBA with alpha weighted double (a wrong alpha shows more
// than a wrong shade), then k-means over the distinct colours.
#include "tools/atlas/PaletteImage.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <unordered_map>

#include <png.h>

namespace {

constexpr int kRefineRounds = 4;
constexpr double kAlphaWeight = 2.0;
constexpr std::uint32_t kMergeMask = 0xFCFCFCFCu;  // the top 6 bits of each channel

struct Colour {
    std::uint32_t rgba;   // straight, as in the picture
    double count;
    std::array<double, 4> p;  // premultiplied r, g, b and weighted alpha: the space distances are taken in
};

std::array<double, 4> Premultiplied(std::uint32_t rgba) {
    const double r = rgba & 0xFF, g = (rgba >> 8) & 0xFF, b = (rgba >> 16) & 0xFF, a = rgba >> 24;
    return {r * a / 255, g * a / 255, b * a / 255, a * kAlphaWeight};
}

double Distance(const std::array<double, 4>& x, const std::array<double, 4>& y) {
    double d = 0;
    for (int c = 0; c < 4; ++c) d += (x[c] - y[c]) * (x[c] - y[c]);
    return d;
}

// A palette entry back in straight RGBA from a premultiplied mean.
std::array<std::uint8_t, 4> Straight(const std::array<double, 4>& p) {
    const double a = std::clamp(p[3] / kAlphaWeight, 0.0, 255.0);
    const auto channel = [&](double v) {
        return static_cast<std::uint8_t>(a <= 0 ? 0 : std::clamp(v * 255 / a + 0.5, 0.0, 255.0));
    };
    return {channel(p[0]), channel(p[1]), channel(p[2]), static_cast<std::uint8_t>(a + 0.5)};
}

struct Box {
    std::size_t begin, end;  // a range of the colour list
    double spread = 0;       // largest extent over the channels, times the pixels inside
    int axis = 0;
};

Box Measure(std::vector<Colour>& colours, std::size_t begin, std::size_t end) {
    std::array<double, 4> low{1e9, 1e9, 1e9, 1e9}, high{-1e9, -1e9, -1e9, -1e9};
    double count = 0;
    for (std::size_t i = begin; i < end; ++i) {
        for (int c = 0; c < 4; ++c) {
            low[c] = std::min(low[c], colours[i].p[c]);
            high[c] = std::max(high[c], colours[i].p[c]);
        }
        count += colours[i].count;
    }
    Box box{begin, end};
    for (int c = 0; c < 4; ++c)
        if (high[c] - low[c] > high[box.axis] - low[box.axis]) box.axis = c;
    box.spread = end - begin > 1 ? (high[box.axis] - low[box.axis]) * count : 0;
    return box;
}

std::uint32_t Pack(const std::uint8_t* px) {
    return px[0] | (px[1] << 8) | (px[2] << 16) | (static_cast<std::uint32_t>(px[3]) << 24);
}

std::size_t Nearest(const std::vector<std::array<double, 4>>& centres, const std::array<double, 4>& p) {
    std::size_t best = 0;
    double bestDistance = 1e300;
    for (std::size_t k = 0; k < centres.size(); ++k) {
        const double d = Distance(p, centres[k]);
        if (d < bestDistance) {
            bestDistance = d;
            best = k;
        }
    }
    return best;
}

// Colours that agree in the top 6 bits of each channel, as one colour of their weighted mean.
std::vector<Colour> MergeClose(const std::vector<Colour>& list) {
    std::unordered_map<std::uint32_t, Colour> merged;
    for (const Colour& c : list) {
        Colour& m = merged.try_emplace(c.rgba & kMergeMask, Colour{c.rgba & kMergeMask, 0, {}}).first->second;
        for (int ch = 0; ch < 4; ++ch) m.p[ch] += c.p[ch] * c.count;
        m.count += c.count;
    }
    std::vector<Colour> out;
    out.reserve(merged.size());
    for (auto& [key, m] : merged) {
        for (double& v : m.p) v /= m.count;
        out.push_back(m);
    }
    std::sort(out.begin(), out.end(), [](const Colour& a, const Colour& b) { return a.rgba < b.rgba; });
    return out;
}

// Median cut of `list` into `entries` boxes, their means refined by k-means, into `centres`.
void ChoosePalette(std::vector<Colour>& list, std::size_t entries, std::vector<std::array<double, 4>>& centres) {
    std::vector<Box> boxes = {Measure(list, 0, list.size())};
    while (boxes.size() < entries) {
        auto widest = std::max_element(boxes.begin(), boxes.end(),
                                       [](const Box& a, const Box& b) { return a.spread < b.spread; });
        if (widest->spread <= 0) break;
        const Box box = *widest;
        const auto first = list.begin() + static_cast<std::ptrdiff_t>(box.begin);
        const auto last = list.begin() + static_cast<std::ptrdiff_t>(box.end);
        std::sort(first, last, [axis = box.axis](const Colour& a, const Colour& b) { return a.p[axis] < b.p[axis]; });
        // Split where half the box's pixels lie on each side.
        double total = 0, half = 0;
        for (auto it = first; it != last; ++it) total += it->count;
        std::size_t split = box.begin + 1;
        for (std::size_t i = box.begin; i + 1 < box.end; ++i) {
            half += list[i].count;
            split = i + 1;
            if (half >= total / 2) break;
        }
        *widest = Measure(list, box.begin, split);
        boxes.push_back(Measure(list, split, box.end));
    }
    for (const Box& box : boxes) {
        std::array<double, 4> sum{};
        double count = 0;
        for (std::size_t i = box.begin; i < box.end; ++i) {
            for (int c = 0; c < 4; ++c) sum[c] += list[i].p[c] * list[i].count;
            count += list[i].count;
        }
        for (double& v : sum) v /= count;
        centres.push_back(sum);
    }
    for (int round = 0; round < kRefineRounds; ++round) {
        std::vector<std::array<double, 4>> sums(centres.size(), std::array<double, 4>{});
        std::vector<double> weights(centres.size(), 0);
        for (const Colour& c : list) {
            const std::size_t k = Nearest(centres, c.p);
            for (int ch = 0; ch < 4; ++ch) sums[k][ch] += c.p[ch] * c.count;
            weights[k] += c.count;
        }
        for (std::size_t k = 0; k < centres.size(); ++k)
            if (weights[k] > 0)
                for (int ch = 0; ch < 4; ++ch) centres[k][ch] = sums[k][ch] / weights[k];
    }
}

}  // namespace

PaletteImage ReduceColours(const RgbaImage& image, int colours) {
    if (colours < 2 || colours > 256) {
        throw std::invalid_argument("ReduceColours: " + std::to_string(colours) + " colours; expected 2 to 256");
    }
    // Every clear pixel is the same: entry 0. The rest share the other entries.
    std::unordered_map<std::uint32_t, double> counts;
    const std::size_t pixels = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint8_t* px = image.pixels.data() + 4 * i;
        if (px[3] != 0) counts[Pack(px)] += 1;
    }
    std::vector<Colour> list;
    list.reserve(counts.size());
    for (const auto& [rgba, count] : counts) list.push_back({rgba, count, Premultiplied(rgba)});
    std::sort(list.begin(), list.end(), [](const Colour& a, const Colour& b) { return a.rgba < b.rgba; });

    const auto entries = static_cast<std::size_t>(colours - 1);
    std::vector<std::array<double, 4>> centres;  // premultiplied
    // Few colours are kept as they are. Many are merged at 6 bits a channel (each group as its weighted
    // mean) before the palette is chosen and the groups mapped to it: a difference of a fraction of a
    // level, in a fraction of the time.
    std::uint32_t keyMask = 0xFFFFFFFFu;
    if (list.size() <= entries) {
        for (const Colour& c : list) centres.push_back(c.p);
    } else {
        keyMask = kMergeMask;
        list = MergeClose(list);
        ChoosePalette(list, entries, centres);
    }
    PaletteImage out;
    out.width = image.width;
    out.height = image.height;
    out.palette = {0, 0, 0, 0};
    for (const auto& centre : centres) {
        const auto entry = Straight(centre);
        out.palette.insert(out.palette.end(), entry.begin(), entry.end());
    }
    std::unordered_map<std::uint32_t, std::uint8_t> indexOf;
    for (const Colour& c : list) indexOf[c.rgba] = static_cast<std::uint8_t>(1 + Nearest(centres, c.p));
    out.indices.resize(pixels);
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint8_t* px = image.pixels.data() + 4 * i;
        out.indices[i] = px[3] == 0 ? 0 : indexOf.at(Pack(px) & keyMask);
    }
    return out;
}

void WritePalettePng(const std::filesystem::path& path, const PaletteImage& image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA_COLORMAP;
    png.colormap_entries = static_cast<png_uint_32>(image.Colours());
    if (!png_image_write_to_file(&png, path.c_str(), 0, image.indices.data(), image.width, image.palette.data())) {
        const std::string message = png.message;
        png_image_free(&png);
        throw std::runtime_error(path.string() + ": cannot write the PNG: " + message);
    }
}
