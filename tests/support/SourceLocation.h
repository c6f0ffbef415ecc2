// SourceLocation - where a shared check was called from: std::source_location where the standard library
// has it, and a stand-in with the same calls where it does not (the web toolchain's libc++ 14), made of the
// builtins that both compilers evaluate at the outermost call, as std::source_location::current() is.
#pragma once

#if __has_include(<source_location>)
#include <source_location>
using SourceLocation = std::source_location;
#else
#include <cstdint>

class SourceLocation {
public:
    static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                            std::uint_least32_t line = __builtin_LINE()) noexcept {
        return SourceLocation(file, line);
    }
    constexpr const char* file_name() const noexcept { return file_; }
    constexpr std::uint_least32_t line() const noexcept { return line_; }

private:
    constexpr SourceLocation(const char* file, std::uint_least32_t line) : file_(file), line_(line) {}
    const char* file_;
    std::uint_least32_t line_;
};
#endif
