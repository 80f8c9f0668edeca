#pragma once
// Reactions to a judged tap: the chart's or the heuristic effects, the finished-stage sound
// and effect of a stage note (once per note), snapping and haptics of perfect touches.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class ActionPhaseSoundFXManager;
class DynamicEffectManager;
class NoteViewBase;
class StaticEffectManager;

class OnNoteTapTrigger : public engine::Component {
public:
    // Scene values.
    engine::WeakRef<ActionPhaseSoundFXManager> _soundFXManager;
    engine::WeakRef<DynamicEffectManager> _dynamicEffectManager;
    engine::WeakRef<StaticEffectManager> _staticEffectManager;
    // Set by the in-game controller.
    std::function<void(NoteViewBase*)> onStageChange;

    void Do(NoteViewBase* noteView);
    // A stage note absorbed by a shield still completes its stage, silently.
    void MissingButShielded(NoteViewBase* noteView);
    // Forgets the stage notes counted so far (a new chart starts in this scene).
    void ResetStageNoteIds() { _tappedStageNoteIds.clear(); }
    const std::vector<int32_t>& TappedStageNoteIds() const { return _tappedStageNoteIds; }

private:
    bool Contains(int32_t id) const;
    std::vector<int32_t> _tappedStageNoteIds;
};
