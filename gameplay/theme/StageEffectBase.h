#pragma once
// Components that restyle the play scene when the stage changes. Each follows
// "ON_CHANGE_STAGE" from its start until it is destroyed and reads the per-stage theme
// records that SongColorSchema fills. StageEffect_PerfectZone is driven by SongColorSchema
// instead of the message.
#include <vector>

#include "common/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "gameplay/theme/ConfigThemes.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine
class SpectrumVis;

using SpriteRendererSet = std::vector<engine::WeakRef<engine::SpriteRenderer>>;

class StageEffectBase : public engine::Component {
public:
    // The theme record of each stage of the playing song, written only by
    // SongColorSchema::SetColorSchema. Process-wide: it stays until the next play sets it.
    static inline std::vector<ConfigThemeRecord> NoteColors;

    int CurStage() const { return _curStage; }

    virtual void OnStageChange(int oldStage, int newStage);
    virtual void CallAfterStart();

    // Enables or disables every renderer of the set, touching only those that differ.
    static void SetEnableRenderers(const SpriteRendererSet& renderers, bool yes);
    // Sets the colour on every renderer whose colour differs from it.
    static void SetColors(const SpriteRendererSet& renderers, engine::Color color);

protected:
    void Start() override;
    void OnDestroy() override;

    int _curStage = 0;
};

// Paints its sprites with the colour of the stage (white past the completed stage).
class StageEffect_ChangeSpriteColors : public StageEffectBase {
public:
    SpriteRendererSet _renderers;
    engine::Color _stageBegin = engine::Color::white();
    engine::Color _stage2 = engine::Color::white();
    engine::Color _stage3 = engine::Color::white();
    engine::Color _stage4 = engine::Color::white();
    engine::Color _stageCompleted = engine::Color::white();

    void OnStageChange(int oldStage, int newStage) override;
};

// Gives its particle systems the stage theme's fog colour and plays them.
class StageEffect_LaneParticle : public StageEffectBase {
public:
    std::vector<engine::WeakRef<engine::ParticleSystem>> _particles;

    void OnStageChange(int oldStage, int newStage) override;

protected:
    void OnEnable() override;

private:
    void Paint(int stage);
};

// Colours the spectrum visualiser with the stage theme's fog colour.
class StageEffect_Spectrum : public StageEffectBase {
public:
    engine::WeakRef<SpectrumVis> _spectrumVis;

    void OnStageChange(int oldStage, int newStage) override;
    void CallAfterStart() override;
};

// Fades the sprite set of the new stage in over a second and hides the old stage's set once
// the fade is done.
class StageEffect_ToggleSprites : public StageEffectBase {
public:
    static constexpr float FADE_SECONDS = 1.0f;

    SpriteRendererSet _stageIntro, _stage2, _stage3, _stage4, _stageCompleted;

    void OnStageChange(int oldStage, int newStage) override;
    size_t RunningFades() const { return _tweeners.size(); }

protected:
    void OnDestroy() override;
    // The set of a stage index: 0 intro, 1..3 the stages 2 to 4, any other the completed set.
    SpriteRendererSet& GetRenderers(int stage);

private:
    void FinishFade();

    SpriteRendererSet _disappearRenderers;
    std::vector<engine::TweenPtr> _tweeners;
};

// The perfect-zone sprites: the shared set in the phases Begin to Phase_2, the stage's own
// set otherwise.
class StageEffect_PerfectZone : public StageEffect_ToggleSprites {
public:
    SpriteRendererSet _phase012;

    void Refresh(int stage, Phase phase);
    Phase CurPhase() const { return _phase; }

protected:
    // Its own start, in place of the base's: no listener, SongColorSchema drives it.
    void Start() override;

private:
    Phase _phase = Phase::None;
};
