#include "engine/core/HeapBacking.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TOLVA_HEAP_REPLACED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#define TOLVA_HEAP_REPLACED 1
#endif
#endif

namespace engine {

#ifndef TOLVA_HEAP_REPLACED
namespace {

// glibc's chunks: a block's memory starts two words after its chunk, a chunk's size is the
// request plus one word rounded up to 16 bytes, and the smallest chunk is four words.
constexpr uintptr_t WORD = sizeof(size_t);
constexpr uintptr_t ALIGN = 2 * WORD;
constexpr uintptr_t MIN_CHUNK = 4 * WORD;

// Where the free space at the heap's end (the top chunk) starts, or 0 when the heap is not
// glibc's contiguous one.
uintptr_t TopStart() {
    const struct mallinfo2 info = mallinfo2();
    void* const end = sbrk(0);
    if (end == reinterpret_cast<void*>(-1) || info.arena == 0 || info.keepcost == 0) return 0;
    const uintptr_t top = reinterpret_cast<uintptr_t>(end) - info.keepcost;
    return top % ALIGN == 0 ? top : 0;
}

// The set-aside address space below the huge page, held for the whole process.
// survives Engine::Reset: the heap's layout is the process's, not the engine's
void* setAside = nullptr;

}  // namespace
#endif

bool HeapBacking::UseHugePage() {
#ifdef TOLVA_HEAP_REPLACED
    return false;
#else
    // survives Engine::Reset: the heap is moved once per process
    static bool called = false;
    if (called) return false;
    called = true;
    // One heap for every thread; larger blocks from it; its top kept.
    if (!mallopt(M_ARENA_MAX, 1) || !mallopt(M_MMAP_THRESHOLD, static_cast<int>(2 * HUGE_PAGE)) ||
        !mallopt(M_TRIM_THRESHOLD, static_cast<int>(16 * HUGE_PAGE)))
        return false;
    const uintptr_t top = TopStart();
    if (top == 0) return false;
    // The first 2 MiB boundary with room below it for the set-aside block and the top chunk's
    // header: the set-aside block ends 16 bytes below the boundary, so the next block cut from
    // the top has its memory at the boundary.
    uintptr_t page = (top + HUGE_PAGE - 1) & ~(HUGE_PAGE - 1);
    if (page - top < MIN_CHUNK + ALIGN) page += HUGE_PAGE;
    setAside = std::malloc(page - ALIGN - top - WORD);
    if (reinterpret_cast<uintptr_t>(setAside) != top + ALIGN || TopStart() != page - ALIGN) {
        std::free(setAside);  // served from elsewhere: the heap's end is not where it was read
        setAside = nullptr;
        return false;
    }
    // The heap grown past the page's end by a block over the whole page, given back at once:
    // nothing inside the page is touched before it is marked.
    void* const span = std::malloc(HUGE_PAGE + ALIGN - WORD);
    const bool placed = reinterpret_cast<uintptr_t>(span) == page;
    std::free(span);
    return placed && madvise(reinterpret_cast<void*>(page), HUGE_PAGE, MADV_HUGEPAGE) == 0;
#endif
}

}  // namespace engine
