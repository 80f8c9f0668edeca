/*
 * Turns a note kind into a pool tag, takes an effect object for that tag from the pooler and
 * starts it at the note's position. Immediate calls go straight through the tables to the Show
 * that takes a tag. Delayed calls are stored as requests, and Update later sends them down the
 * same path, choosing the success or fail table by isFail. Update sleeps while the queue is empty,
 * so whatever adds a request must also wake it.
 */
#include "gameplay/effects/NoteTapEffectManager.h"

#include "common/PoolName.h"
#include "content/ConfigNote.h"
#include "engine/core/GameObject.h"
#include "gameplay/effects/EffectRequestQueue.h"
#include "gameplay/effects/NoteTapEffect.h"

NoteTapEffectManager::NoteTapEffectManager() {
    _createEffectRequests.reserve(EFFECT_QUEUE_RESERVE);
}

// Copies the arguments into a request whose elapsed count starts at 0 and whose executed flag
// starts false. Only the pointer to the note's data is kept, so a non-null `data` must stay valid
// until the request has fired.
void NoteTapEffectManager::Show_Delay(NoteType direction, engine::Vector3 position, int delayFrames, float speed,
                                      bool isFail, float size, bool playAnim, const ConfigNote* data) {
    NoteTapEffectCreateRequest request;
    request.numOfDelayFrames = delayFrames;
    request.direction = direction;
    request.isFail = isFail;
    request.playAnim = playAnim;
    request.position = position;
    request.size = size;
    request.speed = speed;
    request.data = data;
    _createEffectRequests.push_back(request);
    // Update puts itself to sleep on an empty queue; without this call the request could wait
    // there unplayed.
    WakeUpdate();
}

void NoteTapEffectManager::Update() {
    // Nothing queued: the next request wakes it.
    if (_createEffectRequests.empty()) return SleepUpdate();
    RunEffectRequestPass(_createEffectRequests, [this](const NoteTapEffectCreateRequest& r) {
        // The success branch passes no playAnim, so that flag of a request matters only for fails.
        if (r.isFail)
            ShowFail(r.direction, r.position, r.size, r.speed, r.playAnim, r.data);
        else
            ShowEffect(r.direction, r.position, r.size, r.speed, r.data);
    });
}

void NoteTapEffectManager::Show(NoteType direction, engine::Vector3 position, float size, float speed,
                                const ConfigNote* data) {
    ShowEffect(direction, position, size, speed, data);
}

NoteTapEffect* NoteTapEffectManager::ShowEffect(NoteType direction, engine::Vector3 position, float size, float speed,
                                                const ConfigNote* data) {
    const char* tag = SuccessPoolName(direction);
    // Kinds without a success effect stop here. The null must not reach Show, whose string_view
    // parameter cannot be built from a null pointer.
    if (!tag) return nullptr;
    return Show(tag, position, size, false, speed, data);
}

NoteTapEffect* NoteTapEffectManager::ShowFail(NoteType direction, engine::Vector3 position, float size, float speed,
                                              bool playAnim, const ConfigNote* data) {
    // No null check is needed, since FailPoolName falls back to the hold tag for kinds it does not
    // list.
    return Show(FailPoolName(direction, data), position, size, playAnim, speed, data);
}

// Both tables end here. A missing pooler, no object for the tag, or an object without a
// NoteTapEffect gives null, and the effect is simply not shown.
NoteTapEffect* NoteTapEffectManager::Show(std::string_view poolName, engine::Vector3 position, float size,
                                          bool playAnim, float speed, const ConfigNote* data) {
    SimpleObjectPooler* pooler = _pooler.get();
    if (!pooler) return nullptr;
    engine::GameObject* object = pooler->GetPooledObject(poolName);
    if (!object) return nullptr;
    auto* effect = object->GetComponent<NoteTapEffect>();
    if (!effect) return nullptr;
    // OnUse activates the object before Run sets its position and restarts its clock. Run is
    // virtual, so the object's own class decides how it looks.
    effect->OnUse();
    effect->Run(position, size, playAnim, speed, data);
    return effect;
}

// Directional holds and switch swipes share the tag of the plain swipe: Top, TopHold and
// SwitchSwipeTop all give SwipeTopNoteTouch.
const char* NoteTapEffectManager::SuccessPoolName(NoteType direction) {
    switch (direction) {
        case NoteType::Tap:
            return PoolName::StandardNoteTouch;
        case NoteType::Mini:
            return PoolName::MiniNoteTouch;
        case NoteType::Top:
        case NoteType::TopHold:
        case NoteType::SwitchSwipeTop:
            return PoolName::SwipeTopNoteTouch;
        case NoteType::Bottom:
        case NoteType::BottomHold:
        case NoteType::SwitchSwipeBottom:
            return PoolName::SwipeBottomNoteTouch;
        case NoteType::Left:
        case NoteType::LeftHold:
        case NoteType::SwitchSwipeLeft:
            return PoolName::SwipeLeftNoteTouch;
        case NoteType::Right:
        case NoteType::RightHold:
        case NoteType::SwitchSwipeRight:
            return PoolName::SwipeRightNoteTouch;
        case NoteType::Stage:
            return PoolName::StageNoteTouch;
        case NoteType::Hold:
            return PoolName::HoldNoteTouch;
        case NoteType::LeftTop:
            return PoolName::SwipeLeftTopNoteTouch;
        case NoteType::RightTop:
            return PoolName::SwipeRightTopNoteTouch;
        case NoteType::LeftBottom:
            return PoolName::SwipeLeftBottomNoteTouch;
        case NoteType::RightBottom:
            return PoolName::SwipeRightBottomNoteTouch;
        default:
            return nullptr;  // StageHold, Switch, None: no success effect
    }
}

// The grouping differs from the success table. Stage shares the fail effect of Tap, and
// directional holds such as TopHold drop to the hold tag instead of using their swipe's.
const char* NoteTapEffectManager::FailPoolName(NoteType direction, const ConfigNote* data) {
    switch (direction) {
        case NoteType::Tap:
        case NoteType::Stage:
            return PoolName::StandardNoteTouchFail;
        case NoteType::Mini:
            return PoolName::MiniNoteTouchFail;
        case NoteType::Top:
            return PoolName::SwipeTopFail;
        case NoteType::Bottom:
            return PoolName::SwipeBottomFail;
        case NoteType::Left:
            return PoolName::SwipeLeftFail;
        case NoteType::Right:
            return PoolName::SwipeRightFail;
        case NoteType::Switch:
            // Null data counts as a switch without a sub path and gives the single-switch tag.
            return data && data->HasSub() ? PoolName::SwitchMultipleNoteTouchFail : PoolName::SwitchNoteTouchFail;
        case NoteType::SwitchSwipeTop:
        case NoteType::SwitchSwipeBottom:
        case NoteType::SwitchSwipeLeft:
        case NoteType::SwitchSwipeRight:
            return PoolName::SwitchMultipleNoteTouchFail;
        case NoteType::LeftTop:
            return PoolName::SwipeLeftTopNoteTouchFail;
        case NoteType::RightTop:
            return PoolName::SwipeRightTopNoteTouchFail;
        case NoteType::LeftBottom:
            return PoolName::SwipeLeftBottomNoteTouchFail;
        case NoteType::RightBottom:
            return PoolName::SwipeRightBottomNoteTouchFail;
        default:
            return PoolName::HoldNoteTouchFail;  // Hold to RightHold, None and anything else
    }
}
