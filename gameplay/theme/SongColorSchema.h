#pragma once
// Follows the stage and streak phase of a play and themes it: on every change it publishes
// the note colour of the current stage and phase for the note views, recolours the notes on
// screen and the HUD's dial and labels.
#include <cstdint>
#include <optional>
#include <vector>

#include "common/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class ActionPhaseUI;
class ConfigThemes;

class SongColorSchema : public engine::Component {
public:
    // Scene values.
    engine::WeakRef<ConfigThemes> _configThemes;
    engine::WeakRef<ActionPhaseUI> _actionPhaseUI;

    // The theme record index of a schema id (ids outside 1..13 use record 12).
    static int ThemeRecordIndex(int32_t schemaId);

    // The song's five theme ids; a missing or malformed schema is replaced by a random
    // built-in one, and the developer override wins over both.
    void SetColorSchema(const std::optional<std::vector<int32_t>>& schemas);
    virtual void OnStageChange(int oldStage, int newStage);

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
