/*
 * Passes each call to the overlay of the lane it names. DelayRun queues a request and Update runs
 * the queue, handing due requests to Run; the fade-out and finger calls skip the queue and act at
 * once. A lane without an overlay is ignored.
 */
#include "gameplay/effects/LaneColorEffects.h"

#include "gameplay/effects/EffectRequestQueue.h"
#include "gameplay/effects/LaneColorEffect.h"

LaneColorEffects::LaneColorEffects() {
    _createEffectRequests.reserve(EFFECT_QUEUE_RESERVE);
}

// Null for a number outside the list and for an overlay that no longer exists, so callers test the
// result.
LaneColorEffect* LaneColorEffects::Lane(int lane) const {
    if (lane < 0 || static_cast<size_t>(lane) >= _laneColorEffects.size()) return nullptr;
    return _laneColorEffects[static_cast<size_t>(lane)].get();
}

// Sets no delay count, so the request keeps the default of CreateRequest; it fires in an Update
// pass, not within this call.
void LaneColorEffects::DelayRun(int lane, TapResult tapResult, int noteId, float noteDuration,
                                engine::Vector3 fingerTapWorldPosition, bool isFollowToFinger,
                                engine::Vector2 maxDeltaX) {
    CreateRequest request;
    request.lane = lane;
    request.tapResult = tapResult;
    request.noteId = noteId;
    request.noteDuration = noteDuration;
    request.fingerTapWorldPosition = fingerTapWorldPosition;
    request.isFollowToFinger = isFollowToFinger;
    request.maxDeltaX = maxDeltaX;
    _createEffectRequests.push_back(request);
    // Needed because Update puts itself to sleep once the queue is empty.
    WakeUpdate();
}

void LaneColorEffects::Update() {
    // Nothing queued: the next request wakes it.
    if (_createEffectRequests.empty()) return SleepUpdate();
    RunEffectRequestPass(_createEffectRequests, [this](const CreateRequest& r) {
        Run(r.lane, r.tapResult, r.noteId, r.noteDuration, r.fingerTapWorldPosition, r.isFollowToFinger, r.maxDeltaX);
    });
}

void LaneColorEffects::Run(int lane, TapResult tapResult, int noteId, float noteDuration,
                           engine::Vector3 fingerTapWorldPosition, bool isFollowToFinger, engine::Vector2 maxDeltaX) {
    if (LaneColorEffect* overlay = Lane(lane))
        overlay->Run(tapResult, noteId, noteDuration, fingerTapWorldPosition, isFollowToFinger, maxDeltaX);
}

void LaneColorEffects::FadeOutLaneOverlayImmediately(int lane, int noteId) {
    if (LaneColorEffect* overlay = Lane(lane)) overlay->FadeOutLaneOverlayImmediately(noteId);
}

void LaneColorEffects::MoveLaneOverlayToFinger(int lane, int noteId, engine::Vector3 fingerWorldPosition) {
    if (LaneColorEffect* overlay = Lane(lane)) overlay->FingerMove(noteId, fingerWorldPosition);
}
