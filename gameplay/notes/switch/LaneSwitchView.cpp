/*
 * Gathers the lane-switch rules of a note and applies them while it is held. CustomInitialized
 * resets the rules to the swipe-end flag alone, GenerateMesh replaces them all from the path as
 * drawn, and WhileHeld checks the hold time against them.
 */
#include "gameplay/notes/switch/LaneSwitchView.h"

#include <memory>
#include <vector>

#include "gameplay/play/Referee.h"
#include "gameplay/play/TouchContact.h"

void LaneSwitchView::OnUnused() {
    SwipeEndView<NoteViewStandardHold>::OnUnused();
    _isAllowFastSwipe = false;
    SwitchSwipeAndLaneStartScreenPos = {};
}

void LaneSwitchView::CustomInitialized() {
    SwipeEndView<NoteViewStandardHold>::CustomInitialized();
    _rules = {};
    _rules.endsInSwipe = Referee::LaneSwitchEndsInSwipe(Type(), SwipeEndsDrawn());
}

void LaneSwitchView::GenerateMesh() {
    SwipeEndView<NoteViewStandardHold>::GenerateMesh();
    static const std::vector<float> noPath;
    const ConfigNote* drawn = NoteAsDrawn();
    // Asked after the base has laid out the shape. Without a drawn note the path is empty and the
    // time 0.
    _rules =
        Referee::LaneSwitchRules(Type(), SwipeEndsDrawn(), drawn ? drawn->Switch : noPath,
                                 drawn ? drawn->PerfectTime : 0.0f, Duration(), TravelTime(STANDARD_NOTE_SIZE_HALF));
}

void LaneSwitchView::BeforeShowFailEffect(bool playAni) {
    if (SwipeEndsDrawn() != Referee::SwipeEnds::None) SwipeEndView<NoteViewStandardHold>::BeforeShowFailEffect(playAni);
}

bool LaneSwitchView::AllowFastSwipe() {
    return Referee::FastSwipeAllowed(Held(), _rules.fastSwipeAfter);
}

void LaneSwitchView::WhileHeld() {
    if (_isAllowFastSwipe || !AllowFastSwipe()) return;
    // Latched, so the finger's position is taken on one frame only; with no finger attached then,
    // it stays zero.
    _isAllowFastSwipe = true;
    if (std::shared_ptr<TouchContact> finger = AttachedFinger())
        SwitchSwipeAndLaneStartScreenPos = finger->ScreenPosition;
}
