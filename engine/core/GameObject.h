#pragma once
// A scene object: a name, an active flag, a transform and its components.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
public:
    // A new active object under `parent`, or at the root of the active scene.
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // The same, with a derived transform type (interface objects use a rectangle transform).
    template <typename TTransform>
    static GameObject* CreateWith(std::string name, Transform* parent = nullptr) {
        static_assert(std::is_base_of_v<Transform, TTransform>);
        return CreateImpl(std::move(name), parent, std::make_unique<TTransform>());
    }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::string tag;
    int layer = 0;

    Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        AddComponentImpl(std::move(owned));
        return raw;
    }

    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive() && !c->IsDestroyPending()) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        AppendComponents(out);
        return out;
    }
    // Adds this object's components of type T to `out` (no list of its own on the way).
    template <typename T>
    void AppendComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) out.push_back(t);
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children())
            if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        AppendComponents(out);
        for (Transform* child : transform_->children())
            child->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (Transform* t = transform_; t; t = t->parent())
            if (auto* c = t->gameObject()->template GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Components of this object of a counted kind (see Component::countedKind_).
    int countedComponents(int8_t kind) const { return counted_[kind]; }
    // The first live component of a counted kind, or null.
    Component* FindCounted(int8_t kind) const {
        if (counted_[kind] == 0) return nullptr;
        for (auto& c : components_)
            if (c->countedKind() == kind && c->IsAlive() && !c->IsDestroyPending()) return c.get();
        return nullptr;
    }

    ~GameObject() override;

protected:
    void DestroyNow() override;

private:
    friend class World;
    friend class Transform;
    friend class Component;
    friend class SceneManager;
    friend class Templates;
    GameObject() = default;
    static GameObject* CreateImpl(std::string name, Transform* parent, std::unique_ptr<Transform> transform);
    void AddComponentImpl(std::unique_ptr<Component> component);
    void RefreshHierarchyActive();  // recompute activeInHierarchy for this subtree
    void SetSceneRecursive(Scene* scene);

    std::string name_;
    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    std::vector<std::unique_ptr<Component>> components_;
    uint16_t counted_[Component::COUNTED_KINDS] = {};
    size_t worldIndex_ = 0;

    // Set by Templates::Instantiate for a copy made inactive: the first object made under
    // `parent` (the copy's root) starts inactive, so its tree is built without waking.
    struct InactiveRoot {
        bool armed = false;
        Transform* parent = nullptr;
        WeakRef<GameObject> made;
    };
    // survives Engine::Reset: set and put back within one Templates::Instantiate call, never left armed
    static InactiveRoot inactiveRoot_;
};

template <typename T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}
template <typename T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_ ? gameObject_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <typename T>
T* Component::GetComponentInParent() const {
    return gameObject_ ? gameObject_->GetComponentInParent<T>() : nullptr;
}

}  // namespace engine
