#pragma once
// Reactions to a swipe: the chart's or the heuristic swipe effect (once per note) and the
// snap and haptic of a perfect swipe.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class NoteViewBase;
class StaticEffectManager;

class OnNoteSwipeTrigger : public engine::Component {
public:
    // Scene value.
    engine::WeakRef<StaticEffectManager> _staticEffectManager;

    void Do(NoteViewBase* noteView);
    void ResetStageNoteIds() { _tappedStageNoteIds.clear(); }

private:
    std::vector<int32_t> _tappedStageNoteIds;
};
