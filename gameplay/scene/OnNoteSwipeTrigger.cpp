/*
 * Shows the effect of a swiped note, then snaps and pulses its view on a PerfectPlus result. The
 * ID list lets a swipe note through once until ResetStageNoteIds clears it.
 */
#include "gameplay/scene/OnNoteSwipeTrigger.h"

#include <algorithm>

#include "content/ConfigNote.h"
#include "gameplay/effects/StaticEffectManager.h"
#include "gameplay/notes/NoteViewBase.h"

namespace {
constexpr int CONFIG_EFFECT_DELAY_FRAMES = 1;
constexpr int SWIPE_EFFECT_DELAY_FRAMES = 2;
}  // namespace

void OnNoteSwipeTrigger::Do(NoteViewBase* noteView) {
    ConfigNote* note = noteView ? noteView->Data() : nullptr;
    if (!note) return;
    StaticEffectManager* statics = _staticEffectManager.get();
    const bool configVfx = statics && statics->IsConfigVFX();
    // Placed ahead of the swipe check, so a note of another type with a nonzero VFX also gets its
    // chart effect.
    if (configVfx && note->VFX != 0) statics->CreateEffect(note->VFX, CONFIG_EFFECT_DELAY_FRAMES);

    if (!note->IsSwipe()) return;
    if (std::find(_tappedStageNoteIds.begin(), _tappedStageNoteIds.end(), note->ID) != _tappedStageNoteIds.end())
        return;
    _tappedStageNoteIds.push_back(note->ID);
    if (statics && !configVfx) statics->CreateEffect_Swipe(note->Type, SWIPE_EFFECT_DELAY_FRAMES);
    if (noteView->Result == TapResult::PerfectPlus) {
        noteView->SnapPositionToPerfect();
        noteView->Haptic();
    }
}
