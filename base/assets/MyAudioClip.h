#pragma once
// A copy of a clip's decoded samples, kept so that the clip can be rebuilt later.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class MyAudioClip {
public:
    MyAudioClip(std::string name, int32_t samples, int32_t channels, int32_t frequency, bool stream,
                std::vector<float> data)
        : name(std::move(name)),
          samples(samples),
          channels(channels),
          frequency(frequency),
          stream(stream),
          data(std::move(data)) {}

    bool IsValid() const { return samples > 0 && channels > 0 && frequency > 0 && !data.empty(); }

    std::string name;
    int32_t samples;  // per channel
    int32_t channels;
    int32_t frequency;  // Hz
    bool stream;
    std::vector<float> data;  // samples x channels values, interleaved
};
