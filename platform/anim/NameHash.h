// NameHash - the one stable hash that turns names into ids (animation parameters, material properties).
//
// 32-bit FNV-1a over the name's bytes, read as a signed int: the same id on every run, machine and
// compiler, so ids may be taken once and kept, or written down in tests.
#pragma once

#include <cstdint>
#include <string_view>

constexpr int NameHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<std::uint32_t>(static_cast<unsigned char>(c));
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}
