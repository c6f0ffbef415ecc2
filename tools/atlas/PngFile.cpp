// PngFile - writes and reads 8-bit RGBA PNG files (straight alpha) with libpng.
#include "tools/atlas/PngFile.h"

#include <stdexcept>
#include <string>

#include <png.h>

// libpng's simplified API reports errors through the png_image's message instead of longjmp, which
// does not mix with C++ objects on the stack.

void WritePng(const std::filesystem::path& path, const RgbaImage& image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    const int stride = image.width * 4;
    if (!png_image_write_to_file(&png, path.c_str(), 0, image.pixels.data(), stride, nullptr)) {
        const std::string message = png.message;
        png_image_free(&png);
        throw std::runtime_error(path.string() + ": cannot write the PNG: " + message);
    }
}

RgbaImage ReadPng(const std::filesystem::path& path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        const std::string message = png.message;
        png_image_free(&png);
        throw std::runtime_error(path.string() + ": cannot read the PNG: " + message);
    }
    png.format = PNG_FORMAT_RGBA;
    RgbaImage image(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), image.width * 4, nullptr)) {
        const std::string message = png.message;
        png_image_free(&png);
        throw std::runtime_error(path.string() + ": cannot read the PNG: " + message);
    }
    return image;
}
