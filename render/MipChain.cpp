// MipChain - box filter, level by level from the one above.
#include "render/MipChain.h"

#include <algorithm>

// Builds the chain in a loop that shrinks the last level made until both sides are 1, so 5 x 3
// gives 2 x 1 and then 1 x 1, and a 1 x 1 picture gives an empty list. The caller's pixels are
// read for the first level; after that each level is the source of the next.
std::vector<MipLevel> MakeMipChain(const std::uint8_t* pixels, int width, int height, int channels) {
    std::vector<MipLevel> levels;
    const std::uint8_t* above = pixels;
    int aw = width, ah = height;
    while (aw > 1 || ah > 1) {
        MipLevel level{std::max(1, aw / 2), std::max(1, ah / 2), {}};
        level.pixels.resize(static_cast<std::size_t>(level.width) * static_cast<std::size_t>(level.height) *
                            static_cast<std::size_t>(channels));
        for (int y = 0; y < level.height; ++y) {
            // The rows of the level above this row covers: two, or three for the last row of an odd side.
            const int y0 = std::min(2 * y, ah - 1);
            // The last row runs to the end of the level above, so no row is dropped: 5 rows become
            // two, covering rows 0-1 and 2-4. Columns do the same at x1.
            const int y1 = (y == level.height - 1) ? ah - 1 : std::min(2 * y + 1, ah - 1);
            for (int x = 0; x < level.width; ++x) {
                const int x0 = std::min(2 * x, aw - 1);
                const int x1 = (x == level.width - 1) ? aw - 1 : std::min(2 * x + 1, aw - 1);
                for (int c = 0; c < channels; ++c) {
                    unsigned sum = 0, count = 0;
                    for (int sy = y0; sy <= y1; ++sy)
                        for (int sx = x0; sx <= x1; ++sx, ++count)
                            sum += above[(static_cast<std::size_t>(sy) * static_cast<std::size_t>(aw) +
                                          static_cast<std::size_t>(sx)) * static_cast<std::size_t>(channels) +
                                         static_cast<std::size_t>(c)];
                    // Adding half the count rounds to nearest: a sum of 10 over 4 pixels gives 3,
                    // not 2.
                    level.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(level.width) +
                                  static_cast<std::size_t>(x)) * static_cast<std::size_t>(channels) +
                                 static_cast<std::size_t>(c)] = static_cast<std::uint8_t>((sum + count / 2) / count);
                }
            }
        }
        levels.push_back(std::move(level));
        // Taken from the stored level, because the move has emptied the local one.
        above = levels.back().pixels.data();
        aw = levels.back().width;
        ah = levels.back().height;
    }
    return levels;
}
