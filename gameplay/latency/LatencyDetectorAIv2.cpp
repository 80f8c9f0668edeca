/*
 * Measures how late the audio output is and keeps the player's own latency value. Update sends a
 * beep per interval, ScheduleBeep starts the stopwatch and raises isWaitingForAudio, and
 * OnAudioBlock, on the audio thread, stops the time at the first audible block. The result travels
 * through the main thread queue to OnMeasured, which collects it and, after the last run, averages
 * and destroys the object. The results are static, so they outlive the probe.
 */
#include "gameplay/latency/LatencyDetectorAIv2.h"

#include <chrono>
#include <cmath>
#include <numeric>
#include <span>
#include <string>

#include "base/core/MyDebug.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/ResetRegistrar.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/storage/StoredSettings.h"

namespace {
// The samples and the cached setting belong to one run of the app.
const engine::ResetRegistrar kResetLatency([] { LatencyDetectorAIv2::ResetAll(); });
const engine::ResetToInitial kResetLatencySetup(LatencyDetectorAIv2::testRuns, LatencyDetectorAIv2::Clock);
}  // namespace

float LatencyDetectorAIv2::GetCurrentLatencyInSecond() {
    if (latencySamples.empty()) return 0.0f;
    // Until testRuns samples are in and averaged, the newest sample stands in for the average; a
    // negative average means none has been worked out.
    if (static_cast<int>(latencySamples.size()) < testRuns || averageLatency < 0.0f) return latencySamples.back();
    return averageLatency;
}

int LatencyDetectorAIv2::GetUserLatencyInMilliseconds() {
    // Zero marks the cache as empty, so a setting of exactly 0 is read from storage again on each
    // call, with the same result.
    if (_userLatencyInMilliseconds != 0) return _userLatencyInMilliseconds;
    _userLatencyInMilliseconds = engine::StoredSettings::GetInt(USER_LATENCY_KEY, DEFAULT_USER_LATENCY_IN_MILLISECONDS);
    return _userLatencyInMilliseconds;
}

void LatencyDetectorAIv2::SetUserLatencyInMilliseconds(int ms) {
    _userLatencyInMilliseconds = ms;
    engine::StoredSettings::SetInt(USER_LATENCY_KEY, ms);
}

// Puts the marks back to "not averaged" (-1) and "not loaded" (0); the stored setting itself
// stays, and the next read fetches it again.
void LatencyDetectorAIv2::ResetAll() {
    latencySamples.clear();
    averageLatency = -1.0f;
    _userLatencyInMilliseconds = 0;
}

LatencyDetectorAIv2* LatencyDetectorAIv2::Spawn() {
    engine::GameObject* go = engine::GameObject::Create("LatencyDetector");
    engine::SceneManager::DontDestroyOnLoad(go);
    auto* source = go->AddComponent<engine::AudioSource>();
    // A 50 ms 1 kHz beep; at the probe's volume it is all but silent. Its samples are made
    // when it is first mixed: a run that never plays it never computes them.
    constexpr int RATE = 48000, LENGTH = RATE / 20;
    // 48000 / 20 gives 2400 mono samples, which is 50 whole cycles of the tone.
    source->SetClip(engine::AudioClip::CreateDeferred("latency-beep", LENGTH, 1, RATE, [](std::span<float> data) {
        for (size_t i = 0; i < data.size(); ++i)
            data[i] = 0.8f * std::sin(6.2831853f * 1000.0f * static_cast<float>(i) / RATE);
    }));
    return go->AddComponent<LatencyDetectorAIv2>();
}

