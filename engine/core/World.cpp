#include "engine/core/World.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

World& World::Get() {
    static World* world = new World();  // outlives static destructors that may still log
    return *world;
}

void World::Register(std::unique_ptr<GameObject> object) {
    object->worldIndex_ = objects_.size();
    objects_.push_back(std::move(object));
}

void World::Unregister(GameObject* object) {
    size_t i = object->worldIndex_;
    if (i < objects_.size() && objects_[i].get() == object) {
        objects_[i].release();
        objects_[i] = nullptr;
    }
}

void World::CompactObjects() {
    size_t w = 0;
    for (size_t r = 0; r < objects_.size(); ++r) {
        if (!objects_[r]) continue;
        if (w != r) objects_[w] = std::move(objects_[r]);
        objects_[w]->worldIndex_ = w;
        ++w;
    }
    objects_.resize(w);
}

GameObject* World::Find(std::string_view name) const {
    for (auto& o : objects_)
        if (o && !o->IsDestroyPending() && o->activeInHierarchy() && o->name() == name) return o.get();
    return nullptr;
}

void World::QueueStart(Component* c) {
    if (c->startQueued_) return;
    c->startQueued_ = true;
    starts_.push_back({c, c->life()});
}

void World::AddToUpdateLists(Component* c) {
    const bool wants[2] = {c->wantsUpdate_, c->wantsLateUpdate_};
    for (int kind = 0; kind < 2; ++kind) {
        if (!wants[kind] || c->listSlot_[kind] >= 0) continue;
        c->listSlot_[kind] = static_cast<int32_t>(pending_[kind].size());
        c->listPending_[kind] = true;
        pending_[kind].push_back({c, c->executionOrder_, false, c->sequence_});
    }
}

void World::Unlist(Component* c, int kind) {
    const int32_t slot = c->listSlot_[kind];
    if (slot < 0) return;
    std::vector<Entry>& in = c->listPending_[kind] ? pending_[kind] : lists_[kind];
    if (static_cast<size_t>(slot) < in.size() && in[static_cast<size_t>(slot)].component == c)
        in[static_cast<size_t>(slot)].component = nullptr;
    c->listSlot_[kind] = -1;
    c->listPending_[kind] = false;
}

void World::RemoveFromUpdateLists(Component* c) {
    Unlist(c, 0);
    Unlist(c, 1);
}

void World::SetUpdateAsleep(Component* c, bool asleep) {
    const int32_t slot = c->listSlot_[0];
    std::vector<Entry>& in = c->listPending_[0] ? pending_[0] : lists_[0];
    if (slot >= 0 && static_cast<size_t>(slot) < in.size() && in[static_cast<size_t>(slot)].component == c)
        in[static_cast<size_t>(slot)].asleep = asleep;
}

void World::RunStarts() {
    // Components enabled by a Start run their own Start in the same pass.
    for (int pass = 0; pass < 16 && !starts_.empty(); ++pass) {
        // The pass takes the queued entries and leaves the queue the kept spare storage, so
        // that queuing starts does not grow a list from nothing at every pass. The batch is the
        // pass's own: a frame stepped inside a Start runs its passes on lists of their own.
        std::vector<StartEntry> batch = std::move(startsSpare_);
        batch.clear();
        batch.swap(starts_);
        for (auto& e : batch) {
            if (!e.life->alive) continue;
            Component* c = e.component;
            c->startQueued_ = false;
            if (c->started_) continue;
            if (!c->effectiveActive_) continue;  // queued again when it is enabled
            if (c->destroyPending_ || c->gameObject_->destroyPending_) continue;
            c->started_ = true;
            try {
                c->Start();
            } catch (const std::exception& ex) {
                Log::Error(std::string("Start failed: ") + ex.what());
            }
        }
        batch.clear();
        if (batch.capacity() > startsSpare_.capacity()) startsSpare_ = std::move(batch);
    }
}

namespace {
bool EntryLess(const auto& a, const auto& b) {
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
}
}  // namespace

