/*
 * Draws a held multi-lane switch note as a chain of segments taken from a pool, with optional
 * sprite segments at the ends. SetUp resets the state and either builds the chain at once or marks
 * it pending, in which case the first call to Subs, SetColor or LayOutPending builds it. The hold
 * point is stored as well as passed on, so a late build can still apply it. Release recycles the
 * segments and clears the state for the next note.
 */
#include "gameplay/notes/switch/SwitchNoteTapView_MultipleV2.h"

#include <cmath>

#include "common/GameStaticFlag.h"
#include "content/ConfigNote.h"
#include "engine/core/GameObject.h"
#include "gameplay/notes/switch/TrimSubSwitchNoteViewV2_Sprites.h"

void SwitchNoteTapView_MultipleV2::Start() {
    // A Start that comes after SetUp must not hide the segments SetUp has just laid out.
    if (!_isMade3DModel) HideAll();
}

void SwitchNoteTapView_MultipleV2::HideAll() {
    if (auto* head = _subSpriteHead.get()) head->gameObject()->SetActive(false);
    if (auto* tail = _subSpriteTail.get()) tail->gameObject()->SetActive(false);
    _templateOfSub.HideAll();
}

void SwitchNoteTapView_MultipleV2::SetUp(float speed, float duration) {
    HideAll();
    _isMade3DModel = false;
    _layoutPending = false;
    _hasHidePoint = false;
    _hideRate = 0.0f;
    _hidePoint = {};
    _speed = std::isfinite(speed) ? speed : 0.0f;
    _duration = duration;
    if (LayOutWhenDrawn && GameStaticFlag::DrawsNothing)
        _layoutPending = true;
    else
        UpdateViewLength(duration);
    // Raised even when the layout is pending, so UpdateViewLength does not build it early;
    // LayOutPending calls Build directly and is not stopped by this flag.
    _isMade3DModel = true;
}

void SwitchNoteTapView_MultipleV2::LayOutPending() {
    if (!_layoutPending) return;
    _layoutPending = false;
    Build();
}

void SwitchNoteTapView_MultipleV2::UpdateViewLength(float /*remainTime*/) {
    // Built once per note; from then on the segments keep themselves current.
    if (_isMade3DModel) return;
    Build();
}

void SwitchNoteTapView_MultipleV2::Build() {
    _subs.clear();
    if (!Data) return;
    const int triples = static_cast<int>(Data->Switch.size() / 3);
    if (triples < 1) return;
    // Three triples give last = 4, so five segments with indices 0 to 4; one triple gives a single
    // segment.
    const int last = 2 * triples - 2;
    TrimSubSwitchNoteViewV2* prev = nullptr;
    for (int i = 0; i <= last; ++i) {
        TrimSubSwitchNoteViewV2* sub = nullptr;
        // At speed 10 a first rest from 0 to 0.5 is 5 long, above 4.24017, so the sprite head
        // draws it. An unset sprite reference falls through to the pool.
        if (i == 0 && (Data->Switch[2] - Data->Switch[1]) * _speed > SPRITE_HEAD_MIN_LENGTH)
            sub = _subSpriteHead.get();
        else if (i == last && triples >= 2)
            sub = _subSpriteTail.get();
        if (!sub) sub = _templateOfSub.Take();
        if (!sub) continue;
        // Laid out before it is shown: a segment with nothing to show is never switched on
        // (and so never starts and stops in one frame).
        sub->SetUp(i, Data, _speed, prev, FLAT_SCALE_Y);
        if (_hasHidePoint) sub->SetHoldingHidePoint(_hideRate, _hidePoint);
        sub->gameObject()->SetActive(!sub->IgnoreMe());
        _subs.emplace_back(sub);
        prev = sub;
    }
}

void SwitchNoteTapView_MultipleV2::SetHidePoint(float rate, engine::Vector3 point) {
    _hasHidePoint = true;
    _hideRate = rate;
    _hidePoint = point;
    for (const auto& weak : _subs)
        if (TrimSubSwitchNoteViewV2* sub = weak.get()) sub->SetHoldingHidePoint(rate, point);
}

void SwitchNoteTapView_MultipleV2::SetColor(engine::Color color) {
    LayOutPending();
    for (const auto& weak : _subs)
        if (TrimSubSwitchNoteViewV2* sub = weak.get()) sub->SetColor(color);
}

void SwitchNoteTapView_MultipleV2::Release() {
    for (const auto& weak : _subs)
        if (TrimSubSwitchNoteViewV2* sub = weak.get()) {
            sub->Recycle();
            sub->gameObject()->SetActive(false);
        }
    _subs.clear();
    _isMade3DModel = false;
    _layoutPending = false;
    _hasHidePoint = false;
    _hideRate = 0.0f;
    _hidePoint = {};
}
