/*
 * Finishes a held note and reports a completed stage through onStageChange. Do handles the end of
 * a hold and MissingButShielded a shielded miss; both record the note's ID in one list, so
 * whichever comes first reports the stage and the other does not. ResetStageNoteIds empties that
 * list, which is needed before notes that reuse the same IDs are played.
 */
#include "gameplay/scene/OnNoteEndHoldTrigger.h"

#include <algorithm>

#include "content/ConfigNote.h"
#include "engine/core/Transform.h"
#include "gameplay/effects/ActionPhaseSoundFXManager.h"
#include "gameplay/effects/DynamicEffectManager.h"
#include "gameplay/effects/EffectName.h"
#include "gameplay/effects/NoteTapEffectManager.h"
#include "gameplay/notes/NoteViewBase.h"

namespace {
constexpr int STAGE_EFFECT_DELAY_FRAMES = 2;
constexpr float HOLD_EFFECT_SIZE = 1.0f;
}  // namespace

bool OnNoteEndHoldTrigger::Contains(int32_t id) const {
    return std::find(_endedHoldStageNoteIds.begin(), _endedHoldStageNoteIds.end(), id) != _endedHoldStageNoteIds.end();
}

void OnNoteEndHoldTrigger::Do(NoteViewBase* noteView) {
    ConfigNote* note = noteView ? noteView->Data() : nullptr;
    if (!note) return;
    const engine::Vector3 position = noteView->transform()->position();
    // A StageHold already in the list falls through to the type checks below, which match neither
    // Hold nor Switch, so a repeat shows nothing.
    if (note->Type == NoteType::StageHold && !Contains(note->ID)) {
        _endedHoldStageNoteIds.push_back(note->ID);
        if (ActionPhaseSoundFXManager* sfx = _soundFXManager.get())
            ActionPhaseSoundFXManager::Play(sfx->_asFinishedStage);
        if (DynamicEffectManager* dynamic = _dynamicEffectManager.get())
            dynamic->Show_Delay(EffectName::EndStageEffect, position, STAGE_EFFECT_DELAY_FRAMES);
        if (onStageChange) onStageChange(noteView);
        return;
    }
    NoteTapEffectManager* effects = _effectManager.get();
    if (!effects) return;
    // Both types show the Hold effect, a Hold at the view's own position and a Switch at its tail
    // point.
    if (note->Type == NoteType::Hold)
        effects->Show(NoteType::Hold, position, HOLD_EFFECT_SIZE, noteView->Speed(), note);
    else if (note->Type == NoteType::Switch)
        effects->Show(NoteType::Hold, noteView->GetTailPoint(), HOLD_EFFECT_SIZE, noteView->Speed(), note);
}

void OnNoteEndHoldTrigger::MissingButShielded(NoteViewBase* noteView) {
    ConfigNote* note = noteView ? noteView->Data() : nullptr;
    if (!note || note->Type != NoteType::StageHold || Contains(note->ID)) return;
    // The stage still advances, but without the sound and effect that Do requests.
    _endedHoldStageNoteIds.push_back(note->ID);
    if (onStageChange) onStageChange(noteView);
}
