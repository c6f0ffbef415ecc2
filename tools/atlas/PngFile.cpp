// PngFile - writes and reads 8-bit RGBA PNG files (straight alpha) with libpng, and writes 8-bit grey ones.
#include "tools/atlas/PngFile.h"

#include <stdexcept>
#include <string>

#include <png.h>

// libpng's simplified API reports errors through the png_image's message instead of longjmp, which
// does not mix with C++ objects on the stack.

void WritePng(const std::filesystem::path& path, const RgbaImage& image) {
    // The simplified API expects a zeroed structure with its version set before the first call.
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    // The stride counts components, one byte each here, so a row 10 pixels wide has a stride of
    // 40. A positive stride means the top row comes first.
    const int stride = image.width * 4;
    if (!png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), stride, nullptr)) {
        // The message lives inside `png`, so it is copied before the structure is released, and
        // the release comes before the throw, which would skip it.
        const std::string message = png.message;
        png_image_free(&png);
        throw std::runtime_error(path.string() + ": cannot write the PNG: " + message);
    }
}

void WriteGrayPng(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& pixels) {
    // libpng is given a pointer without a length, so the size must match exactly. The sign tests
    // are needed too: as std::size_t, -2 x -3 wraps round to 6 and would match a six-byte buffer.
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) {
        throw std::invalid_argument(path.string() + ": a grey picture needs width x height bytes");
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width);
    png.height = static_cast<png_uint_32>(height);
    png.format = PNG_FORMAT_GRAY;
    if (!png_image_write_to_file(&png, path.c_str(), 0, pixels.data(), width, nullptr)) {
        const std::string message = png.message;
        png_image_free(&png);
        throw std::runtime_error(path.string() + ": cannot write the PNG: " + message);
    }
}

RgbaImage ReadPng(const std::filesystem::path& path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    // This call reads the header only. It supplies the width and height that the buffer below is
    // sized from.
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        const std::string message = png.message;
        png_image_free(&png);
        throw std::runtime_error(path.string() + ": cannot read the PNG: " + message);
    }
    // The call above filled in the file's own format. Replacing it before the finish call makes
    // libpng convert to four bytes a pixel, which is what the buffer holds.
    png.format = PNG_FORMAT_RGBA;
    RgbaImage image(static_cast<int>(png.width), static_cast<int>(png.height));
    // No background colour is needed because the chosen format keeps alpha.
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), image.width * 4, nullptr)) {
        const std::string message = png.message;
        png_image_free(&png);
        throw std::runtime_error(path.string() + ": cannot read the PNG: " + message);
    }
    return image;
}
