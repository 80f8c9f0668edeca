#include "gameplay/spectrum/SpectrumComponents.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

float SpectrumKernel::Bin(int index) {
    if (index < 0 || static_cast<size_t>(index) >= spects.size()) return 0.0f;
    return spects[static_cast<size_t>(index)];
}

SpectrumKernel::SpectrumKernel() {
    spects.assign(BINS, 0.0f);
}

void SpectrumKernel::Update() {
    if (spects.size() != BINS) spects.assign(BINS, 0.0f);
    engine::AudioListener::GetSpectrumData(spects, 0, engine::FFTWindow::BlackmanHarris);
}

// ---- SpectrumVis

void SpectrumVis::Start() {
    if (!cached_) CacheBars();
}

void SpectrumVis::CacheBars() {
    cached_ = true;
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
    if (k < 5 || k + 5 >= count) return 0.0f;
    const int i = static_cast<int>(k);
    float sum = SpectrumKernel::Bin(i);
    static constexpr float DIV[] = {1.5f, 2.0f, 3.0f, 4.0f, 5.0f};
    for (int d = 1; d <= 5; ++d) sum += (SpectrumKernel::Bin(i - d) + SpectrumKernel::Bin(i + d)) / DIV[d - 1];
    return sizePower * sum / 11.0f;
}

void SpectrumVis::Update() {
    if (SpectrumKernel::spects.empty()) return;
    if (!cached_) CacheBars();
    if (sizePowerLerp == -1.0f) sizePowerLerp = sizePower;
    const float t = engine::Time::deltaTime() * sizePowerLerp;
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
        for (engine::Image* image : imagesCached)
            if (image) image->color = engine::Color(color.r, color.g, color.b, image->color.a);
    } else if (isSprite) {
        for (engine::SpriteRenderer* sprite : spritesCached)
            if (sprite) sprite->color = color;
    }
}

void SpectrumVis::SetAlphaRatio(float ratio) {
    const int to = static_cast<int>(static_cast<float>(cubes.size()) * ratio);
    if (alphaTween_) alphaTween_->Kill();
    engine::WeakRef<SpectrumVis> self = this;
    alphaTween_ = engine::Tweens::Value(indexBeginAlpha, to, 0.33f, [self](int v) {
                      if (SpectrumVis* vis = self.get()) vis->indexBeginAlpha = v;
                  })->SetTarget(this, this);
}

// ---- SpectrumSize

void SpectrumSize::Start() {
    if (!theObject) theObject = transform();
    oldLocalScale = theObject->localScale();
}

void SpectrumSize::Update() {
    if (!theObject) return;
    if (SpectrumKernel::IsBeat(audioChannel, audioSensibility)) {
        theObject->SetLocalScale({scaleFactorX, scaleFactorY, scaleFactorZ});
        return;
    }
    const float f = std::clamp(lerpTime * engine::Time::deltaTime(), 0.0f, 1.0f);
    const engine::Vector3 s = theObject->localScale();
    theObject->SetLocalScale(s + (oldLocalScale - s) * f);
}
