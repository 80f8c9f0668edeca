#pragma once
// The holding view of a single-change switch note: the bent body drawn flat from the hold
// point on, built once per note. A long rest on the end lane is drawn as a stretched sprite
// (the 2D tail) that shortens as the hold goes on, the bent mesh going once the bend has
// passed the hold point. The switch-swipe form adds its arrow at the far end.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "gameplay/notes/IHoldNoteTapView.h"
#include "gameplay/notes/switch/SwitchClip.h"
#include "gameplay/notes/switch/SwitchShaderData.h"

class ConfigNote;
namespace engine {
class Renderer;
class SpriteRenderer;
class Transform;
}  // namespace engine

class SwitchNoteTapViewV2_RoundJoin : public IHoldNoteTapView {
public:
    // Past the bend, a tail longer than this (and a note longer than LONG_NOTE) is a sprite.
    static constexpr float LONG_TAIL = 3.0f;
    static constexpr float LONG_NOTE = 5.0f;

    // Scene values.
    engine::WeakRef<engine::Renderer> _renderer;
    engine::WeakRef<engine::SpriteRenderer> _tailSpriteRenderer;
    bool _runShaderHideLogic = true;
    float _notePivotToUpSize = 0.706695f;

    // The note drawn; set by the note view (or the fail effect) before SetUp.
    const ConfigNote* Data = nullptr;

    void Initialize() override;
    void SetUp(float speed, float duration) override;
    void UpdateViewLength(float remainTime) override;
    // Clips the body below the screen fraction `rate` (the hold point).
    void SetHidePoint(float rate);
    void SetColor(engine::Color color);
    void MakeLongTailSprite(const SwitchNoteV2RoundJoinShaderData& data, float remainTime, bool isFirstCall);
    void UpdateViewLength_2DTail(float remainTime);

    const SwitchNoteV2RoundJoinShaderData& ShaderData() const { return _shaderData; }
    float Distance() const { return _distance; }
    float LengthExtendValue() const { return _lengthExtend; }
    bool IsShow2DTail() const { return _isShow2DTail; }
    bool IsMade3dModel() const { return _isMade3dModel; }

protected:
    void LateUpdate() override;
    // The sideways pitch of the wider of the two lanes.
    float TailLaneWidth() const;

    float _speed = 0.0f;
    float _duration = 0.0f;
    float _distance = 0.0f;
    float _lengthExtend = 0.0f;
    int _startLane = 0;
    int _endLane = 0;
    float _startLaneDuration = 0.0f;
    float _endLaneDuration = 0.0f;
    SwitchNoteV2RoundJoinShaderData _shaderData;
    engine::Vector2 _originalScaleOfTailSprite{};
    engine::Vector3 _originalLocalPositionOfTailSprite{};
    bool _isMade3dModel = false;
    bool _isShow2DTail = false;
    engine::MaterialPropertyBlock _materialBlock;
    bool _initialized = false;
    SwitchHoldCut _holdCut;
};

class SwitchSwipeNoteTapViewV2_RoundJoin : public SwitchNoteTapViewV2_RoundJoin {
public:
    // Scene values.
    engine::WeakRef<engine::Transform> _spriteArrow;
    float _arrowPaddingZ = 0.5f;
    float _arrowMinZ = 0.6f;
    float _arrowDirection = -1.0f;
    engine::Vector3 _arrowPosition{};

    void UpdateViewLength(float remainTime) override;
};
