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
    starts_.push_back({c, c->life(), 0, 0, 0});
}

void World::AddToUpdateLists(Component* c) {
    if (c->wantsUpdate_ && !c->inUpdateList_) {
        c->inUpdateList_ = true;
        ++c->updateGen_;
        pendingUpdates_.push_back({c, c->life(), c->executionOrder_, c->sequence_, c->updateGen_});
    }
    if (c->wantsLateUpdate_ && !c->inLateList_) {
        c->inLateList_ = true;
        ++c->lateGen_;
        pendingLate_.push_back({c, c->life(), c->executionOrder_, c->sequence_, c->lateGen_});
    }
}

void World::RemoveFromUpdateLists(Component* c) {
    if (c->inUpdateList_) {
        c->inUpdateList_ = false;
        ++c->updateGen_;
    }
    if (c->inLateList_) {
        c->inLateList_ = false;
        ++c->lateGen_;
    }
}

void World::RunStarts() {
    // Components enabled by a Start run their own Start in the same pass.
    for (int pass = 0; pass < 16 && !starts_.empty(); ++pass) {
        std::vector<Entry> batch;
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
    }
}

namespace {
bool EntryLess(const auto& a, const auto& b) {
    return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
}
}  // namespace

void World::RunList(std::vector<Entry>& list, std::vector<Entry>& pending, bool late) {
    // Merge the components enabled since the last frame, keeping (order, creation) order.
    if (!pending.empty()) {
        std::sort(pending.begin(), pending.end(), [](const Entry& a, const Entry& b) { return EntryLess(a, b); });
        // Merge through a kept scratch list: once the lists have grown to the scene's size,
        // enabling and disabling components allocates nothing.
        mergeScratch_.clear();
        std::merge(std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()),
                   std::make_move_iterator(pending.begin()), std::make_move_iterator(pending.end()),
                   std::back_inserter(mergeScratch_), [](const Entry& a, const Entry& b) { return EntryLess(a, b); });
        list.swap(mergeScratch_);
        pending.clear();
    }
    size_t write = 0;
    // Hooks may append to `pending` but never to `list`, so references into it stay valid.
    for (size_t i = 0; i < list.size(); ++i) {
        Entry& e = list[i];
        if (!e.life->alive) continue;
        Component* c = e.component;
        bool valid = late ? (c->inLateList_ && c->lateGen_ == e.gen) : (c->inUpdateList_ && c->updateGen_ == e.gen);
        if (!valid) continue;
        // A component waiting for its Start does not update yet, nor one being destroyed.
        if (c->started_ && c->effectiveActive_ && !c->destroyPending_ && !c->gameObject_->destroyPending_) {
            try {
                if (late)
                    c->LateUpdate();
                else
                    c->Update();
            } catch (const std::exception& ex) {
                Log::Error(std::string(late ? "LateUpdate" : "Update") + " failed: " + ex.what());
            }
            if (e.life->alive && !(late ? c->wantsLateUpdate_ : c->wantsUpdate_)) {
                if (late) {
                    c->inLateList_ = false;
                    ++c->lateGen_;
                } else {
                    c->inUpdateList_ = false;
                    ++c->updateGen_;
                }
                continue;
            }
        }
        if (write != i) list[write] = std::move(e);
        ++write;
    }
    list.resize(write);
}

void World::RunUpdates() {
    RunList(updates_, pendingUpdates_, false);
}
void World::RunLateUpdates() {
    RunList(lateUpdates_, pendingLate_, true);
}

void World::QueueDestroy(Object* object, float delay) {
    if (delay <= 0.0f) {
        if (object->destroyPending_) return;
        object->destroyPending_ = true;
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
    updates_.clear();
    lateUpdates_.clear();
    pendingUpdates_.clear();
    pendingLate_.clear();
    starts_.clear();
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
