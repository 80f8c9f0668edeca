#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/World.h"

namespace engine {

namespace {
// survives Engine::Reset: numbers that only grow; only their order matters
std::atomic<uint64_t> g_nextId{1};
}  // namespace

Object::Object() : life_(std::make_shared<detail::Life>()), id_(g_nextId++) {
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
