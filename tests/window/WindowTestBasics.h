// WindowTestBasics - what the window tests share: the window's size, the frame rate their headless
// mirrors step at, and reading a whole file the program wrote.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

inline constexpr int kWidth = 540;
inline constexpr int kHeight = 960;
inline constexpr double kFps = 60;

inline std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
