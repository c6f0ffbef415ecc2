// Screenshot - the window's pixels as a PNG file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Turns an image of `height` rows of `rowBytes` upside down in place (GL reads rows bottom first).
void FlipRows(std::vector<std::uint8_t>& pixels, int rowBytes, int height);
// Reads the `width` x `height` pixels of the frame just drawn (before it is presented) and writes them to
// `path` as an RGB PNG. False, with a one-line reason, when the file cannot be written.
bool SaveScreenshot(const std::string& path, int width, int height, std::string& error);
