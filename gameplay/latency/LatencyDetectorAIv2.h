#pragma once
// The audio output latency probe and the keeper of the player's own latency setting.
//
// The probe plays five nearly silent beeps one second apart through its audio source, each
// scheduled a little ahead on the DSP clock, and times how long each takes from its scheduled
// start to the first audible block of the source's output. The samples live for the whole
// run; the spawner adds GetCurrentLatencyInSecond() to every note's timing.
#include <atomic>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioSource;
}

class LatencyDetectorAIv2 : public engine::Component {
public:
    static constexpr float TEST_INTERVAL = 1.0f;
    static constexpr int DEFAULT_USER_LATENCY_IN_MILLISECONDS = 30;
    static constexpr const char* USER_LATENCY_KEY = "USER_DEVICE_LATENCY";
    static constexpr float AUDIBLE_LEVEL = 0.001f;

    // Process-wide results.
    static inline std::vector<float> latencySamples;
    static inline int testRuns = 5;
    static inline float averageLatency = -1.0f;

    // The clock the probe times beeps with, in seconds (a steady clock unless a test sets one).
    static inline std::function<double()> Clock;

    static float GetCurrentLatencyInSecond();
    static int GetUserLatencyInMilliseconds();
    static void SetUserLatencyInMilliseconds(int ms);
    static int GetDefaultUserLatencyInMilliseconds() { return DEFAULT_USER_LATENCY_IN_MILLISECONDS; }
    // A probe object with its audio source and beep, kept across scene loads until it has
    // measured; the app starts one before the first play.
    static LatencyDetectorAIv2* Spawn();
    // Forgets the samples, the average and the cached setting (tests, a new run).
    static void ResetAll();

    // Scene value: how far ahead of the DSP clock each beep is scheduled.
    float scheduleDelay = 0.1f;

    int CurrentRun() const { return currentRun; }
    bool IsWaitingForAudio() const { return isWaitingForAudio.load(); }
    // The audio-thread step: the source's own output block. Public for the tap and for tests.
    void OnAudioBlock(const float* samples, int frames, int channels);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    static double Now();
    void ScheduleBeep();
    void OnMeasured(float latency);

    static inline int _userLatencyInMilliseconds = 0;

    engine::WeakRef<engine::AudioSource> audioSource;
    double stopwatchStart = 0;
    std::atomic<bool> isWaitingForAudio{false};
    float detectedLatency = 0;
    int currentRun = 0;
    int receivedRuns = 0;
    float nextTestTime = 0;
    // Shared with the audio tap, so a block arriving after the probe is gone finds it dead.
    std::shared_ptr<std::atomic<LatencyDetectorAIv2*>> self_;
};
