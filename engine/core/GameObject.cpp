#include "engine/core/GameObject.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

// survives Engine::Reset: set and put back within one Templates::Instantiate call, never left armed
GameObject::InactiveRoot GameObject::inactiveRoot_;

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return CreateImpl(std::move(name), parent, std::make_unique<Transform>());
}

GameObject* GameObject::CreateImpl(std::string name, Transform* parent, std::unique_ptr<Transform> transform) {
    auto owned = std::unique_ptr<GameObject>(new GameObject());
    GameObject* go = owned.get();
    go->name_ = std::move(name);
    go->scene_ = parent ? parent->gameObject()->scene() : SceneManager::GetActiveScene();
    World::Get().Register(std::move(owned));
    Transform* t = transform.get();
    t->wantsUpdate_ = false;
    t->wantsLateUpdate_ = false;
    go->transform_ = t;
    t->AttachTo(go);
    t->awoken_ = true;
    // Room for the transform and the few components most objects get: adding them does not
    // move the list again.
    go->components_.reserve(4);
    go->components_.push_back(std::move(transform));
    if (parent) {
        t->parent_ = parent;
        // A parent is seldom given a single child: room for a few at the first.
        if (parent->children_.empty() && parent->children_.capacity() == 0) parent->children_.reserve(4);
        parent->children_.push_back(t);
    }
    if (inactiveRoot_.armed && inactiveRoot_.parent == parent) {
        inactiveRoot_.armed = false;
        inactiveRoot_.made = go;
        go->activeSelf_ = false;
    }
    go->activeInHierarchy_ = go->activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy());
    return go;
}

void GameObject::AddComponentImpl(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->AttachTo(this);
    if (c->countedKind_ >= 0) ++counted_[c->countedKind_];
    components_.push_back(std::move(component));
    c->RefreshActiveState();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshHierarchyActive();
}

void GameObject::RefreshHierarchyActive() {
    Transform* p = transform_->parent();
    bool now = activeSelf_ && (!p || p->gameObject()->activeInHierarchy());
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Index loops: hooks may add components or children while we walk.
    for (size_t i = 0; i < components_.size(); ++i) components_[i]->RefreshActiveState();
    // By index, without a copy: switching objects on and off must not allocate. Hooks that
    // move children meanwhile can only make a child be visited twice, which is harmless.
    for (size_t i = 0; i < transform_->children_.size(); ++i) {
        Transform* child = transform_->children_[i];
        if (child->IsAlive()) child->gameObject()->RefreshHierarchyActive();
    }
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (Transform* child : transform_->children()) child->gameObject()->SetSceneRecursive(scene);
}

void GameObject::DestroyNow() {
    // Children go first, so that a parent's OnDestroy still sees a consistent object.
    auto children = transform_->children();
    for (Transform* child : children) World::Get().DestroyObjectNow(child->gameObject());
    destroyPending_ = true;
    for (size_t i = components_.size(); i-- > 0;) {
        Component* c = components_[i].get();
        if (c == transform_) continue;
        if (c->effectiveActive_) {
            c->effectiveActive_ = false;
            World::Get().RemoveFromUpdateLists(c);
            c->OnDisable();
        }
    }
    for (size_t i = components_.size(); i-- > 0;) {
        Component* c = components_[i].get();
        if (c != transform_ && c->awoken_) c->OnDestroy();
    }
    transform_->DetachFromParent();
}

}  // namespace engine
