/*
 * Answers a tapped note in two passes: first the sound and effects picked by note type, then the
 * snap, haptic and hold handling that depend on the result. With IsConfigVFX on, the note's VFX
 * number takes the place of the type-based effects, though a Stage note keeps its sound and
 * end-of-stage effect. Do and MissingButShielded share one ID list, so a stage is reported once
 * until ResetStageNoteIds clears it.
 */
#include "gameplay/scene/OnNoteTapTrigger.h"

#include <algorithm>

#include "content/ConfigNote.h"
#include "engine/core/Transform.h"
#include "gameplay/effects/ActionPhaseSoundFXManager.h"
#include "gameplay/effects/DynamicEffectManager.h"
#include "gameplay/effects/EffectName.h"
#include "gameplay/effects/StaticEffectManager.h"
#include "gameplay/notes/NoteViewBase.h"

namespace {
constexpr int STAGE_EFFECT_DELAY_FRAMES = 2;
constexpr int STATIC_STAGE_EFFECT_DELAY_FRAMES = 4;
constexpr int HOLD_EFFECT_DELAY_FRAMES = 3;
}  // namespace

bool OnNoteTapTrigger::Contains(int32_t id) const {
    return std::find(_tappedStageNoteIds.begin(), _tappedStageNoteIds.end(), id) != _tappedStageNoteIds.end();
}

void OnNoteTapTrigger::Do(NoteViewBase* noteView) {
    ConfigNote* note = noteView ? noteView->Data() : nullptr;
    if (!note) return;
    StaticEffectManager* statics = _staticEffectManager.get();
    // Without a static effect manager this is false, so the type-based branch runs and a Mini note
    // can still show its effect.
    const bool configVfx = statics && statics->IsConfigVFX();
    if (configVfx && note->VFX != 0) statics->CreateEffect(note->VFX, 0);

    // Read before any snap, so the effects use the position the view had when the tap was handled.
    const engine::Vector3 position = noteView->transform()->position();
    if (note->Type == NoteType::Stage && !Contains(note->ID)) {
        // Listed before onStageChange runs, so a nested call for this note cannot report the stage
        // again.
        _tappedStageNoteIds.push_back(note->ID);
        if (ActionPhaseSoundFXManager* sfx = _soundFXManager.get())
            ActionPhaseSoundFXManager::Play(sfx->_asFinishedStage);
        if (DynamicEffectManager* dynamic = _dynamicEffectManager.get())
            dynamic->Show_Delay(EffectName::EndStageEffect, position, STAGE_EFFECT_DELAY_FRAMES);
        if (statics && !configVfx) statics->CreateEffect_Stage(STATIC_STAGE_EFFECT_DELAY_FRAMES);
        if (onStageChange) onStageChange(noteView);
    } else if (!configVfx) {
        if (note->Type == NoteType::Tap) {
            if (statics) statics->CreateEffect_DoubleTap(note->AppearTime, note->Lane);
        } else if (note->Type == NoteType::Mini) {
            if (DynamicEffectManager* dynamic = _dynamicEffectManager.get())
                dynamic->Show_Delay(EffectName::NoteMiniEffect, position, STAGE_EFFECT_DELAY_FRAMES);
        } else if (note->IsLong()) {
            if (statics) statics->CreateEffect_Hold(note->Lane, HOLD_EFFECT_DELAY_FRAMES);
        }
    }

    if (noteView->Result == TapResult::PerfectPlus) {
        // Short notes return inside this block, so a PerfectPlus note reaches the switch step at
        // the end only when it is long.
        if (!note->IsLong()) {
            // A swipe note is snapped and pulsed at its swipe.
            if (!note->IsSwipe()) {
                noteView->SnapPositionToPerfect();
                noteView->Haptic();
            }
            return;
        }
        noteView->ApplyHoldingDelta();
        noteView->SnapPositionToPerfect();
        noteView->Haptic();
    }
    // Results other than PerfectPlus come here directly, so a switch note gets this call even when
    // nothing was snapped.
    if (note->IsSwitch()) noteView->OnTappedAndSnapped();
}

void OnNoteTapTrigger::MissingButShielded(NoteViewBase* noteView) {
    ConfigNote* note = noteView ? noteView->Data() : nullptr;
    if (!note || note->Type != NoteType::Stage || Contains(note->ID)) return;
    // Once listed here, a later Do for the same note skips the stage branch.
    _tappedStageNoteIds.push_back(note->ID);
    if (onStageChange) onStageChange(noteView);
}
