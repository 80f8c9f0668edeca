/*
 * Restyles sprites, particles, the spectrum and the perfect zone as the stage changes. The base
 * listens for the stage message, stores the new stage and calls the virtual OnStageChange, where
 * each effect does its own work. Theme colours come from the shared NoteColors table through
 * StageRecord, and effects that use it keep their look while the stage has no record.
 * StageEffect_ToggleSprites cross-fades whole sprite sets, while StageEffect_PerfectZone reuses
 * its sets but switches them at once when Refresh is called.
 */
#include "gameplay/theme/StageEffectBase.h"

#include "common/InGameMessageType.h"
#include "engine/core/Messenger.h"
#include "engine/core/ResetRegistrar.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "gameplay/spectrum/SpectrumComponents.h"

namespace {

// A fresh play after Engine::Reset: no stage themes yet.
const engine::ResetRegistrar kResetStageThemes([] { StageEffectBase::NoteColors.clear(); });

// Compares the squared distance over all four channels, so colours closer than about 0.00001 count
// as equal. A single step of 1/255 in one channel gives about 0.000015 squared, far above the
// limit.
bool Differs(engine::Color a, engine::Color b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da >= 1e-10f;
}

// Null for a stage without a record. The pointer leads into NoteColors and dies when the table is
// refilled, so use it at once and don't keep it.
const ConfigThemeRecord* StageRecord(int stage) {
    const auto& table = StageEffectBase::NoteColors;
    if (stage < 0 || static_cast<size_t>(stage) >= table.size()) return nullptr;
    return &table[static_cast<size_t>(stage)];
}

}  // namespace

// ---- StageEffectBase

void StageEffectBase::Start() {
    engine::Messenger::AddListener(InGameMessageType::ON_CHANGE_STAGE, this, [this](const std::any& payload) {
        const int stage = engine::PayloadOr<int32_t>(payload, 0);
        if (stage == _curStage) return;
        const int old = _curStage;
        // Stored before the call, so an override that reads CurStage already sees the new stage.
        _curStage = stage;
        OnStageChange(old, stage);
    });
    CallAfterStart();
    // Applies the first stage without waiting for a message. The old stage 2 matters only to
    // effects that use it: StageEffect_ToggleSprites hides its _stage3 set once the intro has
    // faded in.
    OnStageChange(2, 0);
}

void StageEffectBase::OnDestroy() {
    engine::Messenger::RemoveListeners(this);
}

void StageEffectBase::OnStageChange(int /*oldStage*/, int /*newStage*/) {}

void StageEffectBase::CallAfterStart() {}

void StageEffectBase::SetEnableRenderers(const SpriteRendererSet& renderers, bool yes) {
    for (const auto& weak : renderers) {
        engine::SpriteRenderer* r = weak.get();
        if (r && r->enabled() != yes) r->SetEnabled(yes);
    }
}

void StageEffectBase::SetColors(const SpriteRendererSet& renderers, engine::Color color) {
    for (const auto& weak : renderers) {
        engine::SpriteRenderer* r = weak.get();
        if (r && Differs(r->color, color)) r->color = color;
    }
}

// ---- StageEffect_ChangeSpriteColors

void StageEffect_ChangeSpriteColors::OnStageChange(int /*oldStage*/, int newStage) {
    // Stays white for a stage outside 0 to 4.
    engine::Color color = engine::Color::white();
    switch (newStage) {
        case 0:
            color = _stageBegin;
            break;
        case 1:
            color = _stage2;
            break;
        case 2:
            color = _stage3;
            break;
        case 3:
            color = _stage4;
            break;
        case 4:
            color = _stageCompleted;
            break;
        default:
            break;
    }
    SetColors(_renderers, color);
}

// ---- StageEffect_LaneParticle

void StageEffect_LaneParticle::OnStageChange(int /*oldStage*/, int newStage) {
    Paint(newStage);
}

// Repaints and restarts the particles on enabling, with the last stage seen. Before the themes are
// set Paint does nothing.
void StageEffect_LaneParticle::OnEnable() {
    Paint(_curStage);
}

