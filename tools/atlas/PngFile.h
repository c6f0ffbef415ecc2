// PngFile - writes and reads 8-bit RGBA PNG files (straight alpha) with libpng.
#pragma once

#include <filesystem>

#include "tools/atlas/RgbaImage.h"

// Writes `image` to `path`; throws std::runtime_error naming the file when it cannot.
void WritePng(const std::filesystem::path& path, const RgbaImage& image);

// Reads `path` as 8-bit RGBA whatever its stored format; throws std::runtime_error naming the file.
RgbaImage ReadPng(const std::filesystem::path& path);
