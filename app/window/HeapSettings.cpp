// HeapSettings - glibc's mallopt; other C libraries keep their own ways.
#include "app/window/HeapSettings.h"

#include <cstdlib>  // defines __GLIBC__ where glibc is the C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void UseCompactHeap() {
#if defined(__GLIBC__)
    constexpr int kLargeBlockBytes = 128 * 1024;  // glibc's starting mmap and trim thresholds, kept
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
    mallopt(M_TRIM_THRESHOLD, kLargeBlockBytes);
#endif
}

void GiveBackFreeHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}
