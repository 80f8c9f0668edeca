/*
 * Aligns the stretch, counts its whole pages and binds each page to one size class when Take runs
 * out of blocks.
 */
#include "engine/core/SmallBlocks.h"

namespace engine {

SmallBlocks::SmallBlocks(void* memory, size_t bytes) {
    const auto start = reinterpret_cast<uintptr_t>(memory);
    const uintptr_t aligned = (start + GRAIN - 1) & ~uintptr_t{GRAIN - 1};
    base_ = reinterpret_cast<char*>(aligned);
    pages_ = bytes > aligned - start ? (bytes - (aligned - start)) / PAGE : 0;
    pageClass_.assign(pages_, 0);
}

void* SmallBlocks::TakeFromNewPage(size_t c) {
    if (used_ == pages_) return nullptr;
    const size_t page = used_++;
    pageClass_[page] = static_cast<uint8_t>(c);
    char* start = base_ + page * PAGE;
    // The first block is returned, so next_ starts after it: 48 bytes in for class 2.
    next_[c] = start + (c + 1) * GRAIN;
    end_[c] = start + PAGE;
    return start;
}

}  // namespace engine
