#pragma once
// Small blocks cut from one stretch of memory: each size class (16-byte steps up to 512 bytes)
// takes 4 KiB pages of the stretch as it needs them, hands out blocks from its newest page in
// order and reuses freed blocks first. Handing out or taking back a block is a few
// instructions, against a hundred or more in the general heap for a run that mostly allocates
// fresh blocks (a scene being built). Not thread-safe: one thread hands out and takes back.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class SmallBlocks {
public:
    static constexpr size_t GRAIN = 16;
    static constexpr size_t LARGEST = 512;
    static constexpr size_t PAGE = 4096;

    // Blocks are cut from `bytes` bytes at `memory` (aligned to GRAIN; whole pages are used).
    SmallBlocks(void* memory, size_t bytes);

    // A block of at least `size` bytes, aligned to GRAIN; nullptr when `size` is above LARGEST
    // or no page is left for its class.
    void* Take(size_t size) {
        const size_t c = ClassOf(size);
        if (c >= CLASSES) return nullptr;
        if (Free* f = free_[c]) {
            free_[c] = f->next;
            return f;
        }
        if (next_[c] + (c + 1) * GRAIN <= end_[c]) {
            void* p = next_[c];
            next_[c] += (c + 1) * GRAIN;
            return p;
        }
        return TakeFromNewPage(c);
    }
    // Whether `p` lies in the stretch (and so came from Take).
    bool Holds(const void* p) const {
        return reinterpret_cast<uintptr_t>(p) - reinterpret_cast<uintptr_t>(base_) < pages_ * PAGE;
    }
    // Takes back a block Take handed out.
    void Give(void* p) {
        const size_t c = pageClass_[(static_cast<char*>(p) - base_) / PAGE];
        Free* f = static_cast<Free*>(p);
        f->next = free_[c];
        free_[c] = f;
    }
    // The size class a block of `p` has (its usable size).
    size_t SizeOf(const void* p) const {
        return (pageClass_[(static_cast<const char*>(p) - base_) / PAGE] + 1) * GRAIN;
    }
    size_t pagesUsed() const { return used_; }

private:
    static constexpr size_t CLASSES = LARGEST / GRAIN;
    struct Free {
        Free* next;
    };
    static size_t ClassOf(size_t size) { return size == 0 ? 0 : (size - 1) / GRAIN; }
    void* TakeFromNewPage(size_t c);

    char* base_ = nullptr;
    size_t pages_ = 0;
    size_t used_ = 0;
    std::vector<uint8_t> pageClass_;
    Free* free_[CLASSES] = {};
    char* next_[CLASSES] = {};
    char* end_[CLASSES] = {};
};

}  // namespace engine
