#pragma once
// Components that restyle the play scene when the streak phase changes. Each follows
// "ON_CHANGE_PHASE" from its start until it is destroyed.
#include <optional>
#include <string>
#include <vector>

#include "common/GameEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "gameplay/theme/ConfigThemes.h"
#include "gameplay/theme/StageEffectBase.h"

namespace engine {
class Animator;
class ParticleSystem;
class Sprite;
class SpriteRenderer;
}  // namespace engine
class SpectrumVis;

class PhaseEffectBase : public engine::Component {
public:
    // The shared current theme; empty until ThemeColorEffect::SetTheme sets it, which the
    // play itself never does.
    static inline std::optional<ConfigThemeRecord> CurThemeCfg;

    Phase CurPhase() const { return _curPhase; }

    virtual void OnPhaseChange(Phase oldPhase, Phase newPhase);
    virtual void CallAfterStart();

    static void SetEnableRenderers(const SpriteRendererSet& renderers, bool yes) {
        StageEffectBase::SetEnableRenderers(renderers, yes);
    }

protected:
    void Start() override;
    void OnDestroy() override;

    Phase _curPhase = Phase::None;
};

// Swaps its renderer's sprite: one for the phases up to Phase_2, another for Phase_3.
class PhaseEffect_ChangeSprite : public PhaseEffectBase {
public:
    engine::WeakRef<engine::SpriteRenderer> _renderer;
    std::shared_ptr<engine::Sprite> _phase012, _phase3;

    void OnPhaseChange(Phase oldPhase, Phase newPhase) override;
};

// Paints its sprites with the colour of the phase (white for None).
class PhaseEffect_ChangeSpriteColors : public PhaseEffectBase {
public:
    SpriteRendererSet _renderers;
    engine::Color _phaseBegin = engine::Color::white();
    engine::Color _phase1 = engine::Color::white();
    engine::Color _phase2 = engine::Color::white();
    engine::Color _phase3 = engine::Color::white();

    void OnPhaseChange(Phase oldPhase, Phase newPhase) override;
};

// Recolours its particle systems from the shared current theme (white in Phase_3).
class PhaseEffect_LaneParticle : public PhaseEffectBase {
public:
    std::vector<engine::WeakRef<engine::ParticleSystem>> _particles;
    // Shader property id of "_BaseColor".
    static int BaseColor();

    void OnPhaseChange(Phase oldPhase, Phase newPhase) override;
    engine::Color CurColor() const { return _curColor; }

private:
    engine::Color _curColor = engine::Color::white();
};

// Opens the spectrum visualiser's bars with the phase, from the shared current theme.
class PhaseEffect_Spectrum : public PhaseEffectBase {
public:
    engine::WeakRef<SpectrumVis> _spectrumVis;
    bool _isChangeAlphaRatio = false;

    void OnPhaseChange(Phase oldPhase, Phase newPhase) override;
};

// Shows the sprite set of the phase and hides the previous phase's set.
class PhaseEffect_ToggleSprites : public PhaseEffectBase {
public:
    SpriteRendererSet _phaseBegin, _phase1, _phase2, _phase3;

    void OnPhaseChange(Phase oldPhase, Phase newPhase) override;

protected:
    // The set of a phase; None has none (null).
    SpriteRendererSet* GetRenderers(Phase phase);
};

// On entering or leaving Phase_3 plays an animation, then shows the Phase_3 set or the
// other one half a second later.
class PhaseEffect_ToggleSpritesAfterAnimation : public PhaseEffectBase {
public:
    static constexpr float ANIMATION_SECONDS = 0.5f;

    engine::WeakRef<engine::Animator> _animator;
    std::string _animationPhase3, _animationNotPhase3;
    SpriteRendererSet _phase3, _notPhase3;

    void OnPhaseChange(Phase oldPhase, Phase newPhase) override;

private:
    void AfterAnimation();
};
