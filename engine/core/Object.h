#pragma once
// The base of everything that lives in a scene (scene objects and their components), and
// the weak handle that reads as gone once such a thing has been destroyed.
#include <cstdint>
#include <memory>

namespace engine {

class Object;

namespace detail {
struct Life {
    Object* object = nullptr;
    bool alive = true;
};
}  // namespace detail

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // False from the moment the object is destroyed (at the end of the frame of Destroy).
    bool IsAlive() const { return life_->alive; }
    // True when Destroy was called and the destruction is pending.
    bool IsDestroyPending() const { return destroyPending_; }
    uint64_t InstanceId() const { return id_; }
    const std::shared_ptr<detail::Life>& life() const { return life_; }

    // Destruction takes effect at the end of the frame (or after `delaySeconds` of scaled time).
    static void Destroy(Object* object, float delaySeconds = 0.0f);
    // Destroys at once; for tests and engine internals.
    static void DestroyImmediate(Object* object);

protected:
    Object();
    // Called when the object is actually destroyed: components run their hooks here.
    virtual void DestroyNow() = 0;

    bool destroyPending_ = false;

private:
    friend class World;
    std::shared_ptr<detail::Life> life_;
    uint64_t id_;
};

// A handle that does not keep its target alive and reads as null once the target is gone.
template <typename T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(std::nullptr_t) {}
    WeakRef(T* target) : life_(target ? target->life() : nullptr), ptr_(target) {}
    template <typename U>
    WeakRef(const WeakRef<U>& other) : life_(other.life_), ptr_(other.ptr_) {}

    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    void reset() {
        life_.reset();
        ptr_ = nullptr;
    }
    // Same target (alive or not).
    bool SameAs(const WeakRef& o) const { return ptr_ == o.ptr_ && life_ == o.life_; }
    bool operator==(const WeakRef& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    const std::shared_ptr<detail::Life>& life() const { return life_; }

private:
    template <typename U>
    friend class WeakRef;
    std::shared_ptr<detail::Life> life_;
    T* ptr_ = nullptr;
};

// A flag that an owner's life can tie work to: cancelled once the owner is gone.
class LifeToken {
public:
    LifeToken() = default;
    explicit LifeToken(const Object* owner) : life_(owner ? owner->life() : nullptr), bound_(owner != nullptr) {}
    // True when the token is bound to an owner that is gone.
    bool IsCancelled() const { return bound_ && (!life_ || !life_->alive); }
    bool IsBound() const { return bound_; }

private:
    std::shared_ptr<detail::Life> life_;
    bool bound_ = false;
};

}  // namespace engine