void StageEffect_LaneParticle::Paint(int stage) {
    const ConfigThemeRecord* rec = StageRecord(stage);
    if (!rec) return;
    for (const auto& weak : _particles) {
        if (engine::ParticleSystem* ps = weak.get()) {
            ps->startColor = rec->inGame_Fog_Color;
            ps->Play();
        }
    }
}

// ---- StageEffect_Spectrum

void StageEffect_Spectrum::CallAfterStart() {
    if (SpectrumVis* vis = _spectrumVis.get()) vis->SetAlphaRatio(1.0f);
}

void StageEffect_Spectrum::OnStageChange(int /*oldStage*/, int newStage) {
    const ConfigThemeRecord* rec = StageRecord(newStage);
    SpectrumVis* vis = _spectrumVis.get();
    if (rec && vis) vis->UpdateColor(rec->inGame_Fog_Color);
}

// ---- StageEffect_ToggleSprites

SpriteRendererSet& StageEffect_ToggleSprites::GetRenderers(int stage) {
    switch (stage) {
        case 0:
            return _stageIntro;
        case 1:
            return _stage2;
        case 2:
            return _stage3;
        case 3:
            return _stage4;
        default:
            return _stageCompleted;
    }
}

void StageEffect_ToggleSprites::OnStageChange(int oldStage, int newStage) {
    if (newStage >= 5) return;
    SpriteRendererSet& next = GetRenderers(newStage);
    // A stage without sprites of its own keeps the previous set on screen and lets a running fade
    // go on.
    if (next.empty()) return;
    // A fade still running is finished, not dropped: its completion hides the set it was
    // replacing, so two stages' sets never stay on screen together.
    std::vector<engine::TweenPtr> running;
    running.swap(_tweeners);
    // Must run before _disappearRenderers is replaced below, as the completion hides whatever that
    // holds. If stage 2 arrives while 0 to 1 is still fading, this hides the intro set, and only
    // then is _stage2 marked as the next to go.
    for (const engine::TweenPtr& tween : running) tween->Kill(true);
    SpriteRendererSet& previous = GetRenderers(oldStage);
    // Coming back to the same set must not hide it when the fade ends.
    if (&previous == &next)
        _disappearRenderers.clear();
    else
        _disappearRenderers = previous;

    _tweeners.reserve(next.size());
    for (const auto& weak : next) {
        engine::SpriteRenderer* r = weak.get();
        if (!r) continue;
        // Also brings back a set that the finished fade has just hidden, as when the stage returns
        // from 1 to 0 in mid-fade.
        if (!r->enabled()) r->SetEnabled(true);
        r->SetAlpha(0.0f);
        engine::WeakRef<StageEffect_ToggleSprites> self = this;
        // Every sprite's fade calls FinishFade, so it runs once per sprite; repeats change
        // nothing, since SetEnableRenderers skips sprites already off.
        _tweeners.push_back(engine::Tweens::Fade(r, 1.0f, FADE_SECONDS)->OnComplete([self] {
            if (StageEffect_ToggleSprites* effect = self.get()) effect->FinishFade();
        }));
    }
}

void StageEffect_ToggleSprites::FinishFade() {
    SetEnableRenderers(_disappearRenderers, false);
}

void StageEffect_ToggleSprites::OnDestroy() {
    StageEffectBase::OnDestroy();
    std::vector<engine::TweenPtr> running;
    running.swap(_tweeners);
    // Stops the fades without completing them, so no sprites are switched during destruction.
    for (const engine::TweenPtr& tween : running) tween->Kill(false);
}

// ---- StageEffect_PerfectZone

void StageEffect_PerfectZone::Start() {
    Refresh(0, Phase::Begin);
}

// Any phase but Begin, Phase_1 and Phase_2 counts as not shared, None included. All five stage
// sets go off before one comes on, so no earlier stage's set lingers: stage 2 in Phase_3 ends with
// only _stage3 enabled.
void StageEffect_PerfectZone::Refresh(int stage, Phase phase) {
    _curStage = stage;
    _phase = phase;
    const bool shared = phase == Phase::Begin || phase == Phase::Phase_1 || phase == Phase::Phase_2;
    SetEnableRenderers(_phase012, shared);
    for (int s = 0; s < 5; ++s) SetEnableRenderers(GetRenderers(s), false);
    if (!shared) SetEnableRenderers(GetRenderers(_curStage), true);
}
