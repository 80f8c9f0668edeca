#include "app/tolva/SmallBlockNew.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/SmallBlocks.h"

// The sanitizers keep their own operator new (gcc names them by macro, clang by feature).
#define TOLVA_OWN_NEW 1
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#undef TOLVA_OWN_NEW
#define TOLVA_OWN_NEW 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer) || __has_feature(thread_sanitizer)
#undef TOLVA_OWN_NEW
#define TOLVA_OWN_NEW 0
#endif
#endif

#if TOLVA_OWN_NEW
namespace {

// survives Engine::Reset: the process's allocator, armed once and kept to the end
std::atomic<engine::SmallBlocks*> armed{nullptr};
// survives Engine::Reset: whether this thread armed the blocks (the only one that takes and gives)
thread_local engine::SmallBlocks* owned = nullptr;

void* Allocate(size_t size) {
    if (owned)
        if (void* p = owned->Take(size)) return p;
    return std::malloc(size == 0 ? 1 : size);
}

void* AllocateOrThrow(size_t size) {
    for (;;) {
        if (void* p = Allocate(size)) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

void* AllocateOrNull(size_t size) noexcept {
    try {
        return AllocateOrThrow(size);
    } catch (...) {
        return nullptr;
    }
}

void Release(void* p) {
    if (engine::SmallBlocks* blocks = armed.load(std::memory_order_acquire); blocks && blocks->Holds(p)) {
        // A block deleted on another thread is left unused: only the owner touches the lists.
        if (owned) owned->Give(p);
        return;
    }
    std::free(p);
}

}  // namespace

bool SmallBlockNew::Arm(size_t bytes) {
    if (armed.load()) return false;
    void* stretch = std::malloc(bytes);
    if (!stretch) return false;
    owned = new engine::SmallBlocks(stretch, bytes);
    armed.store(owned, std::memory_order_release);
    return true;
}

void* operator new(size_t size) {
    return AllocateOrThrow(size);
}
void* operator new[](size_t size) {
    return AllocateOrThrow(size);
}
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size);
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size);
}
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, size_t) noexcept {
    Release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    Release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    Release(p);
}
#else
bool SmallBlockNew::Arm(size_t) {
    return false;
}
#endif
