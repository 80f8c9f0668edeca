#pragma once
// The templates of the lane-switch notes: the note views of the pools "SwitchNote" and
// "SwitchNote_Multiple", their segment templates, and the fail effects of the pools
// "SwitchNoteTouchFail" and "SwitchMultipleNoteTouchFail". Each builder makes the second
// generation of switch views, or the first when the play scene's development setting asks for
// it (UseFirstGeneration is read every time a template is built).
#include <string>
#include <vector>

#include "base/pools/SimpleObjectPooler.h"
#include "gameplay/notes/switch/Switch_Sub_Preset.h"

class CurveSpriteMaterialPooler;
namespace engine {
class Transform;
}

class SwitchNoteTemplates {
public:
    static inline bool UseFirstGeneration = false;
    // Set by development runs (the autoplay's command line): the play scene uses the first
    // generation even when its settings do not ask for it.
    static inline bool ForceFirstGeneration = false;

    // Segment template names (copied by the views when their pools run dry).
    static constexpr const char* SEGMENT = "SwitchSubSegment";
    static constexpr const char* HOLDING_SEGMENT = "SwitchSubSegmentHolding";
    static constexpr const char* FAIL_SEGMENT = "SwitchSubSegmentFail";
    static constexpr const char* FIRST_GENERATION_SEGMENT = "SwitchSubSegmentFirstGeneration";
    // Copies of the "SwitchHoldTail" material made in advance.
    static constexpr int HOLD_TAIL_MATERIALS = 48;

    // Registers every builder; calling it again changes nothing.
    static void RegisterSwitchNoteTemplates();
    // The switch fail effects' pool items, `amount` copies each, growing on demand.
    static void AddFailEffectPoolItems(std::vector<ObjectPoolItem>& items, int amount = 2);
    // The scene's pool of sprite-segment materials, under `parent`.
    static CurveSpriteMaterialPooler* BuildMaterialPool(engine::Transform* parent);

    // The segment tuning of the play scene's templates, per kind: each part meets its
    // neighbours edge to edge.
    static Switch_Sub_PresetPtr BottomPreset();
    static Switch_Sub_PresetPtr DiagonalPreset();
    static Switch_Sub_PresetPtr StraightPreset();
    static Switch_Sub_PresetPtr TailPreset();
    // World units taken off the tail so that it ends where the path does.
    static constexpr float TAIL_REDUCE = 1.0f;
};
