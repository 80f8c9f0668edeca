/*
 * Keeps local position, rotation and scale as the stored truth and derives world values from them
 * through the parent chain. Setters write a local value and call MarkDirty, which flags the cached
 * matrices here and below; the matrices are rebuilt only when next read. World setters convert
 * into the parent's space and go through the local setters. The parent pointer and the parent's
 * child list must change together, as SetParent and DetachFromParent do.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view childName) const {
    for (Transform* c : children_)
        if (c->gameObject()->name() == childName) return c;
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    // A root is counted among its scene's roots; without an object or a scene the answer is 0.
    if (!parent_) {
        if (!gameObject() || !gameObject()->scene()) return 0;
        auto roots = gameObject()->scene()->GetRootGameObjects();
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i] == gameObject()) return static_cast<int>(i);
        return 0;
    }
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    // Removed before the clamp, so the index counts the remaining siblings: of three,
    // SetAsLastSibling passes 3, which clamps to 2, the end.
    sib.erase(std::find(sib.begin(), sib.end(), this));
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// The walk starts at this transform, so it counts as its own child; SetParent thereby also refuses
// to put a transform under itself.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    Vector3 wp{};
    Quaternion wr{};
    Vector3 ws{};
    // Read while the old parent is still linked, since all three are worked out through it.
    if (worldPositionStays) {
        wp = position();
        wr = rotation();
        ws = lossyScale();
    }
    DetachFromParent();
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        gameObject()->SetSceneRecursive(parent->gameObject()->scene());
    }
    if (worldPositionStays) {
        Quaternion pr = parent ? parent->rotation() : Quaternion::identity();
        Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
        localRotation_ = pr.Inverse() * wr;
        // Per axis, world scale 6 under a parent scale of 2 gives local 3; a zero parent axis
        // keeps the world value rather than divide by zero.
        localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
        localPosition_ = parent ? parent->InverseTransformPoint(wp) : wp;
    }
    // The local fields were written directly, so one call here lets OnTransformChanged see the
    // finished move.
    MarkDirty();
    gameObject()->RefreshHierarchyActive();
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(Quaternion q) {
    localRotation_ = q;
    MarkDirty();
}
void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        // The recursion cleans every ancestor first, so a clean transform never sits under a dirty
        // one; MarkDirty's early return relies on this.
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        worldDirty_ = false;
        ++worldVersion_;
    }
    return world_;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
    // Comes first so that the inverse is taken from a current matrix; the separate flag puts off
    // the inversion until someone asks for it.
    const Matrix4x4& world = localToWorldMatrix();
    if (inverseDirty_) {
        worldInverse_ = world.Inverse();
        inverseDirty_ = false;
    }
    return worldInverse_;
}

uint64_t Transform::worldVersion() const {
    // Brings a pending rebuild up to date first, otherwise a move would not show in the number.
    // Several moves between two reads raise it by just one.
    localToWorldMatrix();
    return worldVersion_;
}

Vector3 Transform::position() const {
    const Matrix4x4& m = localToWorldMatrix();
    return {m.at(0, 3), m.at(1, 3), m.at(2, 3)};
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion q) {
    SetLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q);
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    // Multiplies axis by axis and leaves rotation out: (2,1,1) under (3,1,1) gives (6,1,1).
    for (const Transform* t = parent_; t; t = t->parent_) s = Vector3::Scale(s, t->localScale_);
    return s;
}

void Transform::MarkDirty() {
    // A transform whose world matrix is still to be made has children in the same state: a
    // child's matrix is made from its parent's, which makes the parent's too. Their change
    // hooks have seen this move already (they follow local values, which a parent's move
    // leaves as they are), so only this transform is told again.
    const bool childrenDirty = worldDirty_;
    worldDirty_ = true;
    inverseDirty_ = true;
    hasChanged = true;
    OnTransformChanged();
    if (childrenDirty) return;
    for (Transform* c : children_) c->MarkDirty();
}

}  // namespace engine
