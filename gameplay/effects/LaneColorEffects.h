#pragma once
// The three lane overlays and their frame-delayed request queue.
#include <vector>

#include "common/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class LaneColorEffect;

class LaneColorEffects : public engine::Component {
public:
    struct CreateRequest {
        int lane = 0;
        TapResult tapResult = TapResult::None;
        int numOfDelayFrames = 0;
        int numOfElapsedFrames = 0;
        int noteId = 0;
        float noteDuration = 0.0f;
        engine::Vector3 fingerTapWorldPosition{};
        bool isFollowToFinger = false;
        engine::Vector2 maxDeltaX{};
        bool executed = false;
    };

    // Scene value: one overlay per lane, by lane index.
    std::vector<engine::WeakRef<LaneColorEffect>> _laneColorEffects;

    LaneColorEffects();

    // Lights a lane on the next pass.
    void DelayRun(int lane, TapResult tapResult, int noteId, float noteDuration, engine::Vector3 fingerTapWorldPosition,
                  bool isFollowToFinger, engine::Vector2 maxDeltaX);
    // Lights a lane now.
    void Run(int lane, TapResult tapResult, int noteId, float noteDuration, engine::Vector3 fingerTapWorldPosition,
             bool isFollowToFinger, engine::Vector2 maxDeltaX);
    void FadeOutLaneOverlayImmediately(int lane, int noteId);
    void MoveLaneOverlayToFinger(int lane, int noteId, engine::Vector3 fingerWorldPosition);

    // The overlay of a lane; null for a lane outside the table.
    LaneColorEffect* Lane(int lane) const;
    const std::vector<CreateRequest>& PendingRequests() const { return _createEffectRequests; }

protected:
    void Update() override;

private:
    std::vector<CreateRequest> _createEffectRequests;
};
