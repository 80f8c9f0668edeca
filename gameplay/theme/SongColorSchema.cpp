#include "gameplay/theme/SongColorSchema.h"

#include "base/core/MyDebug.h"
#include "common/GameStaticFlag.h"
#include "common/GameStaticObj.h"
#include "common/InGameMessageType.h"
#include "content/CsvCfgSongListMapping.h"
#include "engine/core/Messenger.h"
#include "engine/core/World.h"
#include "gameplay/hud/ActionPhaseUI.h"
#include "gameplay/notes/NoteViewBase.h"
#include "gameplay/theme/ConfigThemes.h"

int SongColorSchema::ThemeRecordIndex(int32_t schemaId) {
    static constexpr int INDEX[] = {13, 8, 10, 12, 5, 1, 6, 4, 12, 8, 12, 12, 11};
    if (schemaId < 1 || schemaId > 13) return 12;
    return INDEX[schemaId - 1];
}

void SongColorSchema::SetColorSchema(const std::optional<std::vector<int32_t>>& schemas) {
    if (schemas && schemas->size() == 5) {
        _schemas = *schemas;
    } else {
        const auto& random = CsvCfgSongListMapping::RandomSchema();
        _schemas.assign(random.begin(), random.end());
    }
    if (GameStaticFlag::DevColorSchema) _schemas = *GameStaticFlag::DevColorSchema;

    StageThemes::NoteColors.clear();
    const ConfigThemes* themes = _configThemes.get();
    for (int32_t id : _schemas) {
        const int index = ThemeRecordIndex(id);
        if (!themes || index >= static_cast<int>(themes->records.size())) {
            // A short theme table leaves the colours as they were.
            MyDebug::LogWarning("Theme table has no record " + std::to_string(index) + "; stage colours unchanged");
            StageThemes::NoteColors.clear();
            break;
        }
        StageThemes::NoteColors.push_back(themes->records[static_cast<size_t>(index)]);
    }
    OnStageChange(1, 0);
}

void SongColorSchema::Start() {
    _calledStart = true;
    engine::Messenger::AddListener(InGameMessageType::ON_CHANGE_STAGE, this, [this](const std::any& payload) {
        const int stage = engine::PayloadOr<int32_t>(payload, 0);
        if (stage != _curStage) OnStageChange(_curStage, stage);
    });
    engine::Messenger::AddListener(InGameMessageType::ON_CHANGE_PHASE, this, [this](const std::any& payload) {
        const Phase phase = engine::PayloadOr<Phase>(payload, Phase::None);
        if (phase != _curPhase) OnPhaseStep(_curPhase, phase);
    });
    OnStageChange(1, 0);
}

void SongColorSchema::OnDestroy() {
    engine::Messenger::RemoveListeners(this);
}

void SongColorSchema::OnStageChange(int /*oldStage*/, int newStage) {
    _curStage = newStage;
    OnPhaseStep(_prevPhase, _curPhase);
}

void SongColorSchema::OnPhaseStep(Phase oldPhase, Phase newPhase) {
    _prevPhase = oldPhase;
    _curPhase = newPhase;
    const auto& table = StageThemes::NoteColors;
    if (table.empty() || _curStage < 0 || static_cast<size_t>(_curStage) >= table.size()) return;
    const ConfigThemeRecord& rec = table[static_cast<size_t>(_curStage)];
    if (rec.isUseNewColorSystem) {
        GameStaticObj::IsUseNewColorSystem = true;
        GameStaticObj::NoteTargetGlowColor = rec.glow;
        GameStaticObj::NoteTargetGlowBoost = rec.glowBoost;
    } else {
        GameStaticObj::IsUseNewColorSystem = false;
        switch (_curPhase) {
            case Phase::Begin:
                GameStaticObj::NoteTargetColor = rec.inGame_note;
                break;
            case Phase::Phase_1:
                GameStaticObj::NoteTargetColor = rec.inGame_note_1;
                break;
            case Phase::Phase_2:
                GameStaticObj::NoteTargetColor = rec.inGame_note_2;
                break;
            case Phase::Phase_3:
                GameStaticObj::NoteTargetColor = rec.inGame_note_3;
                break;
            default:
                break;
        }
    }
    if (_calledStart) RecolourNotes();
    if (ActionPhaseUI* ui = _actionPhaseUI.get()) ui->ChangeColor(rec.inGame_UI_ProgressBar_Color);
}

void SongColorSchema::RecolourNotes() {
    // The note views on screen take the new colour at once; views shown later take it when
    // they are set up.
    for (NoteViewBase* view : engine::World::Get().FindObjectsOfType<NoteViewBase>(false)) view->ApplyThemeColor();
}
