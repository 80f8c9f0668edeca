/*
 * Developer components that measure a model, list the materials in use and open sample dialogs.
 * The bounds path runs from Start() through CalculateLocalBounds(), which gathers each child
 * renderer's corners with WorldCorners(), grows a box around them and hands the result to the
 * collider. The dialog methods go through UIManager or through opener callbacks that other code
 * may set.
 */
#include "base/devtools/DevComponents.h"

#include <cstdio>
#include <limits>

#include "base/core/MyDebug.h"
#include "base/dialogs/DialogMessage.h"
#include "base/dialogs/UIManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// An axis-aligned box that can only grow; it must start from a real point, since its default
// corners would count as content.
struct Box {
    engine::Vector3 min, max;
    void Grow(engine::Vector3 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
};

// The world-space corners of what a renderer draws; false for kinds without a known extent.
bool WorldCorners(const engine::Renderer* renderer, std::vector<engine::Vector3>& out) {
    const engine::Transform* t = renderer->transform();
    engine::Vector3 lo, hi;
    if (const auto* sprite = dynamic_cast<const engine::SpriteRenderer*>(renderer)) {
        const engine::SpritePtr& s = sprite->sprite();
        const engine::Vector2 size = sprite->size();
        // The pivot is a fraction of the size, with the centre used when no sprite is set. Size 2
        // x 4 with pivot (0.5, 0) spans -1..1 in x and 0..4 in y.
        const engine::Vector2 pivot = s ? s->pivot() : engine::Vector2{0.5f, 0.5f};
        lo = {-size.x * pivot.x, -size.y * pivot.y, 0};
        hi = {size.x * (1 - pivot.x), size.y * (1 - pivot.y), 0};
    } else if (dynamic_cast<const engine::MeshRenderer*>(renderer)) {
        const auto* filter = renderer->GetComponent<engine::MeshFilter>();
        // Without a mesh there is no extent, and the caller leaves this renderer out.
        if (!filter || !filter->sharedMesh()) return false;
        const engine::Bounds b = filter->sharedMesh()->bounds();
        lo = b.min();
        hi = b.max();
    } else {
        return false;
    }
    // Bits 0, 1 and 2 of i choose the high or low x, y and z: i = 5 is (hi.x, lo.y, hi.z). All
    // eight are needed because a rotated child can put any corner at an extreme. The corners are
    // appended, so the caller clears the list first.
    for (int i = 0; i < 8; ++i)
        out.push_back(t->TransformPoint({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}));
    return true;
}

std::string Vector3Text(engine::Vector3 v) {
    char text[96];
    // Very long numbers are cut to fit the buffer.
    std::snprintf(text, sizeof(text), "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return text;
}

}  // namespace

engine::Bounds BoundingBoxRenderer::CalculateLocalBounds() {
    engine::Transform* t = transform();
    const engine::Quaternion rotation = t->rotation();
    const engine::Vector3 scale = t->localScale();
    // Rotation and scale are neutral while measuring, so the box follows the model's own axes and
    // unscaled size. Both are put back before returning; a new early return in between would leave
    // the object changed.
    t->SetRotation(engine::Quaternion::identity());
    t->SetLocalScale({1, 1, 1});

    const engine::Vector3 origin = t->position();
    // Starting at the object's own position means the bounds always include it, and a model with
    // nothing to measure gives zero extents.
    Box box{origin, origin};
    std::vector<engine::Vector3> corners;
    for (engine::Renderer* renderer : gameObject()->GetComponentsInChildren<engine::Renderer>()) {
        corners.clear();
        if (WorldCorners(renderer, corners))
            for (const auto& c : corners) box.Grow(c);
    }
    engine::Bounds bounds;
    // Made relative to the object: with origin x = 1 and a box from 1 to 5, the centre is 3 - 1 =
    // 2 and the extent 2.
    bounds.center = (box.min + box.max) * 0.5f - origin;
    bounds.extents = (box.max - box.min) * 0.5f;
    MyDebug::LogInfo("The local bounds of this model is Center: " + Vector3Text(bounds.center) +
                     ", Extents: " + Vector3Text(bounds.extents));

    t->SetRotation(rotation);
    t->SetLocalScale(scale);
    return bounds;
}

void BoundingBoxRenderer::Start() {
    const engine::Bounds bounds = CalculateLocalBounds();
    boxcoll = GetComponent<BoxCollider>();
    // The collider is optional; without one the bounds are still measured and logged.
    if (BoxCollider* box = boxcoll.get()) {
        box->center = bounds.center;
        box->size = bounds.size();
    }
}

std::set<const engine::Material*> DevGetAllMaterialsInScene::CollectMaterialsInScene() const {
    std::set<const engine::Material*> materials;
    for (engine::Renderer* renderer : engine::World::Get().FindObjectsOfType<engine::Renderer>(true))
        if (const engine::Material* m = renderer->sharedMaterial().get()) materials.insert(m);
    return materials;
}

void DebugKeyDown::ShowDialogResult() {
    // The opener may be unset; the key then leaves a log line instead of calling an empty
    // function.
    if (openSampleResult)
        openSampleResult();
    else
        MyDebug::LogInfo("DebugKeyDown: no sample result opener");
}

void DebugKeyDown::ShowDialogReconnecting() {
    UIManager::ShowDialog(UIDialogName::DialogReconnecting);
}

void DebugKeyDown::ShowMessageBox() {
    UIManager::ShowDialog(UIDialogName::DialogMessage,
                          DialogMessage::Data{"Developer sample message", [] {}, false, 1.0f});
}

void DebugKeyDown::ShowRatingDialog() {
    // Nothing opens while either the rating or the feedback dialog is up, so repeated calls do not
    // stack them.
    if (UIManager::IsDialogShowing(UIDialogName::DialogRating) ||
        UIManager::IsDialogShowing(UIDialogName::DialogFeedback))
        return;
    if (openSampleRating)
        openSampleRating();
    else
        MyDebug::LogInfo("DebugKeyDown: no sample rating opener");
}
