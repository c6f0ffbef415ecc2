// Fnv1a - the 64-bit FNV-1a hash, continued over pieces: cheap and well spread, for hash tables and
// change fingerprints (not for anything a hostile input chooses). 64 bits on every target, so the web's
// 32-bit size_t folds the value rather than narrowing the constants.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

class Fnv1a {
public:
    Fnv1a& AddBytes(const unsigned char* bytes, std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) hash_ = (hash_ ^ bytes[i]) * kPrime;
        return *this;
    }
    Fnv1a& Add(std::string_view text) {
        for (char c : text) hash_ = (hash_ ^ static_cast<unsigned char>(c)) * kPrime;
        return *this;
    }
    std::uint64_t Value() const { return hash_; }
    // The value for a hash table's size_t.
    std::size_t Folded() const { return static_cast<std::size_t>(hash_ ^ (hash_ >> 32)); }

private:
    static constexpr std::uint64_t kPrime = 1099511628211ull;
    std::uint64_t hash_ = 14695981039346656037ull;
};
