/*
 * Samples the audio spectrum into one shared static array and makes bars, scales, lights and
 * particles follow it. A SpectrumKernel refills the array on each update while reading is on, and
 * the other components take their levels from Bin or ask IsBeat about a channel. The bars ease
 * towards their levels; the beat components either jump on a beat and ease back, or switch between
 * two values. The threshold and the reading switch are static too, so changing one affects every
 * component that uses it.
 */
#include "gameplay/spectrum/SpectrumComponents.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/ResetRegistrar.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace {

// A fresh engine has no spectrum until a sampler is made.
const engine::ResetRegistrar kResetSpectrum([] {
    // These statics outlive the engine's objects, so without the reset a new run would start with
    // the last run's bins and settings.
    SpectrumKernel::spects.clear();
    SpectrumKernel::threshold = 3.0f;
    SpectrumKernel::reading = true;
});

float LerpFraction(float lerpTime) {
    // The fraction of the remaining distance to cover this frame. A lerpTime of 5 gives 0.08 at
    // 0.016 s; a 0.5 s hitch would give 2.5, and the clamp makes it land on the target instead of
    // overshooting.
    return std::clamp(lerpTime * engine::Time::deltaTime(), 0.0f, 1.0f);
}

}  // namespace

float SpectrumKernel::Bin(int index) {
    // An index outside the array reads as silence, as does every index while no kernel has sized
    // it, so callers need no range check.
    if (index < 0 || static_cast<size_t>(index) >= spects.size()) return 0.0f;
    return spects[static_cast<size_t>(index)];
}

SpectrumKernel::SpectrumKernel() {
    spects.assign(BINS, 0.0f);
}

void SpectrumKernel::Update() {
    // A reset may have emptied the array since the constructor sized it. With reading off, the
    // last sampled values stay in place.
    if (spects.size() != BINS) spects.assign(BINS, 0.0f);
    if (!reading) return;
    engine::AudioListener::GetSpectrumData(spects, 0, engine::FFTWindow::BlackmanHarris);
}

// ---- SpectrumVis

void SpectrumVis::Start() {
    // UpdateColor may already have cached the bars before Start runs.
    if (!cached_) CacheBars();
}

void SpectrumVis::CacheBars() {
    cached_ = true;
    // Bars past the last bin would have nothing to show. The three caches filled below run
    // parallel to this list, so a null bar still gets an entry in each to keep the indices
    // aligned.
    if (cubes.size() > SpectrumKernel::BINS) cubes.resize(SpectrumKernel::BINS);
    _cachedCubeLocalScales.clear();
    imagesCached.clear();
    spritesCached.clear();
    for (engine::Transform* bar : cubes) {
        _cachedCubeLocalScales.push_back(bar ? bar->localScale() : engine::Vector3{1, 1, 1});
        engine::GameObject* go = bar ? bar->gameObject() : nullptr;
        imagesCached.push_back(go && isUIImage ? go->GetComponent<engine::Image>() : nullptr);
        spritesCached.push_back(go && isSprite ? go->GetComponentInChildren<engine::SpriteRenderer>(true) : nullptr);
    }
}

float SpectrumVis::Target(size_t k) const {
    const size_t count = cubes.size();
    if (!isAverageScale) return sizePower * SpectrumKernel::Bin(static_cast<int>(k));
    // Averaging needs five neighbours on both sides, so the first five and last five bars get 0.
    // With 20 bars, only 5 to 14 are computed; with fewer than 11, none are.
    if (k < 5 || k + 5 >= count) return 0.0f;
    const int i = static_cast<int>(k);
    float sum = SpectrumKernel::Bin(i);
    static constexpr float DIV[] = {1.5f, 2.0f, 3.0f, 4.0f, 5.0f};
    // Nearer neighbours weigh more. If every bin is 1, the sum is 1 + 2 × 1.95 = 4.9, and dividing
    // by 11 gives about 0.45 × sizePower, lower than the plain mode's 1 × sizePower.
    for (int d = 1; d <= 5; ++d) sum += (SpectrumKernel::Bin(i - d) + SpectrumKernel::Bin(i + d)) / DIV[d - 1];
    return sizePower * sum / 11.0f;
}