double LatencyDetectorAIv2::Now() {
    if (Clock) return Clock();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void LatencyDetectorAIv2::Start() {
    engine::AudioSource* source = gameObject()->GetComponent<engine::AudioSource>();
    // Without a source audioSource stays empty, and Update then never sends a beep.
    if (!source) return;
    audioSource = source;
    source->SetPlayOnAwake(false);
    source->SetLoop(false);
    // Even scaled by this volume the beep's peak of 0.8 is 0.008, above AUDIBLE_LEVEL (0.001); a
    // change to either value has to keep that order.
    source->SetVolume(0.01f);
    self_ = std::make_shared<std::atomic<LatencyDetectorAIv2*>>(this);
    auto self = self_;
    source->SetSampleTap([self](const float* samples, int frames, int channels) {
        if (LatencyDetectorAIv2* probe = self->load()) probe->OnAudioBlock(samples, frames, channels);
    });
    nextTestTime = engine::Time::realtimeSinceStartup() + TEST_INTERVAL;
}

void LatencyDetectorAIv2::OnDestroy() {
    // The tap and the posted results hold this shared cell, not the probe, so whichever of them
    // loads it after this store gets null and does nothing.
    if (self_) self_->store(nullptr);
    if (engine::AudioSource* source = audioSource.get()) source->SetSampleTap({});
}

void LatencyDetectorAIv2::Update() {
    // currentRun counts beeps sent, receivedRuns counts results; sending stops at testRuns while
    // the object stays for the results still due.
    if (!audioSource.get() || currentRun >= testRuns) return;
    const float now = engine::Time::realtimeSinceStartup();
    if (now < nextTestTime) return;
    ScheduleBeep();
    ++currentRun;
    // Counted from now and not from the planned time, so a long frame does not bring two beeps
    // close together.
    nextTestTime = now + TEST_INTERVAL;
}

void LatencyDetectorAIv2::ScheduleBeep() {
    engine::AudioSource* source = audioSource.get();
    source->PlayScheduled(engine::AudioSettings::dspTime() + scheduleDelay);
    // The stopwatch starts before the flag is raised, so the audio thread never reads a stale start.
    stopwatchStart = Now();
    detectedLatency = 0;
    isWaitingForAudio.store(true);
}

void LatencyDetectorAIv2::OnAudioBlock(const float* samples, int frames, int channels) {
    if (!isWaitingForAudio.load() || !samples || frames <= 0 || channels <= 0) return;
    const int count = frames * channels;
    bool audible = false;
    for (int i = 0; i < count; ++i)
        if (std::fabs(samples[i]) > AUDIBLE_LEVEL) {
            audible = true;
            break;
        }
    if (!audible) return;
    // The beep was scheduled `scheduleDelay` ahead: that wait is the probe's own, not the
    // device's, so it is taken off.
    const float elapsed = static_cast<float>(Now() - stopwatchStart);
    // With a scheduleDelay of 0.1, a beep heard 0.14 s after the stopwatch started gives 0.04 s;
    // one heard before the delay is over counts as 0.
    const float latency = std::max(0.0f, elapsed - scheduleDelay);
    // Lowered at the first audible block, so the later blocks of the same beep are not measured
    // again.
    isWaitingForAudio.store(false);
    auto self = self_;
    // latencySamples is a plain vector without a lock, so the sample is added on the main thread
    // and not here.
    engine::MainThreadQueue::Post([self, latency] {
        if (LatencyDetectorAIv2* probe = self ? self->load() : nullptr) probe->OnMeasured(latency);
    });
}

void LatencyDetectorAIv2::OnMeasured(float latency) {
    detectedLatency = latency;
    latencySamples.push_back(latency);
    ++receivedRuns;
    if (currentRun < testRuns || receivedRuns < testRuns) return;
    // Every sample of the run counts, so a second probe averages with the first.
    const float sum = std::accumulate(latencySamples.begin(), latencySamples.end(), 0.0f);
    averageLatency = sum / static_cast<float>(latencySamples.size());
    MyDebug::Log("Average latency over " + std::to_string(latencySamples.size()) +
                 " runs: " + std::to_string(averageLatency * 1000.0f) + " ms");
    engine::Object::Destroy(gameObject());
}
