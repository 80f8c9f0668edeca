/*
 * Turns the song's five theme ids into one theme record per stage, then keeps notes, HUD and
 * perfect zone in step with the current stage and phase. SetColorSchema fills
 * StageEffectBase::NoteColors, which other stage effects read too. Stage and phase messages both
 * end in OnPhaseStep, which looks up the stage's record, publishes its colours to GameStaticObj
 * and then has the consumers repaint. Publishing must come before repainting, because the
 * materials are painted from the shared values and not from the record.
 */
#include "gameplay/theme/SongColorSchema.h"

#include "base/core/MyDebug.h"
#include "common/GameStaticFlag.h"
#include "common/GameStaticObj.h"
#include "common/InGameMessageType.h"
#include "content/CsvCfgSongListMapping.h"
#include "engine/core/Messenger.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "gameplay/hud/ActionPhaseUI.h"
#include "gameplay/notes/NoteViewBase.h"
#include "gameplay/theme/BgTheme_View.h"
#include "gameplay/theme/ConfigThemes.h"
#include "gameplay/theme/StageEffectBase.h"
#include "gameplay/theme/ThemeHues.h"

int SongColorSchema::ThemeRecordIndex(int32_t schemaId) {
    return ThemeHues::RecordIndex(schemaId);
}

// Accepts a schema only if it holds exactly five ids. May run before or after Start: earlier, the
// colours are only published, and Start repeats the stage change to paint the note materials.
void SongColorSchema::SetColorSchema(const std::optional<std::vector<int32_t>>& schemas) {
    if (schemas && schemas->size() == 5) {
        _schemas = *schemas;
    } else {
        const auto& random = CsvCfgSongListMapping::RandomSchema();
        _schemas.assign(random.begin(), random.end());
    }
    if (GameStaticFlag::DevColorSchema) _schemas = *GameStaticFlag::DevColorSchema;

    StageEffectBase::NoteColors.clear();
    const ConfigThemes* themes = _configThemes.get();
    for (int32_t id : _schemas) {
        const int index = ThemeRecordIndex(id);
        // Id 1 selects record 13, so a table of 13 records (0 to 12) already fails here.
        if (!themes || index >= static_cast<int>(themes->records.size())) {
            // A short theme table leaves the colours as they were.
            MyDebug::LogWarning("Theme table has no record " + std::to_string(index) + "; stage colours unchanged");
            // Drops the records gathered so far: a half-filled table would theme the early stages
            // and not the later ones. With an empty table OnPhaseStep returns before publishing.
            StageEffectBase::NoteColors.clear();
            break;
        }
        StageEffectBase::NoteColors.push_back(themes->records[static_cast<size_t>(index)]);
    }
    // The background themes use the schema ids themselves.
    if (BgTheme_View* bg = _bgThemeView.get()) bg->SetBgTheme(_schemas);
    // Back to the first stage. This must follow the filling of NoteColors and SetBgTheme, since
    // both the records and the backgrounds are used by the call.
    OnStageChange(1, 0);
}

void SongColorSchema::Start() {
    _calledStart = true;
    engine::Messenger::AddListener(InGameMessageType::ON_CHANGE_STAGE, this, [this](const std::any& payload) {
        const int stage = engine::PayloadOr<int32_t>(payload, 0);
        // A repeated message for the current stage is dropped, so nothing is repainted for it.
        if (stage != _curStage) OnStageChange(_curStage, stage);
    });
    engine::Messenger::AddListener(InGameMessageType::ON_CHANGE_PHASE, this, [this](const std::any& payload) {
        const Phase phase = engine::PayloadOr<Phase>(payload, Phase::None);
        if (phase != _curPhase) OnPhaseStep(_curPhase, phase);
    });
    OnStageChange(1, 0);
}

// The listeners capture this, so they must be gone before the component is.
void SongColorSchema::OnDestroy() {
    engine::Messenger::RemoveListeners(this);
}

// Stores the stage first, because OnPhaseStep picks the record by _curStage. Passing the stored
// phases back in leaves them unchanged and only republishes for the new stage.
void SongColorSchema::OnStageChange(int /*oldStage*/, int newStage) {
    _curStage = newStage;
    OnPhaseStep(_prevPhase, _curPhase);
    if (BgTheme_View* bg = _bgThemeView.get()) bg->OnStageChange(newStage);
}

void SongColorSchema::OnPhaseStep(Phase oldPhase, Phase newPhase) {
    // The phases are stored before the early return, so a phase that arrives while the table is
    // empty is still applied once SetColorSchema fills it.
    _prevPhase = oldPhase;
    _curPhase = newPhase;
    const auto& table = StageEffectBase::NoteColors;
    if (table.empty() || _curStage < 0 || static_cast<size_t>(_curStage) >= table.size()) return;
    const ConfigThemeRecord& rec = table[static_cast<size_t>(_curStage)];
    PublishNoteColors(rec, _curPhase);
    if (_calledStart) RecolourNotes();
    if (ActionPhaseUI* ui = _actionPhaseUI.get()) ui->ChangeColor(rec.inGame_UI_ProgressBar_Color);
    if (StageEffect_PerfectZone* zone = _perfectZone.get()) zone->Refresh(_curStage, _curPhase);
}

// With the new colour system the glow is the same in every phase and NoteTargetColor keeps its old
// value. Otherwise the phase picks one of four note colours, and any other phase, such as None,
// keeps the colour published last.
void SongColorSchema::PublishNoteColors(const ConfigThemeRecord& rec, Phase phase) {
    if (rec.isUseNewColorSystem) {
        GameStaticObj::IsUseNewColorSystem = true;
        GameStaticObj::NoteTargetGlowColor = rec.glow;
        GameStaticObj::NoteTargetGlowBoost = rec.glowBoost;
        return;
    }
    GameStaticObj::IsUseNewColorSystem = false;
    switch (phase) {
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

void SongColorSchema::RecolourMaterials(const std::vector<engine::WeakRef<engine::Renderer>>& renderers) {
    static const int colorId = engine::Shader::PropertyToID("_GlowColor");
    static const int boostId = engine::Shader::PropertyToID("_GlowBoost");
    for (const auto& weak : renderers) {
        engine::Renderer* renderer = weak.get();
        engine::Material* material = renderer ? renderer->sharedMaterial().get() : nullptr;
        if (!material) continue;
        // Both systems write the same "_GlowColor" property, but only the new one touches the
        // boost; the old one leaves the material's boost as it is.
        if (GameStaticObj::IsUseNewColorSystem) {
            material->SetColor(colorId, GameStaticObj::NoteTargetGlowColor);
            material->SetFloat(boostId, GameStaticObj::CurGlowBoost());
        } else {
            material->SetColor(colorId, GameStaticObj::NoteTargetColor);
        }
    }
}

void SongColorSchema::RecolourNotes() {
    RecolourMaterials(_noteRenderers);
    // The note views on screen take the new colour at once; views shown later take it when
    // they are set up.
    for (NoteViewBase* view : NoteViewBase::Shown()) view->ApplyThemeColor();
}
