// PngWriter - PNG encoding with stb_image_write.
#include "render/PngWriter.h"

#include <stb/stb_image_write.h>

// Encodes RGBA pixels as a PNG through stb, after checking that the buffer's size matches, since
// stb gets only a pointer and no length: 2 x 2 pixels need 16 bytes.
bool WritePng(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        error = path.string() + ": " + std::to_string(rgba.size()) + " bytes are not " + std::to_string(width) + " x " +
                std::to_string(height) + " RGBA pixels";
        return false;
    }
    // The last argument is the row stride in bytes: rows are packed without padding.
    if (!stbi_write_png(path.string().c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = path.string() + ": cannot be written";
        return false;
    }
    return true;
}
