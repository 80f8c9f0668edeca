/*
 * Converts between world points, screen fractions and depths along the track, and keeps a held
 * body cut at a fixed world depth. SwitchHoldCut::Set turns a fraction into that depth once, and
 * Follow then rewrites it in the moving body's local space. Follow has an effect only after a
 * successful Set.
 */
#include "gameplay/notes/switch/SwitchClip.h"

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "gameplay/notes/NoteLanes.h"
#include "gameplay/notes/switch/SwitchNoteArt.h"

bool SwitchClip::ScreenFraction(engine::Vector3 world, float screenHeight, float& out) {
    engine::Camera* camera = NoteLanes::RenderCamera.get();
    // Written as a negated comparison so that a NaN height is refused too; the output is then left
    // untouched.
    if (!camera || !(screenHeight > 0.0f)) return false;
    out = camera->WorldToScreenPoint(world).y / screenHeight;
    return true;
}

bool SwitchClip::WorldZOfScreenFraction(float rate, float planeY, float& outZ) {
    engine::Camera* camera = NoteLanes::RenderCamera.get();
    if (!camera) return false;
    const float x = static_cast<float>(engine::Screen::width()) * 0.5f;
    const float y = rate * static_cast<float>(engine::Screen::height());
    const engine::Ray ray = camera->ScreenPointToRay({x, y, 0.0f});
    const engine::Plane plane({0.0f, 1.0f, 0.0f}, engine::Vector3{0.0f, planeY, 0.0f});
    float enter = 0.0f;
    if (!plane.Raycast(ray, enter)) return false;
    outZ = ray.GetPoint(enter).z;
    return true;
}

float SwitchClip::LocalZ(const engine::Transform* t, float worldZ) {
    if (!t) return worldZ;
    const engine::Vector3 p = t->position();
    // Borrowing the transform's own x and y leaves an offset along z alone.
    return t->InverseTransformPoint({p.x, p.y, worldZ}).z;
}

void SwitchHoldCut::Set(engine::Renderer* renderer, engine::MaterialPropertyBlock& block, float rate) {
    if (!renderer) return;
    // Reads the current block first so that its other properties survive the write.
    renderer->GetPropertyBlock(block);
    block.SetFloat(SwitchNoteArt::Ids().hide, rate);
    _active = SwitchClip::WorldZOfScreenFraction(rate, renderer->transform()->position().y, _worldZ);
    if (_active) block.SetFloat(SwitchNoteArt::HideBottomZ(), SwitchClip::LocalZ(renderer->transform(), _worldZ));
    renderer->SetPropertyBlock(block);
}

void SwitchHoldCut::Follow(engine::Renderer* renderer, engine::MaterialPropertyBlock& block) const {
    if (!_active || !renderer) return;
    renderer->GetPropertyBlock(block);
    // With the cut at 9, an unrotated, unscaled body moving from 10 to 8 takes its local cut from
    // -1 to 1.
    block.SetFloat(SwitchNoteArt::HideBottomZ(), SwitchClip::LocalZ(renderer->transform(), _worldZ));
    renderer->SetPropertyBlock(block);
}
