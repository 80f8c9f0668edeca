#pragma once
// Heap allocations counted at their root: malloc and its family are replaced with glibc's
// documented replacement set, forwarding to the glibc allocator. Include this in exactly one
// unit of a benchmark executable (it defines malloc, calloc, realloc and free).
//
// A build with AddressSanitizer has its own malloc, which runs before anything of ours is set
// up, so there the functions are not replaced and `bench::kCountsMallocs` is false.
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace bench {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kCountsMallocs = false;
#else
inline constexpr bool kCountsMallocs = true;
#endif

// How many times malloc, calloc or realloc ran in this process so far.
inline std::atomic<int64_t> g_mallocs{0};

}  // namespace bench

#if !defined(__SANITIZE_ADDRESS__)
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void __libc_free(void*);

void* malloc(size_t size) {
    bench::g_mallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(size_t n, size_t size) {
    bench::g_mallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(n, size);
}
void* realloc(void* p, size_t size) {
    bench::g_mallocs.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
void free(void* p) {
    __libc_free(p);
}
}
#endif
