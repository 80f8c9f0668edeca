#pragma once
// Follows the stage and streak phase of a play and themes it: on every change it publishes
// the note colour of the current stage and phase for the note views, recolours the notes on
// screen, the shared note materials, the HUD's dial and labels and the perfect zone, and
// hands the stage to the background themes.
#include <cstdint>
#include <optional>
#include <vector>

#include "common/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Renderer;
}
class ActionPhaseUI;
class BgTheme_View;
class ConfigThemes;
class StageEffect_PerfectZone;
struct ConfigThemeRecord;

class SongColorSchema : public engine::Component {
public:
    // Scene values.
    engine::WeakRef<ConfigThemes> _configThemes;
    engine::WeakRef<ActionPhaseUI> _actionPhaseUI;
    // Renderers whose shared materials are the note materials.
    std::vector<engine::WeakRef<engine::Renderer>> _noteRenderers;
    engine::WeakRef<BgTheme_View> _bgThemeView;
    engine::WeakRef<StageEffect_PerfectZone> _perfectZone;

    // The theme record index of a schema id (ids outside 1..13 use record 12).
    static int ThemeRecordIndex(int32_t schemaId);

    // The song's five theme ids; a missing or malformed schema is replaced by a random
    // built-in one, and the developer override wins over both.
    void SetColorSchema(const std::optional<std::vector<int32_t>>& schemas);
    virtual void OnStageChange(int oldStage, int newStage);

    // Publishes the record's note colour of `phase` (or its glow with the new colour system)
    // to the shared values the note views apply.
    static void PublishNoteColors(const ConfigThemeRecord& rec, Phase phase);
    // "_GlowColor" (and with the new colour system "_GlowBoost") of the renderers' shared
    // materials from the published values; renderers without a shared material are skipped.
    static void RecolourMaterials(const std::vector<engine::WeakRef<engine::Renderer>>& renderers);

    const std::vector<int32_t>& Schemas() const { return _schemas; }
    int CurStage() const { return _curStage; }
    Phase CurPhase() const { return _curPhase; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnPhaseStep(Phase oldPhase, Phase newPhase);
    void RecolourNotes();

    bool _calledStart = false;
    std::vector<int32_t> _schemas;
    int _curStage = 0;
    Phase _prevPhase = Phase::Phase_3;
    Phase _curPhase = Phase::Begin;
};
