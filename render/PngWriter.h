// PngWriter - saves RGBA pixels (top row first, as RenderTarget reads them) to a PNG file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// False with a reason naming the file when it cannot be written.
bool WritePng(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);
