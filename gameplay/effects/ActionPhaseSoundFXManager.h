#pragma once
// The in-game sound effects: streak up and down, finished stage, miss, the tutorial and
// resume prompts' taps, and the dynamic source that plays the return-note, two-thumb start
// and looped tap-to-start sounds. Sources and clips are scene values; an empty one is silent.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class ActionPhaseSoundFXManager : public engine::Component {
public:
    static constexpr float RETURN_NOTE_VOLUME = 0.4f;
    static constexpr float THUMB_START_VOLUME = 0.9f;
    static constexpr float TAP_TO_START_VOLUME = 0.8f;
    // Where the clips are among the resources: one per source, named after it
    // ("Sounds/StreakGet"), and "ReturnNote", "TwoThumbStart" and "TapToStart".
    static constexpr const char* SOUNDS_FOLDER = "Sounds";

    // Scene values.
    engine::WeakRef<engine::AudioSource> _asStreakGet;
    engine::WeakRef<engine::AudioSource> _asStreakLost;
    engine::WeakRef<engine::AudioSource> _asFinishedStage;
    engine::WeakRef<engine::AudioSource> _asMiss;
    engine::WeakRef<engine::AudioSource> _asTapNow;
    engine::WeakRef<engine::AudioSource> _asTapPerfect;
    engine::WeakRef<engine::AudioSource> _asDynamic;
    std::shared_ptr<engine::AudioClip> _returnNote;
    std::shared_ptr<engine::AudioClip> _twoThumbStart;
    std::shared_ptr<engine::AudioClip> _tapToStart;

    void Play_StreakGet();
    void Play_StreakLost();
    void Play_FinishedStage();
    void Play_Miss();
    void Play_TapNow();
    void Play_TapPerfect();
    void Play_ReturnNote();
    void Play_ThumbStart();
    void Play_TapToStart();
    void StopDynamicSFX();

    static void Play(const engine::WeakRef<engine::AudioSource>& source);
};
