/*
 * Moves a volume along a straight line, one step per frame.
 */
#include "base/ui/animations/FadeAudioSource.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Await.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"

engine::Routine FadeAudioSource::StartFade(engine::AudioSource* audioSource, float duration, float targetVolume,
                                           std::function<void()> onCompleted) {
    // The source may be destroyed between frames; the timing then runs on and onCompleted is still
    // called.
    engine::WeakRef<engine::AudioSource> source(audioSource);
    float elapsed = 0.0f;
    const float start = source ? source->volume() : 0.0f;
    while (elapsed < duration) {
        elapsed += engine::Time::deltaTime();
        // From 1 to 0 over 2 seconds, 0.5 elapsed gives 0.75; the clamp stops the last frame from
        // overshooting.
        if (engine::AudioSource* s = source.get())
            s->SetVolume(start + engine::Mathf::Clamp01(elapsed / duration) * (targetVolume - start));
        co_await engine::WaitFrames(1);
    }
    if (onCompleted) onCompleted();
}
