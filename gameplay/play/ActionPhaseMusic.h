#pragma once
// The song's audio source with its volume fades.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class AudioSource;
}

class ActionPhaseMusic : public engine::Component {
public:
    // Scene value.
    engine::WeakRef<engine::AudioSource> _audioSource;

    engine::AudioSource* AudioSource() const { return _audioSource.get(); }

    // Kills the running fade, sets the volume to `volumeStart` at once and fades to
    // `volumeEnd` over `duration` seconds.
    void SmoothVolume(float volumeStart, float volumeEnd, float duration);
    // The playback position from the sample counter, in seconds; 0 without a clip.
    float GetTime() const;
    bool IsFading() const { return _curTween && _curTween->IsActive(); }

protected:
    void OnDestroy() override;

private:
    engine::TweenPtr _curTween;
};
