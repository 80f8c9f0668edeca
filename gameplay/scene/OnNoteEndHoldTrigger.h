#pragma once
// Reactions to the end of a hold: a stage-hold note completes its stage (once per note),
// hold and lane-switch notes show their success effect.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class ActionPhaseSoundFXManager;
class DynamicEffectManager;
class NoteTapEffectManager;
class NoteViewBase;

class OnNoteEndHoldTrigger : public engine::Component {
public:
    // Scene values.
    engine::WeakRef<ActionPhaseSoundFXManager> _soundFXManager;
    engine::WeakRef<DynamicEffectManager> _dynamicEffectManager;
    engine::WeakRef<NoteTapEffectManager> _effectManager;
    // Set by the in-game controller.
    std::function<void(NoteViewBase*)> onStageChange;

    void Do(NoteViewBase* noteView);
    void MissingButShielded(NoteViewBase* noteView);
    void ResetStageNoteIds() { _endedHoldStageNoteIds.clear(); }

private:
    bool Contains(int32_t id) const;
    std::vector<int32_t> _endedHoldStageNoteIds;
};
