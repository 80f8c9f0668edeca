/*
 * Picks a fixed scene effect for a game event and queues it to play some frames later. The stage,
 * swipe, hold and double-tap methods first test the shared cooldown stamps, then choose an id and
 * hand it to QueueById, which finds the effect and passes it to Show_Delay. CreateEffect takes an
 * id directly and neither tests nor sets a stamp. Update plays the requests that are due and
 * sleeps when none are left. IsConfigVFX is not consulted here, so choosing between the two ways
 * is up to the caller.
 */
#include "gameplay/effects/StaticEffectManager.h"

#include "base/core/MyDebug.h"
#include "base/core/RandomHelper.h"
#include "content/ConfigNote.h"
#include "engine/core/ResetRegistrar.h"
#include "engine/core/Time.h"
#include "gameplay/effects/EffectName.h"
#include "gameplay/effects/EffectRequestQueue.h"
#include "gameplay/effects/StaticEffect.h"
#include "gameplay/play/SongData.h"

namespace {
// A fresh game after Engine::Reset: no effect made yet.
const engine::ResetRegistrar kResetShared([] { StaticEffectManager::ResetSharedState(); });
}  // namespace

StaticEffectManager::StaticEffectManager() {
    _createEffectRequests.reserve(EFFECT_QUEUE_RESERVE);
}

float StaticEffectManager::Now() {
    return engine::Time::time();
}

int64_t StaticEffectManager::FrameNow() {
    return engine::Time::frameCount();
}

// A lane of -1 matches no pair, so the first tap cannot count as a double. The zero stamps act
// like an effect at time 0: the heuristics stay quiet until the clock reaches 1.1.
void StaticEffectManager::ResetSharedState() {
    _lastCreateEffectAt = 0.0f;
    _lastCreateLongEffectAt = 0.0f;
    _lastCreateSwipeEffectAt = 0.0f;
    _lastCreateHoldEffectAtFrame = 0;
    _lastCreateSwipeEffectAtFrame = 0;
    _appearTimeLast = -1.0f;
    _laneLast = -1;
}

void StaticEffectManager::CheckConfigVFX(const SongData* songData) {
    // Cleared first, so a null song or one without effect ids does not keep the answer of the
    // previous song.
    _isConfigVFX = false;
    if (!songData) return;
    for (const ConfigNote* note : songData->Notes) {
        if (note && note->VFX != 0) {
            _isConfigVFX = true;
            return;
        }
    }
}

StaticEffect* StaticEffectManager::GetStaticEffect(int effectName) const {
    switch (effectName) {
        case EffectName::SwipeUp_lightUp:
            return swipeUp_lightUp.get();
        case EffectName::SwipeDown_lightDown:
            return swipeDown_lightDown.get();
        case EffectName::SwipeRight_lightRight:
            return swipeRight_lightRight.get();
        case EffectName::SwipeLeft_lightRight:
            return swipeLeft_lightRight.get();
        case EffectName::Hold_manyRingsLeft:
            return hold_manyRingsLeft.get();
        case EffectName::Hold_manyRingsRight:
            return hold_manyRingsRight.get();
        case EffectName::Hold_3waves_center:
            return hold_3waves_center.get();
        case EffectName::Hold_manyRingsLight2_center:
            return hold_manyRingsLight2_center.get();
        case EffectName::Hold_manyRingsLight1_center:
            return hold_manyRingsLight1_center.get();
        case EffectName::Hold_fullRingsCenter:
            return hold_fullRingsCenter.get();
        case EffectName::Finish_aRing_center:
            return finish_aRing_center.get();
        case EffectName::Finish_manyRings_center:
            return finish_manyRings_center.get();
        case EffectName::Double_right:
            return double_right.get();
        case EffectName::Double_left:
            return double_left.get();
        case EffectName::Double_2Lights_2sides:
            return double_2Lights_2sides.get();
        default:
            return normal_center.get();  // Normal_center and every unknown id
    }
}

void StaticEffectManager::QueueById(int effectName, int delayFrames) {
    StaticEffect* effect = GetStaticEffect(effectName);
    // Reached when the scene reference is empty. An unknown id does not end here unless
    // normal_center is missing too.
    if (!effect) {
        MyDebug::LogWarning("Static effect " + std::to_string(effectName) + " is not in the scene");
        return;
    }
    Show_Delay(effect, delayFrames);
}

void StaticEffectManager::Show_Delay(StaticEffect* effect, int delayFrames) {
    StaticEffectCreateRequest request;
    request.numOfDelayFrames = delayFrames;
    request.effect = effect;
    _createEffectRequests.push_back(request);
    WakeUpdate();
}

void StaticEffectManager::Update() {
    // Nothing queued: the next request wakes it.
    if (_createEffectRequests.empty()) return SleepUpdate();
    RunEffectRequestPass(_createEffectRequests, [](const StaticEffectCreateRequest& r) {
        // The reference is weak, so an effect destroyed while its request waited is skipped. One
        // that is still active ignores the call.
        if (StaticEffect* effect = r.effect.get()) effect->Show();
    });
}

void StaticEffectManager::CreateEffect(int effectName, int delayFrames) {
    QueueById(effectName, delayFrames);
}

