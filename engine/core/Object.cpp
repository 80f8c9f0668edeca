#include "engine/core/Object.h"

#include <atomic>
#include <cstddef>
#include <new>

#include "engine/core/World.h"

#if defined(__SANITIZE_ADDRESS__)
#define TOLVA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOLVA_ASAN 1
#endif
#endif
#ifdef TOLVA_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace engine {

namespace {
// survives Engine::Reset: numbers that only grow; only their order matters
std::atomic<uint64_t> g_nextId{1};

// The life blocks (the shared state of the weak handles: one per scene object and per
// component, thousands in a play scene) come from cells of one size, cut from blocks of
// CELLS_PER_BLOCK in turn as they are needed, instead of one heap call (and its bookkeeping)
// each. A freed cell is taken again by the next life that is made. The last handle of a life may be
// dropped on any thread (a task's cancellation token on a worker), so taking and giving back
// are guarded by a lock that is held only to move a pointer or two. The blocks are never
// given back: a scene's worth is made again by the next scene. Under the address sanitizer a
// free cell is poisoned, so that a use of a freed life is still reported.
template <size_t Size, size_t Align>
class Cells {
public:
    static Cells& Get() {
        // survives Engine::Reset: handles outlast their objects (and may be dropped by static destructors)
        static Cells* cells = new Cells();
        return *cells;
    }

    void* Take() {
        Lock();
        void* cell = free_;
        if (cell) {
            Unpoison(cell);
            free_ = *static_cast<void**>(cell);
        } else {
            if (next_ == end_) NewBlock();
            cell = next_;
            next_ += CELL;
            Unpoison(cell);
        }
        Unlock();
        return cell;
    }

    void Give(void* cell) {
        Lock();
        *static_cast<void**>(cell) = free_;
        free_ = cell;
        Poison(cell);
        Unlock();
    }

private:
    static_assert(Align >= alignof(void*) && Align <= alignof(std::max_align_t));
    // A free cell holds the next free one.
    static constexpr size_t CELL = ((Size < sizeof(void*) ? sizeof(void*) : Size) + Align - 1) / Align * Align;
    static constexpr size_t CELLS_PER_BLOCK = 128;
    // A block begins with the link to the block made before it.
    static constexpr size_t HEADER = alignof(std::max_align_t);

    void NewBlock() {
        // Linked from the last block made, so that a leak checker sees every block as held.
        auto* block = static_cast<std::byte*>(::operator new(HEADER + CELL * CELLS_PER_BLOCK));
        *reinterpret_cast<void**>(block) = blocks_;
        blocks_ = block;
        next_ = block + HEADER;
        end_ = next_ + CELL * CELLS_PER_BLOCK;
#ifdef TOLVA_ASAN
        ASAN_POISON_MEMORY_REGION(next_, CELL * CELLS_PER_BLOCK);
#endif
    }
    static void Poison([[maybe_unused]] void* cell) {
#ifdef TOLVA_ASAN
        ASAN_POISON_MEMORY_REGION(cell, CELL);
#endif
    }
    static void Unpoison([[maybe_unused]] void* cell) {
#ifdef TOLVA_ASAN
        ASAN_UNPOISON_MEMORY_REGION(cell, CELL);
#endif
    }
    // The lock is held for a few instructions: a taker that finds it held waits in place.
    void Lock() {
        while (lock_.test_and_set(std::memory_order_acquire)) CpuRelax();
    }
    static void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#elif defined(__aarch64__) || defined(__arm__)
        __asm__ __volatile__("yield");
#endif
    }
    void Unlock() {
        lock_.clear(std::memory_order_release);
    }

    std::atomic_flag lock_;
    void* free_ = nullptr;
    std::byte* next_ = nullptr;
    std::byte* end_ = nullptr;
    void* blocks_ = nullptr;
};

// What std::allocate_shared makes a life's block with (the block holds the counts and the life).
template <typename T>
struct LifeAllocator {
    using value_type = T;
    LifeAllocator() = default;
    template <typename U>
    LifeAllocator(const LifeAllocator<U>&) {}
    T* allocate(size_t n) {
        if (n != 1) return static_cast<T*>(::operator new (n * sizeof(T), std::align_val_t{alignof(T)}));
        return static_cast<T*>(Cells<sizeof(T), alignof(T)>::Get().Take());
    }
    void deallocate(T* p, size_t n) {
        if (n != 1)
            ::operator delete (p, std::align_val_t{alignof(T)});
        else
            Cells<sizeof(T), alignof(T)>::Get().Give(p);
    }
    template <typename U>
    bool operator==(const LifeAllocator<U>&) const {
        return true;
    }
};
}  // namespace

Object::Object() : life_(std::allocate_shared<detail::Life>(LifeAllocator<detail::Life>{})), id_(g_nextId++) {
    life_->object = this;
}

Object::~Object() {
    life_->alive = false;
    life_->object = nullptr;
}

void Object::Destroy(Object* object, float delaySeconds) {
    if (!object || !object->IsAlive()) return;
    World::Get().QueueDestroy(object, delaySeconds);
}

void Object::DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive()) return;
    World::Get().DestroyObjectNow(object);
}

}  // namespace engine
