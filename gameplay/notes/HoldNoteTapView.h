#pragma once
// The holding view of a plain hold note: one sprite from the hold point on, as long as the
// time still to be held at the note's speed plus a head, never shorter than one head.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "gameplay/notes/IHoldNoteTapView.h"

namespace engine {
class SpriteRenderer;
}

class HoldNoteTapView : public IHoldNoteTapView {
public:
    static constexpr float STANDARD_NOTE_SIZE = 1.41339f;

    // Scene values.
    engine::WeakRef<engine::SpriteRenderer> _spriteHolding;
    engine::MaterialPtr _alternativeSpriteMaterial;

    void Initialize() override;
    void SetUp(float speed, float duration) override;
    void UpdateViewLength(float remainTime) override;
    float CalculateYSize(float speed, float remainTime) override;
    void UseAlternativeMaterial(bool useAlternative);

    float Distance() const { return _distance; }
    float YSize() const { return _ySize; }

protected:
    // Works out _distance and _ySize; the drawn height, in the sprite's local units.
    float ComputeDrawnHeight(float speed, float remainTime);

    float _speed = 0.0f;
    float _duration = 0.0f;
    float _distance = 0.0f;
    float _ySize = 0.0f;
    engine::Vector2 _originalScaleOfHoldingSprites{};
    engine::MaterialPtr _originalSpriteMaterial;
    bool _initialized = false;
};
