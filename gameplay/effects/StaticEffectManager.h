#pragma once
// The sixteen fixed particle effects of the play scene and the rules that fire them: by the
// chart's effect id when the chart names effects, else by heuristics for stage, swipe, hold
// and double-tap notes that share cooldowns. Effects go through a frame-delayed queue.
//
// The cooldown stamps are process-wide: every instance shares them and they carry over from
// one play to the next, so a new play cannot burst effects right after the last one.
#include <cstdint>
#include <vector>

#include "common/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "gameplay/effects/StaticEffectCreateRequest.h"

class SongData;
class StaticEffect;

class StaticEffectManager : public engine::Component {
public:
    // Any heuristic effect holds the others off this long.
    static constexpr float EFFECT_COOLDOWN = 1.1f;
    // Frames between two swipe effects, and between two hold effects.
    static constexpr int FRAME_COOLDOWN = 5;

    // Scene values: one effect per static effect id, in id order.
    engine::WeakRef<StaticEffect> swipeUp_lightUp;
    engine::WeakRef<StaticEffect> swipeDown_lightDown;
    engine::WeakRef<StaticEffect> swipeRight_lightRight;
    engine::WeakRef<StaticEffect> swipeLeft_lightRight;
    engine::WeakRef<StaticEffect> hold_manyRingsLeft;
    engine::WeakRef<StaticEffect> hold_manyRingsRight;
    engine::WeakRef<StaticEffect> hold_3waves_center;
    engine::WeakRef<StaticEffect> hold_manyRingsLight2_center;
    engine::WeakRef<StaticEffect> hold_manyRingsLight1_center;
    engine::WeakRef<StaticEffect> hold_fullRingsCenter;
    engine::WeakRef<StaticEffect> normal_center;
    engine::WeakRef<StaticEffect> finish_aRing_center;
    engine::WeakRef<StaticEffect> finish_manyRings_center;
    engine::WeakRef<StaticEffect> double_right;
    engine::WeakRef<StaticEffect> double_left;
    engine::WeakRef<StaticEffect> double_2Lights_2sides;

    StaticEffectManager();

    // The chart names its own effects (some note has a VFX id).
    bool IsConfigVFX() const { return _isConfigVFX; }
    void CheckConfigVFX(const SongData* songData);

    void CreateEffect(int effectName, int delayFrames);
    void CreateEffect_Stage(int delayFrames);
    void CreateEffect_Swipe(NoteType noteType, int delayFrames);
    void CreateEffect_Hold(int laneIndex, int delayFrames);
    void CreateEffect_DoubleTap(float curAppearTime, int curLane);
    void Show_Delay(StaticEffect* effect, int delayFrames);
    // The effect of an id; every id outside 1..16 gives normal_center.
    StaticEffect* GetStaticEffect(int effectName) const;

    const std::vector<StaticEffectCreateRequest>& PendingRequests() const { return _createEffectRequests; }

    // The shared cooldown state, as it starts when the app starts. The game never calls this
    // (the state is meant to carry over between plays); tests start each case from it.
    static void ResetSharedState();
    static float LastCreateEffectAt() { return _lastCreateEffectAt; }
    static int LastLane() { return _laneLast; }
    static float LastAppearTime() { return _appearTimeLast; }

protected:
    void Update() override;

private:
    static float Now();
    static int64_t FrameNow();
    // Queues the effect of an id.
    void QueueById(int effectName, int delayFrames);

    bool _isConfigVFX = false;
    std::vector<StaticEffectCreateRequest> _createEffectRequests;

    static inline float _lastCreateEffectAt = 0.0f;
    static inline float _lastCreateLongEffectAt = 0.0f;
    static inline float _lastCreateSwipeEffectAt = 0.0f;
    static inline int64_t _lastCreateHoldEffectAtFrame = 0;
    static inline int64_t _lastCreateSwipeEffectAtFrame = 0;
    static inline float _appearTimeLast = -1.0f;
    static inline int _laneLast = -1;
};
