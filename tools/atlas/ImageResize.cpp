// ImageResize - scales premultiplied pictures by area averaging and turns them into straight alpha.
#include "tools/atlas/ImageResize.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace {

// Fits a premultiplied picture into a square cell with straight alpha. FitToCell picks the size,
// ResizePremultiplied averages the pixels, ToStraightAlpha divides the alpha out, and the result
// is centred in the cell. The averaging has to come before the division: premultiplied colours
// count by their opacity, so transparent pixels do not tint the edges.
std::uint8_t ToByte(double value) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

RgbaImage ResizePremultiplied(const RgbaImage& source, int width, int height) {
    if (width <= 0 || height <= 0 || source.width <= 0 || source.height <= 0) {
        throw std::invalid_argument("ResizePremultiplied: empty image or size");
    }
    RgbaImage target(width, height);
    // Source pixels per target pixel; below 1 when the picture is enlarged.
    const double stepX = static_cast<double>(source.width) / width;
    const double stepY = static_cast<double>(source.height) / height;
    for (int y = 0; y < height; ++y) {
        const double top = y * stepY;
        const double bottom = top + stepY;
        for (int x = 0; x < width; ++x) {
            const double left = x * stepX;
            const double right = left + stepX;
            double sum[4] = {0, 0, 0, 0};
            // Every source pixel the target pixel's footprint touches, weighted by the overlap.
            for (int sy = static_cast<int>(top); sy < source.height && sy < bottom; ++sy) {
                // Source row sy spans sy to sy + 1, and only the part inside the footprint counts.
                // With 3 pixels scaled to 2 the step is 1.5, so the first target pixel takes all
                // of pixel 0 and half of pixel 1.
                const double coverY = std::min<double>(sy + 1, bottom) - std::max<double>(sy, top);
                for (int sx = static_cast<int>(left); sx < source.width && sx < right; ++sx) {
                    const double weight = coverY * (std::min<double>(sx + 1, right) - std::max<double>(sx, left));
                    const std::uint8_t* pixel = source.At(sx, sy);
                    for (int c = 0; c < 4; ++c) {
                        sum[c] += weight * pixel[c];
                    }
                }
            }
            // The overlaps add up to this area, so dividing by it turns the sum into an average.
            const double area = stepX * stepY;
            std::uint8_t* out = target.At(x, y);
            for (int c = 0; c < 4; ++c) {
                out[c] = ToByte(sum[c] / area);
            }
        }
    }
    return target;
}

RgbaImage ToStraightAlpha(const RgbaImage& premultiplied) {
    RgbaImage straight(premultiplied.width, premultiplied.height);
    for (int y = 0; y < premultiplied.height; ++y) {
        for (int x = 0; x < premultiplied.width; ++x) {
            const std::uint8_t* in = premultiplied.At(x, y);
            std::uint8_t* out = straight.At(x, y);
            const int alpha = in[3];
            // A fully transparent pixel has no colour to recover, and dividing by its alpha would
            // be a division by zero.
            if (alpha == 0) {
                continue;
            }
            for (int c = 0; c < 3; ++c) {
                // A stored 64 at alpha 128 becomes 127.5, rounded to 128. ToByte caps the result
                // where a colour exceeds its alpha.
                out[c] = ToByte(in[c] * 255.0 / alpha);
            }
            out[3] = in[3];
        }
    }
    return straight;
}

RgbaImage FitToCell(const RgbaImage& premultiplied, int cell, int padding) {
    const int inner = cell - 2 * padding;
    if (inner <= 0) {
        throw std::invalid_argument("FitToCell: padding " + std::to_string(padding) + " leaves no room in cell " +
                                    std::to_string(cell));
    }
    // The tighter side sets the scale, which keeps the proportions: 136 x 128 into 124 scales by
    // 0.912 to 124 x 117.
    const double scale = std::min(static_cast<double>(inner) / premultiplied.width,
                                  static_cast<double>(inner) / premultiplied.height);
    // Keeps a very thin picture at least one pixel wide and rounding from going past the inner
    // size.
    const int width = std::clamp(static_cast<int>(std::lround(premultiplied.width * scale)), 1, inner);
    const int height = std::clamp(static_cast<int>(std::lround(premultiplied.height * scale)), 1, inner);
    const RgbaImage scaled = ToStraightAlpha(ResizePremultiplied(premultiplied, width, height));

    RgbaImage result(cell, cell);
    const int left = (cell - width) / 2;
    // An odd remainder puts the spare pixel below: (128 - 117) / 2 leaves 5 rows above and 6
    // below.
    const int top = (cell - height) / 2;
    for (int y = 0; y < height; ++y) {
        std::copy_n(scaled.At(0, y), static_cast<std::size_t>(width) * 4, result.At(left, y + top));
    }
    return result;
}
