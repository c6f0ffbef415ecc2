// Coroutine - one spelling of the coroutine library for both compilers we build with: GCC 12 ships
// <coroutine>, while clang 14 with libstdc++ of the web toolchain only knows <experimental/coroutine>.
#pragma once

#if __has_include(<coroutine>) && (!defined(__clang__) || __clang_major__ >= 15 || defined(__cpp_impl_coroutine))
#include <coroutine>
namespace coro = std;
#else
#include <experimental/coroutine>
namespace coro = std::experimental;
#endif