void SpectrumVis::Update() {
    // Nobody sees the bars when the spectrum is not read (a run that draws nothing): they
    // stay as they are.
    if (SpectrumKernel::spects.empty() || !SpectrumKernel::reading) return;
    if (!cached_) CacheBars();
    // -1 marks an unset speed, which is taken from sizePower once; later changes to sizePower
    // alter the heights but not the speed.
    if (sizePowerLerp == -1.0f) sizePowerLerp = sizePower;
    const float t = engine::Time::deltaTime() * sizePowerLerp;
    // No time has passed, or the speed is not positive: the bars keep their scale.
    if (t <= 0.0f) return;
    const float f = std::min(t, 1.0f);
    const bool x = stretchAxis == axisStrech::dx || stretchAxis == axisStrech::all;
    const bool y =
        stretchAxis == axisStrech::dy || stretchAxis == axisStrech::dyAndDz || stretchAxis == axisStrech::all;
    const bool z =
        stretchAxis == axisStrech::dz || stretchAxis == axisStrech::dyAndDz || stretchAxis == axisStrech::all;
    for (size_t k = 0; k < cubes.size() && k < _cachedCubeLocalScales.size(); ++k) {
        engine::Transform* bar = cubes[k];
        if (!bar) continue;
        const float target = std::clamp(Target(k), sizePowerMin, sizePowerMax);
        // Easing works on the cached scale, not the live one, so a scale set on the bar elsewhere
        // is overwritten here, and axes that are not stretched keep their cached value.
        engine::Vector3& s = _cachedCubeLocalScales[k];
        if (x) s.x += (target - s.x) * f;
        if (y) s.y += (target - s.y) * f;
        if (z) s.z += (target - s.z) * f;
        bar->SetLocalScale(s);
    }
}

void SpectrumVis::UpdateColor(engine::Color color) {
    barColor = color;
    if (!cached_) CacheBars();
    if (isUIImage) {
        // Images keep their own alpha, while sprites take the whole colour. When both flags are
        // set, the image branch wins.
        for (engine::Image* image : imagesCached)
            if (image) image->color = engine::Color(color.r, color.g, color.b, image->color.a);
    } else if (isSprite) {
        for (engine::SpriteRenderer* sprite : spritesCached)
            if (sprite) sprite->color = color;
    }
}

void SpectrumVis::SetAlphaRatio(float ratio) {
    // The fraction is cut off: 64 bars at a ratio of 0.3 give 19.2, so the index moves to 19.
    const int to = static_cast<int>(static_cast<float>(cubes.size()) * ratio);
    // Two running tweens would both write indexBeginAlpha, so the earlier one is stopped first.
    if (alphaTween_) alphaTween_->Kill();
    engine::WeakRef<SpectrumVis> self = this;
    alphaTween_ = engine::Tweens::Value(indexBeginAlpha, to, 0.33f, [self](int v) {
                      if (SpectrumVis* vis = self.get()) vis->indexBeginAlpha = v;
                  })->SetTarget(this, this);
}

// ---- SpectrumSize

void SpectrumSize::Start() {
    if (!theObject) theObject = transform();
    // This is the rest scale that Update returns to after a beat, so the object must have its
    // normal size when Start runs.
    oldLocalScale = theObject->localScale();
}

void SpectrumSize::Update() {
    if (!theObject) return;
    if (SpectrumKernel::IsBeat(audioChannel, audioSensibility)) {
        theObject->SetLocalScale({scaleFactorX, scaleFactorY, scaleFactorZ});
        // The beat frame shows the full beat scale; easing back starts with the next frame that
        // has no beat.
        return;
    }
    const float f = std::clamp(lerpTime * engine::Time::deltaTime(), 0.0f, 1.0f);
    const engine::Vector3 s = theObject->localScale();
    theObject->SetLocalScale(s + (oldLocalScale - s) * f);
}

// ---- SpectrumLight

void SpectrumLight::Start() {
    lt = GetComponent<engine::Light>();
    if (engine::Light* light = lt.get()) oldIntensity = light->intensity;
}

void SpectrumLight::Update() {
    engine::Light* light = lt.get();
    if (!light) return;
    if (SpectrumKernel::IsBeat(audioChannel, audioSensibility)) {
        // The flash follows the channel's current level, so louder beats light up more.
        light->intensity = SpectrumKernel::Bin(audioChannel) * SpectrumKernel::threshold * intensity;
        return;
    }
    light->intensity += (1.0f - light->intensity) * LerpFraction(lerpTime);
    oldIntensity = light->intensity;
}

