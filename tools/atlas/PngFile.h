// PngFile - writes and reads 8-bit RGBA PNG files (straight alpha) with libpng, and writes 8-bit grey ones.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "tools/atlas/RgbaImage.h"

// Writes `image` to `path`; throws std::runtime_error naming the file when it cannot.
void WritePng(const std::filesystem::path& path, const RgbaImage& image);

// Writes `width` x `height` grey pixels (one byte each, rows top to bottom) to `path`; throws like WritePng.
void WriteGrayPng(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& pixels);

// Reads `path` as 8-bit RGBA whatever its stored format; throws std::runtime_error naming the file.
RgbaImage ReadPng(const std::filesystem::path& path);
