// BitCast - std::bit_cast under a name that also builds with the web toolchain's libc++, which lacks it;
// both compilers we use have the builtin that std::bit_cast is made of.
#pragma once

#include <type_traits>

template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From), "BitCast needs types of one size");
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>,
                  "BitCast needs trivially copyable types");
    return __builtin_bit_cast(To, from);
}