void World::RunList(int kind) {
    std::vector<Entry>& list = lists_[kind];
    std::vector<Entry>& pending = pending_[kind];
    // Merge the components enabled since the last walk, keeping (order, creation) order, and
    // tell every component its new place. Through a kept scratch list: once the lists have
    // grown to the scene's size, enabling and disabling components allocates nothing.
    if (!pending.empty()) {
        std::sort(pending.begin(), pending.end(), [](const Entry& a, const Entry& b) { return EntryLess(a, b); });
        mergeScratch_.clear();
        std::merge(list.begin(), list.end(), pending.begin(), pending.end(), std::back_inserter(mergeScratch_),
                   [](const Entry& a, const Entry& b) { return EntryLess(a, b); });
        list.swap(mergeScratch_);
        ++listsEpoch_;
        pending.clear();
        size_t write = 0;
        for (const Entry& e : list) {
            if (!e.component) continue;
            e.component->listSlot_[kind] = static_cast<int32_t>(write);
            e.component->listPending_[kind] = false;
            list[write++] = e;
        }
        list.resize(write);
    }
    if (kind == 1)
        Walk<true>(list);
    else
        Walk<false>(list);
}

template <bool late>
void World::Walk(std::vector<Entry>& list) {
    constexpr int kind = late ? 1 : 0;
    // Hooks may append to `pending` but never to `list`; an entry moves down to its place
    // before its hook runs, so that a component leaving meanwhile clears the right entry.
    // The list's storage and length are looked at again only when the lists' epoch moved during
    // a hook (the world emptied, or a frame stepped inside the hook).
    Entry* begin = list.data();
    Entry* end = begin + list.size();
    uint64_t epoch = listsEpoch_;
    Entry* out = begin;
    for (Entry* in = begin; in < end; ++in) {
        Component* c = in->component;
        if (!c) continue;
        if (out != in) {
            *out = *in;
            in->component = nullptr;
            c->listSlot_[kind] = static_cast<int32_t>(out - begin);
        }
        // Asleep: kept in its place, not called (only updates sleep).
        if (!late && out->asleep) {
            ++out;
            continue;
        }
        // A component waiting for its Start does not update yet. One being destroyed, or on an
        // object being destroyed, left the lists when its destruction was asked for (and one
        // that is not active never is in them).
        if (c->started_) {
            try {
                if constexpr (late)
                    c->LateUpdate();
                else
                    c->Update();
            } catch (const std::exception& ex) {
                Log::Error(std::string(late ? "LateUpdate" : "Update") + " failed: " + ex.what());
            }
            if (listsEpoch_ != epoch) {
                epoch = listsEpoch_;
                const size_t inAt = static_cast<size_t>(in - begin), outAt = static_cast<size_t>(out - begin);
                const size_t count = list.size();
                begin = list.data();
                end = begin + count;
                // Past the new end: the walk is over (the entries it would visit are gone).
                if (inAt >= count) {
                    out = begin + std::min(outAt, count);
                    break;
                }
                in = begin + inAt;
                out = begin + outAt;
            }
            // Gone from the list during its hook (disabled or destroyed): its entry is clear.
            if (out->component != c) continue;
            if (!(late ? c->wantsLateUpdate_ : c->wantsUpdate_)) {
                Unlist(c, kind);
                continue;
            }
        }
        ++out;
    }
    list.resize(std::min(static_cast<size_t>(out - list.data()), list.size()));
    ++listsEpoch_;
}

void World::RunUpdates() {
    RunList(0);
}
void World::RunLateUpdates() {
    RunList(1);
}

void World::QueueDestroy(Object* object, float delay) {
    if (delay <= 0.0f) {
        if (object->destroyPending_) return;
        object->destroyPending_ = true;
        // No per-frame hook runs again for it (nor for its object's components): they leave the
        // lists now. Being destroyed, they cannot be enabled again.
        if (auto* go = dynamic_cast<GameObject*>(object)) {
            for (auto& c : go->components_) RemoveFromUpdateLists(c.get());
        } else {
            RemoveFromUpdateLists(static_cast<Component*>(object));
        }
        destroyQueue_.push_back({object, object->life(), -1.0});
    } else {
        destroyQueue_.push_back({object, object->life(), Time::timeAsDouble() + delay});
    }
}

