/*
 * Handles a note that needs a tap and then a swipe in its own direction. A tap moves the state to
 * MovingAndWaitingForSwipe and swaps the normal parts for the touched ones; only in that state
 * does a swipe count. The right direction reports the swipe, shows the effect and recycles the
 * view, while a wrong one goes straight to OnMissing.
 */
#include "gameplay/notes/NoteViewSwipe.h"

#include "common/InGameMessageType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messenger.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/effects/INoteTapEffectManager.h"
#include "gameplay/play/AP_SwipeTutorialMsgData.h"
#include "gameplay/play/PlaySession.h"
#include "gameplay/play/Referee.h"

namespace {

void SetHolderActive(const engine::WeakRef<engine::Transform>& holder, bool active) {
    if (engine::Transform* t = holder.get()) t->gameObject()->SetActive(active);
}

}  // namespace

void NoteViewSwipe::GenerateMesh() {
    ApplyThemeColor();
    SetTouched(false);
}

void NoteViewSwipe::SetTouched(bool yes) {
    _isTouched = yes;
    // Exactly one of the two looks is switched on at a time.
    SetHolderActive(_normalHolder, !yes);
    SetHolderActive(_touchedHolder, yes);
}

bool NoteViewSwipe::OnInputTap(engine::Vector3 worldPosition) {
    _touchPosition = worldPosition;
    // Still moving: a tapped swipe note that is never swiped is missed at the missing point.
    _state = NoteState::MovingAndWaitingForSwipe;
    SetTouched(true);
    if (_onTap) _onTap(this);
    // The state is read again here because the tap callback has just run and may have changed it.
    // Auto play then swipes in the note's own direction, so the direction check passes.
    if (Referee::AutoSwipesOnTap(IsAuto, _state == NoteState::MovingAndWaitingForSwipe))
        OnInputSwipe(GetSwipeDirection());
    return true;
}

bool NoteViewSwipe::OnInputSwipe(NoteSwipeDirection direction) {
    // Only a tapped note waits for its swipe.
    if (_state != NoteState::MovingAndWaitingForSwipe) return false;
    // Leaving the waiting state first means a second swipe arriving during the steps below is
    // refused.
    _state = NoteState::Calculating;
    DetachFromFinger();
    const Referee::Swipe swipe = Referee::JudgeTappedSwipe(CheckSwipeDirection(direction));
    if (swipe != Referee::Swipe::Hit) {
        OnMissing(Referee::MissOf(swipe), false);
        return false;
    }
    if (_onSwipe) _onSwipe(this, direction);
    if (INoteTapEffectManager* effects = Effects())
        effects->Show(Type(), transform()->position(), 0.0f, Speed(), _data);
    // Recycling follows the callback and the effect, which both use this note's data and position.
    OnUnused();
    if (Session && Session->IsRunning_SwipeTutorial())
        engine::Messenger::Send(InGameMessageType::AP_SWIPE_TUTORIAL_ACTION,
                                AP_SwipeTutorialMsgData(this, SwipeTutorialAction::GotRightSwipe, "Got right swipe"));
    return true;
}

void NoteViewSwipe::BeforeShowFailEffect(bool /*playAni*/) {
    if (_isTouched) SetHolderActive(_touchedHolder, false);
}

void NoteViewSwipe::ActiveMesh() {
    NoteViewBase::ActiveMesh();
    // The arrows are kept in their own list, apart from the base's mesh renderers, so they are
    // switched here.
    for (const auto& weak : _spriteRenderers)
        if (engine::SpriteRenderer* r = weak.get()) r->SetEnabled(true);
}

void NoteViewSwipe::InActiveMesh() {
    NoteViewBase::InActiveMesh();
    for (const auto& weak : _spriteRenderers)
        if (engine::SpriteRenderer* r = weak.get()) r->SetEnabled(false);
}

void NoteViewSwipe::OnUnused() {
    NoteViewBase::OnUnused();
    _isTouched = false;
}
