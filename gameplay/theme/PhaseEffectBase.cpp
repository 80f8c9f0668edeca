/*
 * Turns phase messages into visual changes on sprites, particles, the spectrum and an animator.
 * The base class listens for the message, drops repeats, records the new phase and calls the
 * virtual OnPhaseChange, which each effect overrides. Start also calls that hook once directly, so
 * an effect takes its opening look without waiting for a message. The particle and spectrum
 * effects do nothing while the shared CurThemeCfg is empty.
 */
#include "gameplay/theme/PhaseEffectBase.h"

#include "common/InGameMessageType.h"
#include "engine/core/Messenger.h"
#include "engine/core/ResetRegistrar.h"
#include "engine/core/Timers.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "gameplay/spectrum/SpectrumComponents.h"

namespace {
// CurThemeCfg is static and outlives the components, so it is emptied on reset rather than carried
// over.
const engine::ResetRegistrar kResetCurTheme([] { PhaseEffectBase::CurThemeCfg.reset(); });
}  // namespace

// ---- PhaseEffectBase

void PhaseEffectBase::Start() {
    engine::Messenger::AddListener(InGameMessageType::ON_CHANGE_PHASE, this, [this](const std::any& payload) {
        const Phase phase = engine::PayloadOr<Phase>(payload, Phase::None);
        if (phase == _curPhase) return;
        const Phase old = _curPhase;
        // Set before the hook runs, so overrides and later timer callbacks see the new phase in
        // _curPhase.
        _curPhase = phase;
        OnPhaseChange(old, phase);
    });
    // Posing as a change from Phase_3 makes the toggling effects hide their Phase_3 look and show
    // the opening one. _curPhase stays None here, so a first Begin message still passes the repeat
    // check and arrives as None to Begin.
    OnPhaseChange(Phase::Phase_3, Phase::Begin);
    CallAfterStart();
}

void PhaseEffectBase::OnDestroy() {
    // The listener captures this, so it must not outlive the component.
    engine::Messenger::RemoveListeners(this);
}

void PhaseEffectBase::OnPhaseChange(Phase /*oldPhase*/, Phase /*newPhase*/) {}

void PhaseEffectBase::CallAfterStart() {}

// ---- PhaseEffect_ChangeSprite

void PhaseEffect_ChangeSprite::OnPhaseChange(Phase /*oldPhase*/, Phase newPhase) {
    if (engine::SpriteRenderer* r = _renderer.get()) r->SetSprite(newPhase == Phase::Phase_3 ? _phase3 : _phase012);
}

// ---- PhaseEffect_ChangeSpriteColors

void PhaseEffect_ChangeSpriteColors::OnPhaseChange(Phase /*oldPhase*/, Phase newPhase) {
    engine::Color color = engine::Color::white();
    switch (newPhase) {
        case Phase::Begin:
            color = _phaseBegin;
            break;
        case Phase::Phase_1:
            color = _phase1;
            break;
        case Phase::Phase_2:
            color = _phase2;
            break;
        case Phase::Phase_3:
            color = _phase3;
            break;
        default:
            break;
    }
    StageEffectBase::SetColors(_renderers, color);
}

// ---- PhaseEffect_LaneParticle

int PhaseEffect_LaneParticle::BaseColor() {
    static const int id = engine::Shader::PropertyToID("_BaseColor");
    return id;
}

void PhaseEffect_LaneParticle::OnPhaseChange(Phase /*oldPhase*/, Phase newPhase) {
    // Without a theme the particles are neither recoloured nor started from here, and _curColor
    // keeps its last value.
    if (!CurThemeCfg) return;
    _curColor = newPhase == Phase::Phase_3 ? engine::Color::white() : CurThemeCfg->inGame_Fog_Color;
    for (const auto& weak : _particles) {
        if (engine::ParticleSystem* ps = weak.get()) {
            ps->startColor = _curColor;
            ps->Play();
        }
    }
}

// ---- PhaseEffect_Spectrum

void PhaseEffect_Spectrum::OnPhaseChange(Phase /*oldPhase*/, Phase newPhase) {
    if (!CurThemeCfg || !_isChangeAlphaRatio) return;
    SpectrumVis* vis = _spectrumVis.get();
    if (!vis) return;
    // The ratio climbs 0, 0.5, 1 from Begin to Phase_2 and stays at 1 in Phase_3; None leaves it
    // as it was.
    switch (newPhase) {
        case Phase::Begin:
            vis->SetAlphaRatio(0.0f);
            break;
        case Phase::Phase_1:
            vis->SetAlphaRatio(0.5f);
            break;
        case Phase::Phase_2:
        case Phase::Phase_3:
            vis->SetAlphaRatio(1.0f);
            break;
        default:
            break;
    }
}

// ---- PhaseEffect_ToggleSprites

SpriteRendererSet* PhaseEffect_ToggleSprites::GetRenderers(Phase phase) {
    switch (phase) {
        case Phase::Begin:
            return &_phaseBegin;
        case Phase::Phase_1:
            return &_phase1;
        case Phase::Phase_2:
            return &_phase2;
        case Phase::Phase_3:
            return &_phase3;
        default:
            return nullptr;
    }
}

void PhaseEffect_ToggleSprites::OnPhaseChange(Phase oldPhase, Phase newPhase) {
    // Hiding comes first, so a renderer listed in both sets ends up visible. Only the old phase's
    // set is hidden: the opening call turns off _phase3 and turns on _phaseBegin, leaving _phase1
    // and _phase2 as the scene has them.
    if (SpriteRendererSet* old = GetRenderers(oldPhase)) SetEnableRenderers(*old, false);
    if (SpriteRendererSet* next = GetRenderers(newPhase)) SetEnableRenderers(*next, true);
}

// ---- PhaseEffect_ToggleSpritesAfterAnimation

void PhaseEffect_ToggleSpritesAfterAnimation::OnPhaseChange(Phase oldPhase, Phase newPhase) {
    // Only crossing the Phase_3 border counts: Phase_1 to Phase_2 returns early, while the opening
    // call from Phase_3 to Begin counts as leaving and plays _animationNotPhase3.
    const bool entering = newPhase == Phase::Phase_3 && oldPhase != Phase::Phase_3;
    const bool leaving = oldPhase == Phase::Phase_3 && newPhase != Phase::Phase_3;
    if (!entering && !leaving) return;
    if (engine::Animator* animator = _animator.get()) {
        animator->SetEnabled(true);
        animator->Play(entering ? _animationPhase3 : _animationNotPhase3);
    }
    engine::Timers::Set(this, ANIMATION_SECONDS, this, &PhaseEffect_ToggleSpritesAfterAnimation::AfterAnimation);
}

void PhaseEffect_ToggleSpritesAfterAnimation::AfterAnimation() {
    if (engine::Animator* animator = _animator.get()) animator->SetEnabled(false);
    // Reads the phase at the time the timer fires, not the one that started it, so the sets match
    // the current phase even if it changed during the animation. After the opening call _curPhase
    // may still be None, which shows _notPhase3.
    const bool phase3 = _curPhase == Phase::Phase_3;
    SetEnableRenderers(_phase3, phase3);
    SetEnableRenderers(_notPhase3, !phase3);
}
