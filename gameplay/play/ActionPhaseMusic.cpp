/*
 * Fades the song's volume with one tween at a time and derives the playback time from the sample
 * counter.
 */
#include "gameplay/play/ActionPhaseMusic.h"

#include "engine/audio/AudioSource.h"
#include "engine/tween/Tweens.h"

void ActionPhaseMusic::SmoothVolume(float volumeStart, float volumeEnd, float duration) {
    // The old fade must end first, or two tweens would write the volume in turn.
    if (_curTween) _curTween->Kill();
    _curTween.reset();
    engine::AudioSource* source = _audioSource.get();
    if (!source) return;
    source->SetVolume(volumeStart);
    engine::WeakRef<engine::AudioSource> weak(source);
    _curTween = engine::Tweens::Value(volumeStart, volumeEnd, duration, [weak](float v) {
                    // The weak reference lets the source disappear during a fade.
                    if (engine::AudioSource* s = weak.get()) s->SetVolume(v);
                })->SetTarget(source, source);
}

float ActionPhaseMusic::GetTime() const {
    const engine::AudioSource* source = _audioSource.get();
    if (!source || !source->clip() || source->clip()->frequency() <= 0) return 0.0f;
    // For example, 66150 samples at 44100 Hz give 1.5 s.
    return static_cast<float>(source->timeSamples()) / static_cast<float>(source->clip()->frequency());
}

void ActionPhaseMusic::OnDestroy() {
    if (_curTween) _curTween->Kill();
    _curTween.reset();
}