void World::ProcessDestroyQueue() {
    double now = Time::timeAsDouble();
    bool any = false;
    // Index loop: OnDestroy hooks may queue further destructions, handled in this pass.
    for (size_t i = 0; i < destroyQueue_.size(); ++i) {
        auto e = destroyQueue_[i];
        if (e.dueTime > now) continue;
        destroyQueue_[i].object = nullptr;
        if (!e.life->alive) continue;
        DestroyObjectNow(e.object);
        any = true;
    }
    destroyQueue_.erase(std::remove_if(destroyQueue_.begin(), destroyQueue_.end(),
                                       [](const PendingDestroy& p) { return p.object == nullptr || !p.life->alive; }),
                        destroyQueue_.end());
    if (any) CompactObjects();
}

void World::DestroyObjectNow(Object* object) {
    if (!object || !object->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        go->DestroyNow();
        // Children were destroyed (and deleted) inside DestroyNow.
        Unregister(go);
        go->life()->alive = false;
        delete go;
        return;
    }
    auto* c = static_cast<Component*>(object);
    GameObject* owner = c->gameObject();
    if (owner && c == owner->transform()) {
        if (!owner->IsDestroyPending())
            Log::Error("A transform cannot be destroyed on its own; destroy its object instead");
        return;
    }
    c->destroyPending_ = true;
    c->DestroyNow();
    if (owner) {
        auto& comps = owner->components_;
        for (auto it = comps.begin(); it != comps.end(); ++it)
            if (it->get() == c) {
                if (c->countedKind_ >= 0) --owner->counted_[c->countedKind_];
                comps.erase(it);
                break;
            }
    }
}

void World::DestroySceneObjects(Scene* scene) {
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (o && o->scene() == scene && !o->transform()->parent()) roots.push_back(o.get());
    for (GameObject* r : roots) DestroyObjectNow(r);
    CompactObjects();
}

void World::DestroyAll() {
    std::vector<GameObject*> roots;
    for (auto& o : objects_)
        if (o && !o->transform()->parent()) roots.push_back(o.get());
    for (GameObject* r : roots) DestroyObjectNow(r);
    // Objects created by OnDestroy hooks during the sweep.
    for (int pass = 0; pass < 4 && !objects_.empty(); ++pass) {
        CompactObjects();
        roots.clear();
        for (auto& o : objects_)
            if (o && !o->transform()->parent()) roots.push_back(o.get());
        for (GameObject* r : roots) DestroyObjectNow(r);
    }
    CompactObjects();
    // Components that outlive the sweep (made by its hooks) are in no list any more.
    for (int kind = 0; kind < 2; ++kind) {
        for (std::vector<Entry>* in : {&lists_[kind], &pending_[kind]}) {
            for (const Entry& e : *in)
                if (e.component) {
                    e.component->listSlot_[kind] = -1;
                    e.component->listPending_[kind] = false;
                }
            in->clear();
            ++listsEpoch_;
        }
    }
    starts_.clear();
    startsSpare_.clear();
    destroyQueue_.clear();
}

template <typename F>
static void ForEachActive(const std::vector<std::unique_ptr<GameObject>>& objects, F&& f) {
    std::vector<WeakRef<Component>> targets;
    for (auto& o : objects)
        if (o && o->activeInHierarchy() && !o->IsDestroyPending())
            for (auto& c : o->components())
                if (c->enabled() && !c->IsDestroyPending()) targets.emplace_back(c.get());
    for (auto& t : targets)
        if (t) f(t.get());
}

void World::SendApplicationPause(bool paused) {
    ForEachActive(objects_, [&](Component* c) { c->OnApplicationPause(paused); });
}
void World::SendApplicationFocus(bool focused) {
    ForEachActive(objects_, [&](Component* c) { c->OnApplicationFocus(focused); });
}
void World::SendApplicationQuit() {
    ForEachActive(objects_, [&](Component* c) { c->OnApplicationQuit(); });
}

}  // namespace engine