// ---- SpectrumPartStartColor

void SpectrumPartStartColor::Update() {
    engine::ParticleSystem* ps = partEmitter.get();
    if (!ps) return;
    const bool beat = SpectrumKernel::IsBeat(audioChannel, audioSensibility);
    ps->startColor = beat ? beatColor : normalColor;
    ps->startSize = beat ? 2.0f : 1.0f;
}

// ---- SpectrumPartVelZ

void SpectrumPartVelZ::Update() {
    if (engine::ParticleSystem* ps = partEmitter.get())
        ps->velocityZMultiplier = SpectrumKernel::IsBeat(audioChannel, audioSensibility) ? particleVelocity : 0.0f;
}

// ---- ChannelDebug

void ChannelDebug::Start() {
    if (!theObject) theObject = transform();
    oldLocalScale = theObject->localScale();
    currentChannel = audioChannel;
}

void ChannelDebug::Update() {
    if (!theObject) return;
    if (SpectrumKernel::IsBeat(audioChannel, audioSensibility))
        theObject->SetLocalScale({scalefactor, scalefactor, scalefactor});
    // There is no return after a beat here, so easing already acts in the same frame: a beat scale
    // of 2 with a rest scale of 1 and a fraction of 0.1 shows as 1.9.
    const engine::Vector3 s = theObject->localScale();
    theObject->SetLocalScale(s + (oldLocalScale - s) * LerpFraction(lerpTime));
}

void ChannelDebug::OnDebugGui() {
    using engine::DebugGui;
    const float W = static_cast<float>(engine::Screen::width());
    const float H = static_cast<float>(engine::Screen::height());
    const int Wi = engine::Screen::width(), Hi = engine::Screen::height();
    DebugGui::Box({10, 10, W - 20, 25},
                  "USE THIS TOOL TO SETUP THE COMPONENTS VARS : AUDIO CHANNEL / AUDIO SENSIBILITY (Usually, only "
                  "channels 0 => 20 are useful)");
    static const std::array<std::string, CHANNEL_BUTTONS> LABELS = [] {
        std::array<std::string, CHANNEL_BUTTONS> labels;
        for (int i = 0; i < CHANNEL_BUTTONS; ++i) labels[static_cast<size_t>(i)] = std::to_string(i);
        return labels;
    }();
    // Whole-pixel division, so any remainder of the width is left over at the right.
    const int step = Wi / CHANNEL_BUTTONS;
    for (int i = 0; i < CHANNEL_BUTTONS; ++i) {
        // The background colour is shared GUI state that stays until changed, so it is set anew
        // before each control.
        DebugGui::backgroundColor = i == currentChannel ? engine::Color(1, 0, 0, 1) : engine::Color::white();
        if (DebugGui::Button({static_cast<float>(i * step + 12), H - 100, static_cast<float>(step), 25},
                             LABELS[static_cast<size_t>(i)])) {
            currentChannel = i;
            audioChannel = i;
        }
    }
    DebugGui::backgroundColor = engine::Color(0, 0, 0, 1);
    audioSensibility = DebugGui::HorizontalSlider({15, H - 60, W - 30, 40}, audioSensibility, 0.0f, 1.0f);
    DebugGui::backgroundColor = engine::Color::white();
    // The click result is ignored: this zero-height button serves as a marker that rises with the
    // slider. On a 1100-pixel-high screen it sits at y 831 for a sensibility of 0 and at 331 for
    // 0.5.
    DebugGui::Button({10, static_cast<float>(Hi - Hi / 4 + 6) - audioSensibility * H / 1.1f, W - 20, 0}, "");
    DebugGui::backgroundColor = engine::Color(0, 0, 0, 1);
    // The text is rebuilt only when the channel or sensibility has changed, which avoids
    // formatting strings on every GUI pass.
    if (statusChannel_ != currentChannel || statusSensibility_ != audioSensibility) {
        statusChannel_ = currentChannel;
        statusSensibility_ = audioSensibility;
        statusText_ = "AUDIO CHANNEL = " + std::to_string(currentChannel) +
                      " /  AROUND AUDIO SENSIBILITY VALUE = " + std::to_string(audioSensibility);
    }
    DebugGui::Box({10, H - 30, W - 20, 25}, statusText_);
}
