#pragma once
// A whole play of one embedded song with auto play, headless on the virtual clock: the real
// play scene with its controller, the song's audio and chart taken from the resources and
// generated-resources folders, and the result of the game at the end.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/GameEnums.h"

class PlayerProgress;

struct AutoplayOptions {
    // 0: the first song of the embedded catalogue that is not a tutorial.
    int32_t songId = 0;
    // Virtual seconds per wall second; 0 or less: as fast as it can.
    double rate = 0.0;
    std::string resourcesDir;
    // Where the build writes the songs' audio and encrypted charts.
    std::string generatedDir;
    float frameSeconds = 1.0f / 60.0f;
    // Development: the play scene builds its lane-switch templates with the first generation
    // of switch views, whatever its settings asset says.
    bool firstGenerationSwitchViews = false;
    // When set, the song is entered as a play chosen at home is: this moves to the play scene
    // (through the loading scene, which fetches the song and makes it the playing song) and
    // answers false with the reason when it could not. Unset: the song is fetched here.
    std::function<bool(const std::shared_ptr<struct CfgSong>& song, float frameSeconds, std::string& error)> enterPlay;
    // Called every frame with the song time and the song length.
    std::function<void(float time, float length)> onProgress;
    // The player's records: the result is stored there with the best-result rule and written
    // before the run returns. None: the result is stored nowhere.
    PlayerProgress* records = nullptr;
    // The run draws no frame (the headless process): the play's visuals that follow the
    // output spectrum are not fed. The play and its result are the same either way.
    bool drawsNothing = false;
};

struct AutoplayReport {
    bool ok = false;
    std::string error;
    int32_t songId = 0;
    bool isTutorial = false;
    Difficulty difficulty = Difficulty::None;
    // Notes of the chart that are played (not skipped).
    int32_t notes = 0;
    int32_t score = 0;
    int32_t maxScore = 0;
    Prize prize = Prize::Star_0;
    int32_t perfectPlus = 0;
    int32_t perfect = 0;
    int32_t great = 0;
    int32_t stage = 0;
    float seconds = 0.0f;
    int64_t frames = 0;
    // Played notes of kinds that have a note view, and those of them not judged PerfectPlus.
    int32_t notesWithView = 0;
    std::vector<int32_t> notPerfectPlusIds;
    bool hasSwitchNotes = false;
    // The stored best score of the song before this play (0 when never played), and whether
    // this play beat it.
    int32_t best = 0;
    bool newBest = false;
};

class ConfigNotes;
struct PlayResultData;
namespace engine {
class AudioClip;
}

class AutoplayRun {
public:
    // Plays the song in the engine as it is (the caller resets it before and after).
    static AutoplayReport Play(const AutoplayOptions& options);
    // Prepares the song as the playing song and loads the play scene with its controller, for
    // a play by hand: the start prompt starts it. False with the reason on failure.
    static bool LoadSongScene(const AutoplayOptions& options, std::string& error);
    // The report of a game that has ended with `result`, for its chart (the notes played).
    static AutoplayReport ReportOf(const PlayResultData& result, const ConfigNotes& chart);
    // The one-line JSON summary of a report.
    static std::string ToJson(const AutoplayReport& report);
    // Song ids of the embedded catalogue, in catalogue order; empty when it cannot be read.
    static std::vector<int32_t> CatalogueSongIds(const std::string& resourcesDir);

private:
    // Reads the song's record, chart and audio and makes them the playing song.
    static bool PrepareSong(const AutoplayOptions& options, AutoplayReport& report, std::shared_ptr<ConfigNotes>& chart,
                            std::shared_ptr<engine::AudioClip>& clip);
};
