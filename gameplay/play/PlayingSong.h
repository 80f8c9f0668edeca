#pragma once
// The song chosen for the next play, carried from home to gameplay. The loading transition
// fills in the clip and the chart; the chart as it was fetched stays so that a retry can
// rebuild it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/GameEnums.h"
#include "content/ChartBytes.h"

class CfgSong;
class ConfigNotes;
namespace engine {
class AudioClip;
}

class PlayingSong {
public:
    std::shared_ptr<::CfgSong> CfgSong;
    std::shared_ptr<engine::AudioClip> Clip;
    std::shared_ptr<ConfigNotes> CsvNotes;
    ChartBytes CsvRaw;
    // Where the play was started from, sent with analytics ("retry_button", ...).
    std::string StartSongLocation;
    // The home list's filters when the song was chosen.
    Difficulty FilterDifficulty = Difficulty::None;
    Genre FilterGenre = Genre::None;
};