void StaticEffectManager::CreateEffect_Stage(int delayFrames) {
    const float now = Now();
    if (now < _lastCreateEffectAt + EFFECT_COOLDOWN) return;
    _lastCreateEffectAt = now;
    // Hold effects test this stamp as well as the general one, while the stage effect tests only
    // the general one.
    _lastCreateLongEffectAt = now;
    static constexpr int STAGE_EFFECTS[] = {EffectName::Normal_center, EffectName::Finish_aRing_center,
                                            EffectName::Finish_manyRings_center};
    // The draw must stay within 0 to 2, the indexes of the array.
    QueueById(STAGE_EFFECTS[RandomHelper::RandomRange(0, 3)], delayFrames);
}

void StaticEffectManager::CreateEffect_Swipe(NoteType noteType, int delayFrames) {
    const float now = Now();
    const int64_t frame = FrameNow();
    // All three conditions must have passed. After a swipe on frame 100 the frame test lets the
    // next through from frame 105, but the 1.1 s stamps must have run out too.
    if (now < _lastCreateEffectAt + EFFECT_COOLDOWN || now < _lastCreateSwipeEffectAt + EFFECT_COOLDOWN ||
        frame < _lastCreateSwipeEffectAtFrame + FRAME_COOLDOWN)
        return;
    _lastCreateSwipeEffectAt = now;
    _lastCreateEffectAt = now;
    _lastCreateSwipeEffectAtFrame = frame;
    int effect = 0;
    switch (noteType) {
        case NoteType::Top:
        case NoteType::TopHold:
            effect = EffectName::SwipeUp_lightUp;
            break;
        case NoteType::Bottom:
        case NoteType::BottomHold:
            effect = EffectName::SwipeDown_lightDown;
            break;
        case NoteType::Left:
        case NoteType::LeftHold:
            effect = EffectName::SwipeLeft_lightRight;
            break;
        case NoteType::Right:
        case NoteType::RightHold:
            effect = EffectName::SwipeRight_lightRight;
            break;
        default:
            return;  // no effect, the stamps stay taken
    }
    // Swipes start two frames later than asked: a delay of 3 is queued as 5.
    QueueById(effect, delayFrames + 2);
}

void StaticEffectManager::CreateEffect_Hold(int laneIndex, int delayFrames) {
    const float now = Now();
    const int64_t frame = FrameNow();
    if (now < _lastCreateEffectAt + EFFECT_COOLDOWN || now < _lastCreateLongEffectAt + EFFECT_COOLDOWN ||
        frame < _lastCreateHoldEffectAtFrame + FRAME_COOLDOWN)
        return;
    // The stamps are taken before the choice, so a hold that ends up drawing no effect still
    // starts the cooldown.
    _lastCreateEffectAt = now;
    _lastCreateLongEffectAt = now;
    _lastCreateHoldEffectAtFrame = frame;
    int effect = 0;
    // The outer lanes draw evenly placed choices from three, one of them on their own side. Any
    // other lane gets the center light when the draw is 1, and nothing otherwise.
    if (laneIndex == 0 || laneIndex == 2) {
        const int side = laneIndex == 0 ? EffectName::Hold_manyRingsLeft : EffectName::Hold_manyRingsRight;
        const int choices[] = {side, EffectName::Hold_manyRingsLight2_center, EffectName::Hold_manyRingsLight1_center};
        effect = choices[RandomHelper::RandomRange(0, 3)];
    } else if (RandomHelper::RandomRange(0, 2) == 1) {
        effect = EffectName::Hold_manyRingsLight2_center;
    }
    // Zero means no effect and must be stopped here, because GetStaticEffect would turn it into
    // normal_center.
    if (effect != 0) QueueById(effect, delayFrames);
}

// Compares each tap with the one remembered before it, so the two notes of a pair must arrive in
// consecutive calls. Either order works: lane 0 and then lane 2, both at 12.5, gives the same
// effect as lane 2 first.
void StaticEffectManager::CreateEffect_DoubleTap(float curAppearTime, int curLane) {
    // Two taps due together; the exact match is intended: twins carry the same chart time.
    static constexpr int DOUBLE_TAP_DELAY = 3;
    const float now = Now();
    // Leaving here also skips the update of the remembered tap, so a note arriving during the
    // cooldown is not kept as the first of a pair.
    if (now < _lastCreateEffectAt + EFFECT_COOLDOWN) return;
    if (curAppearTime == _appearTimeLast) {
        int effect = 0;
        if ((_laneLast == 0 && curLane == 2) || (_laneLast == 2 && curLane == 0))
            effect = EffectName::Double_2Lights_2sides;
        else if ((_laneLast == 1 && curLane == 2) || (_laneLast == 2 && curLane == 1))
            effect = EffectName::Double_right;
        else if ((_laneLast == 0 && curLane == 1) || (_laneLast == 1 && curLane == 0))
            effect = EffectName::Double_left;
        if (effect != 0) {
            QueueById(effect, DOUBLE_TAP_DELAY);
            // Stamped only when a pair was found; stamping on the first tap would make the
            // cooldown block its twin.
            _lastCreateEffectAt = now;
        }
    }
    _appearTimeLast = curAppearTime;
    _laneLast = curLane;
}
