/*
 * Stretches the sprite of a held note to the length still to be held. SetUp stores the speed and
 * draws the full duration, and UpdateViewLength redraws it for the time left at that speed. Both
 * rely on the sprite width and material that Initialize captured, so SetUp runs it if it has not
 * succeeded yet.
 */
#include "gameplay/notes/HoldNoteTapView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

void HoldNoteTapView::Initialize() {
    engine::SpriteRenderer* sprite = _spriteHolding.get();
    // _initialized stays false here, so a later SetUp tries again once the sprite is wired.
    if (!sprite) return;
    _originalScaleOfHoldingSprites = sprite->size();
    _originalSpriteMaterial = sprite->sharedMaterial();
    _initialized = true;
}

void HoldNoteTapView::SetUp(float speed, float duration) {
    // Templates wire the sprite after the component is made; take its size on first use then.
    if (!_initialized) Initialize();
    _speed = speed;
    _duration = duration;
    UpdateViewLength(duration);
}

float HoldNoteTapView::ComputeDrawnHeight(float speed, float remainTime) {
    _distance = speed * remainTime + STANDARD_NOTE_SIZE;
    _ySize = std::max(_distance, STANDARD_NOTE_SIZE);
    engine::SpriteRenderer* sprite = _spriteHolding.get();
    const float scaleY = sprite ? sprite->transform()->localScale().y : 1.0f;
    // The size is in local units, so the scale is divided out: speed 10 with 0.5 s left gives
    // 6.41339, drawn as about 3.2067 at scale 2. A scale near zero skips the division.
    return std::fabs(scaleY) > 1e-6f ? _ySize / scaleY : _ySize;
}

void HoldNoteTapView::UpdateViewLength(float remainTime) {
    const float height = ComputeDrawnHeight(_speed, remainTime);
    if (engine::SpriteRenderer* sprite = _spriteHolding.get())
        sprite->SetSize({_originalScaleOfHoldingSprites.x, height});
}

// Leaves the sprite alone but still overwrites _distance and _ySize.
float HoldNoteTapView::CalculateYSize(float speed, float remainTime) {
    return ComputeDrawnHeight(speed, remainTime);
}

void HoldNoteTapView::UseAlternativeMaterial(bool useAlternative) {
    engine::SpriteRenderer* sprite = _spriteHolding.get();
    if (!sprite) return;
    if (!_initialized) Initialize();
    const engine::MaterialPtr& wanted = useAlternative ? _alternativeSpriteMaterial : _originalSpriteMaterial;
    // Without an alternative material the sprite keeps the one it has.
    if (useAlternative && !wanted) return;
    if (sprite->sharedMaterial() != wanted) sprite->SetSharedMaterial(wanted);
}
