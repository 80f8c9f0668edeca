#pragma once
// The notes and audio clip of one run, built by the in-game controller from the playing
// song's chart model.
#include <cstdint>
#include <memory>
#include <vector>

class ConfigNote;
class ConfigNotes;
namespace engine {
class AudioClip;
}

class SongData {
public:
    // The chart's notes in chart order. They belong to `chart`, which this record keeps alive.
    std::vector<ConfigNote*> Notes;
    std::shared_ptr<engine::AudioClip> Music;
    std::shared_ptr<ConfigNotes> chart;

    SongData() = default;
    // Takes the notes of a chart model in its order.
    SongData(std::shared_ptr<ConfigNotes> chart, std::shared_ptr<engine::AudioClip> music);

    // The first note with that id, or null.
    ConfigNote* GetNote(int32_t nodeId) const;
};
