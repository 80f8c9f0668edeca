#pragma once
// A note held for its duration (hold and stage-hold notes). While held it scores a tick at
// every beat, ends when its duration has been held or the finger lifts (lifting early is not
// a miss), and draws the part still to be held through its holding view.
#include "engine/core/Object.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "gameplay/notes/NoteViewBase.h"

class IHoldNoteTapView;
namespace engine {
class Renderer;
class Transform;
}  // namespace engine

class NoteViewStandardHold : public NoteViewBase {
public:
    // Length of a note's head in world units.
    static constexpr float STANDARD_NOTE_SIZE = 1.41339f;
    static constexpr float STANDARD_NOTE_SIZE_HALF = 0.706695f;
    // The hold point sits this far (world units) into the head, so the first tick comes a
    // little before a full beat.
    static constexpr float TICK_HEAD_START = 0.35f;
    // Shader property id of "_LengthExtend", taken on first use.
    static int LengthExtend();

    // Scene values.
    engine::WeakRef<engine::Renderer> _renderer;
    float _notePivotToUpSize = STANDARD_NOTE_SIZE_HALF;
    engine::WeakRef<engine::Transform> _normalHolder;
    engine::WeakRef<engine::Transform> _holdingHolder;
    engine::WeakRef<IHoldNoteTapView> _holdingView;
    float _reduceAssetHeight = 0.0f;

    void OnUnused() override;
    void GenerateMesh() override;
    void CustomInitialized() override;
    bool CheckHoldingJourney() override;
    bool OnInputTap(engine::Vector3 worldPosition) override;
    void OnInputEndHold() override;
    void ShowFailEffect(MissingReason reason, bool playAni) override;

    // Body length from the speed and duration, written into the body's property block.
    virtual void UpdateViewLength();
    // Of two simultaneous holds of the same kind and different lengths, the one in the lower
    // lane uses the alternative holding material.
    virtual void CheckAndChangeMaterialOfHoldingSprite();

    bool IsHolding() const { return _isHolding; }
    int HoldTickCount() const { return _holdTickCount; }
    int MaxHoldTickCount() const { return _maxHoldTickCount; }
    float TickDuration() const { return _tickDuration; }
    float CachedRemainTime() const { return _cachedRemainTime; }
    float CachedDistance() const { return _cachedDistance; }
    float CachedLengthExtend() const { return _cachedLengthExtend; }
    float CachedLengthExtendWithoutReduceAssetHeight() const { return _cachedLengthExtendWithoutReduceAssetHeight; }

protected:
    void Start() override;
    void LateUpdate() override;

    void SetHolding(bool yes);
    void UpdateHoldingSprite();
    // One tick when a beat has been held; at most one per frame.
    void TickWhileHolding();
    bool HasEndedHold() const { return _endHoldAt > 0.0f; }

    float _cachedDistance = 0.0f;
    float _cachedLengthExtend = 0.0f;
    float _cachedLengthExtendWithoutReduceAssetHeight = 0.0f;
    float _cachedRemainTime = 0.0f;
    float _endHoldAt = 0.0f;
    bool _isHolding = false;
    bool _isStartHoldingFrame = false;
    int _maxHoldTickCount = 0;
    float _tickDuration = 0.0f;
    int _holdTickCount = 0;
    engine::MaterialPropertyBlock _materialBlock;
    bool _hasMaterialBlock = false;
};
