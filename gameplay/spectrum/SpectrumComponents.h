#pragma once
// Objects that react to the music: SpectrumKernel samples the spectrum of everything playing
// once a frame into a shared array; SpectrumVis scales one bar per bin; the single-bin
// components scale an object on a beat of their bin.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/DebugGui.h"

namespace engine {
class Image;
class Light;
class ParticleSystem;
class SpriteRenderer;
class Transform;
}  // namespace engine

class SpectrumKernel : public engine::Component {
public:
    static constexpr int BINS = 1024;
    // The shared spectrum; empty until a sampler exists.
    static inline std::vector<float> spects;
    static inline float threshold = 3.0f;
    // Off for a run that draws no frame (the headless autoplay): what the spectrum drives is
    // only ever seen, and reading it makes the output mix and the song's clip decode.
    static inline bool reading = true;

    // The bin's value, 0 for a bin outside the spectrum (or no spectrum yet).
    static float Bin(int index);
    // A bin is on a beat when its value times the threshold reaches the sensitivity.
    static bool IsBeat(int channel, float sensibility) { return Bin(channel) * threshold >= sensibility; }

    SpectrumKernel();

protected:
    void Update() override;
};

class SpectrumVis : public engine::Component {
public:
    enum class axisStrech { dx = 0, dy = 1, dz = 2, dyAndDz = 3, all = 4 };

    // Scene values: one bar per bin, by index (at most 1024).
    std::vector<engine::Transform*> cubes;
    bool isUIImage = false;
    bool isSprite = false;
    bool isAverageScale = false;
    engine::Color barColor = engine::Color::white();
    float sizePower = 20.0f;
    float sizePowerMin = 1.0f;
    float sizePowerMax = 2.0f;
    float sizePowerLerp = -1.0f;
    axisStrech stretchAxis = axisStrech::dy;

    // Caches the bars, their scales and their images or sprites (when created, or when the
    // bars are set later).
    void CacheBars();
    void UpdateColor(engine::Color color);
    void SetAlphaRatio(float ratio);
    int IndexBeginAlpha() const { return indexBeginAlpha; }

protected:
    void Start() override;
    void Update() override;

private:
    float Target(size_t k) const;

    std::vector<engine::Vector3> _cachedCubeLocalScales;
    std::vector<engine::Image*> imagesCached;
    std::vector<engine::SpriteRenderer*> spritesCached;
    int indexBeginAlpha = -1;
    bool cached_ = false;
    engine::TweenPtr alphaTween_;
};

// Scales an object up on a beat of its bin and lets it ease back between beats.
class SpectrumSize : public engine::Component {
public:
    engine::Transform* theObject = nullptr;
    int audioChannel = 4;
    float audioSensibility = 0.15f;
    float scaleFactorX = 4, scaleFactorY = 4, scaleFactorZ = 4;
    float lerpTime = 5;

protected:
    void Start() override;
    void Update() override;

private:
    engine::Vector3 oldLocalScale{1, 1, 1};
};

// A lamp that flashes on a beat of its bin and eases back to intensity 1 between beats.
class SpectrumLight : public engine::Component {
public:
    int audioChannel = 4;
    float audioSensibility = 0.15f;
    float intensity = 3;
    float lerpTime = 2;

    float OldIntensity() const { return oldIntensity; }

protected:
    void Start() override;
    void Update() override;

private:
    engine::WeakRef<engine::Light> lt;
    float oldIntensity = 1;
};

// Particles born red and large on a beat of the bin, grey and small otherwise.
class SpectrumPartStartColor : public engine::Component {
public:
    engine::WeakRef<engine::ParticleSystem> partEmitter;
    int audioChannel = 3;
    float audioSensibility = 0.1f;
    engine::Color beatColor{1, 0, 0, 1};
    engine::Color normalColor{0.5f, 0.5f, 0.5f, 1};

protected:
    void Update() override;
};

// Particles pushed along z on a beat of the bin.
class SpectrumPartVelZ : public engine::Component {
public:
    engine::WeakRef<engine::ParticleSystem> partEmitter;
    int audioChannel = 3;
    float audioSensibility = 0.1f;
    float particleVelocity = 50;

protected:
    void Update() override;
};

// A setup overlay for the single-bin components: pick one of the first 40 bins and a
// sensitivity and watch an object pulse with it.
class ChannelDebug : public engine::DebugGuiBehaviour {
public:
    static constexpr int CHANNEL_BUTTONS = 40;

    engine::Transform* theObject = nullptr;
    int audioChannel = 4;
    float audioSensibility = 0.15f;
    float scalefactor = 2;
    float lerpTime = 5;

    int CurrentChannel() const { return currentChannel; }
    void OnDebugGui() override;

protected:
    void Start() override;
    void Update() override;

private:
    int currentChannel = 4;
    engine::Vector3 oldLocalScale{1, 1, 1};
    // The overlay's bottom line, rebuilt only when what it shows changes.
    std::string statusText_;
    int statusChannel_ = -1;
    float statusSensibility_ = -1;
};
