#pragma once
// The base of the game's manager components. Instance finds or creates the one scene
// object of type T, so that any code can reach a manager without wiring:
//
//   class SongMp3Manager : public SingletonMono<SongMp3Manager> { ... };
//   SongMp3Manager::Instance()->Fetch(...);
//
// The base keeps no object across scene loads and removes no duplicates; a manager that
// needs either does it in its own hooks.
#include <string>

#include "base/core/TypeName.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

template <typename T>
class SingletonMono : public engine::Component {
public:
    // The cached live instance, else the first active T in the loaded scenes, else a new
    // object named "[@" + T's class name + "]" carrying a T. None while the engine shuts down.
    static T* Instance() {
        if (engine::Engine::Get().QuitRequested()) return nullptr;
        if (T* live = singleton.get()) return live;
        // The scene is searched only when a T exists at all: at start-up most managers do
        // not yet, and a search tries every component of every object.
        if (liveCount > 0) singleton = engine::World::Get().FindObjectOfType<T>();
        if (!singleton) {
            auto* object = engine::GameObject::Create("[@" + std::string(SimpleTypeName<T>()) + "]");
            singleton = object->template AddComponent<T>();
        }
        return singleton.get();
    }

    // Whether the cached instance is alive and Instance() gives it; never searches or creates.
    // False while the engine shuts down, as Instance() then gives none: a caller that checks
    // this before calling Instance() never gets a null pointer in the frames after a quit.
    static bool IsInstanceValid() { return !engine::Engine::Get().QuitRequested() && singleton.alive(); }

protected:
    SingletonMono() { ++liveCount; }
    ~SingletonMono() override { --liveCount; }

private:
    // survives Engine::Reset: a weak handle, empty once its object is destroyed
    static inline engine::WeakRef<T> singleton;
    // The T components (and of its subclasses) that exist, in a scene or not.
    // survives Engine::Reset: each destroyed component takes itself off
    static inline int liveCount = 0;
};
