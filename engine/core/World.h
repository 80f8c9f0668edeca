#pragma once
// Every live scene object, the per-frame hook lists and the pending destructions.
// Engine internals and tests use it; game code goes through GameObject, Scene and Engine.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Scene;

class World {
public:
    static World& Get();

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    size_t ObjectCount() const { return objects_.size(); }

    // The first active component of type T in the loaded scenes (creation order).
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto& o : objects_)
            if (o && !o->IsDestroyPending() && (includeInactive || o->activeInHierarchy()))
                if (auto* c = o->GetComponent<T>()) return c;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto& o : objects_)
            if (o && !o->IsDestroyPending() && (includeInactive || o->activeInHierarchy())) o->AppendComponents(out);
        return out;
    }
    GameObject* Find(std::string_view name) const;  // first active object with the name

    // Frame phases the engine's loop calls.
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void ProcessDestroyQueue();
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    // Destroys every object at once, hooks included (tests, shutdown).
    void DestroyAll();
    // Destroys every object of a scene at once.
    void DestroySceneObjects(Scene* scene);

    size_t UpdateListSize() const { return lists_[0].size(); }
    void CompactObjects();

private:
    friend class GameObject;
    friend class Component;
    friend class Object;
    World() = default;
    void Register(std::unique_ptr<GameObject> object);
    void Unregister(GameObject* object);
    void QueueStart(Component* c);
    void AddToUpdateLists(Component* c);
    void RemoveFromUpdateLists(Component* c);
    void SetUpdateAsleep(Component* c, bool asleep);
    void QueueDestroy(Object* object, float delay);
    void DestroyObjectNow(Object* object);

    // A component in a per-frame list. The component keeps its place in the list (its slot)
    // and clears the entry when it leaves (disabled, done with the hook, destroyed), so a walk
    // meets only components that are active or just left, and never a freed one. A sleeping
    // entry (Component::SleepUpdate) is passed over without touching its component.
    struct Entry {
        Component* component;
        int order;
        bool asleep;
        uint64_t sequence;
    };
    // `kind` 0: updates, 1: late updates.
    void RunList(int kind);
    template <bool late>
    void Walk(std::vector<Entry>& list);
    void Unlist(Component* c, int kind);

    std::vector<std::unique_ptr<GameObject>> objects_;
    // The per-frame lists in (order, creation) order, and the components enabled since each
    // list's last walk, merged in at its next walk.
    std::vector<Entry> lists_[2], pending_[2];
    struct StartEntry {
        Component* component;
        std::shared_ptr<detail::Life> life;
    };
    std::vector<StartEntry> starts_, startsSpare_;
    std::vector<Entry> mergeScratch_;
    struct PendingDestroy {
        Object* object;
        std::shared_ptr<detail::Life> life;
        double dueTime;
    };
    std::vector<PendingDestroy> destroyQueue_;
    uint64_t nextSequence_ = 1;
    // Moves on whenever a per-frame list may have changed its storage or length (a merge, the
    // end of a walk, DestroyAll), so that a walk checks one number after each hook.
    uint64_t listsEpoch_ = 0;
    bool iterating_ = false;
};

}  // namespace engine
