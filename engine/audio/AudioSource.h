#pragma once
// A source of sound on a scene object: one clip with play, pause, stop, a playback position,
// volume and looping, plus one-shot sounds layered on top.
//
//   * isPlaying() is true from the moment a start is asked for (Play, or PlayScheduled for a
//     later DSP time) until the clip ends, Stop is called or the source is paused; one-shots
//     still sounding count as playing.
//   * Play() starts from the current position (time()/timeSamples(), 0 after Stop or after
//     the clip ended); on a source that is already playing it starts over from 0.
//   * time() never steps backwards while the clip plays: between two device callbacks it
//     moves on with the steady clock; in a headless run it is the exact mixed position.
//   * Changing the clip stops the source and puts its position back to 0.
//   * playOnAwake is off unless set: when on, the source plays when it is enabled.
//   * Disabling or destroying the source stops it and its one-shots.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    using SampleTap = AudioMixer::SampleTap;

    AudioSource();
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClip> clip);

    void Play();
    // Starts at the DSP time `dspTime` (AudioSettings::dspTime()); at once when it has passed.
    void PlayScheduled(double dspTime);
    void Pause();
    void UnPause();
    void Stop();
    // Plays `clip` once over whatever the source plays, at volume() × volumeScale.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

    bool isPlaying() const;

    // Playback position of the clip, in seconds and in frames ("samples").
    float time() const;
    void SetTime(float seconds);
    int timeSamples() const;
    void SetTimeSamples(int samples);

    float volume() const { return volume_; }
    void SetVolume(float volume);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    // Every block of this source's own output (its clip and one-shots, after volume) is
    // handed to `tap` on the audio thread, before it is added to the mix. An empty function
    // removes it. The tap must be quick and must not call back into the audio API.
    void SetSampleTap(SampleTap tap);

    // Once per frame for every source: frees finished one-shots and starts plays that waited
    // for a clip still loading. Engine internal.
    static void UpkeepAll();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot {
        int voice = -1;
        float volumeScale = 1.0f;
        std::shared_ptr<AudioClip> clip;
    };
    void EnsureVoice();
    void BindClip();  // hands the clip's samples to the voice when they are there
    void StartMain(int64_t dspFrame);
    void StopOneShots();
    void Upkeep();
    // Something is to be looked after at the next upkeep (a clip to bind, a start waiting for
    // its clip, one-shots to free when they end).
    void WaitForUpkeep();
    void ReleaseAll();
    double PositionFrames() const;

    std::shared_ptr<AudioClip> clip_;
    bool clipBound_ = false;
    int voice_ = -1;
    std::vector<OneShot> oneShots_;
    float volume_ = 1.0f;
    bool loop_ = false;
    bool playOnAwake_ = false;
    // A start asked for while the clip was still loading: -2 none, -1 now, else a DSP frame.
    int64_t pendingStart_ = -2;
    // Position kept while no voice holds the clip (before it is bound or loaded).
    int64_t parkedPosition_ = 0;
    // The monotonic guard of time(): the last answer for the current voice epoch.
    mutable double lastPosition_ = 0;
    mutable uint32_t lastEpoch_ = 0;
    // The mixer's voice version and the voice of that answer: while neither moved, it holds.
    mutable uint64_t readVersion_ = UINT64_MAX;
    mutable int readVoice_ = -1;
    SampleTap tap_;
    bool upkept_ = false;  // waits for an upkeep
};

}  // namespace engine
