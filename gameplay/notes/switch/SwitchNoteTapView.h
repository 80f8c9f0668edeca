#pragma once
// The first generation's holding view of a switch note: one body bent by a fixed 0.9 first
// straight and 1.11 per lane sideways, rewritten with the same values on every call. The
// switch-swipe form adds its arrow at the far end.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "gameplay/notes/IHoldNoteTapView.h"
#include "gameplay/notes/switch/SwitchClip.h"

class ConfigNote;
namespace engine {
class Renderer;
class Transform;
}  // namespace engine

class SwitchNoteTapView : public IHoldNoteTapView {
public:
    static constexpr float STANDARD_NOTE_SIZE = 1.41339f;
    // Sideways pitch per lane and first straight of the first generation's bend.
    static constexpr float SWITCH_LANE_PITCH = 1.11f;
    static constexpr float FIRST_STRAIGHT = 0.9f;

    // Scene values.
    engine::WeakRef<engine::Renderer> _renderer;
    float _notePivotToUpSize = 0.706695f;

    const ConfigNote* Data = nullptr;

    void Initialize() override;
    void SetUp(float speed, float duration) override;
    void UpdateViewLength(float remainTime) override;
    void SetHidePoint(float rate);
    void SetColor(engine::Color color);

    float Distance() const { return _distance; }
    float LengthExtendValue() const { return _lengthExtend; }
    float SwitchWidth() const { return _switchWidth; }

protected:
    void LateUpdate() override;

    float _speed = 0.0f;
    float _duration = 0.0f;
    float _distance = 0.0f;
    float _lengthExtend = 0.0f;
    float _switchWidth = 0.0f;
    engine::MaterialPropertyBlock _materialBlock;
    SwitchHoldCut _holdCut;
};

class SwitchSwipeNoteTapView : public SwitchNoteTapView {
public:
    // Scene values.
    engine::WeakRef<engine::Transform> _spriteArrow;
    float _arrowPaddingZ = 0.5f;
    float _arrowMinZ = 0.6f;
    float _arrowDirection = -1.0f;
    engine::Vector3 _arrowPosition{};

    void UpdateViewLength(float remainTime) override;
};
