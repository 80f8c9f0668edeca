#pragma once
// The whole game toured end to end as a player goes through it, on the engine already started
// (headless on the virtual clock, or in a window): the splash, the loading scene, home, a
// search, a row's preview, a song played with auto play, back home, and the exit. Every
// step acts through the interface's event path (scripted touches and typed keys on widgets
// found by their object names) and waits for what the player would see, within a bounded
// number of frames. A frame of each screen is written to the output folder, and the report
// says what was seen; the first step that fails ends the tour with its reason.
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct TourOptions {
    // Where the frames go (tour-NN-name.png); empty: no frames.
    std::string outDir;
    float frameSeconds = 1.0f / 60.0f;
    // What the report names as the backend (for example "127.0.0.1:40123"); empty: none.
    std::string backend;
    // The player is a returning one, past the first-run tutorial (home shows the song lists,
    // not the first song choice); the record is made so in the writable folder before the start.
    bool returningPlayer = true;
    // Called after every frame the tour steps, with the name of the step it is in (a
    // benchmark times the frames of one screen).
    std::function<void(const std::string& step)> onFrame;
};

struct TourStep {
    std::string name;
    int64_t frames = 0;  // frames the step took
    std::string frame;   // the file of its frame, empty when none was written
    // Labels of that frame whose text ran past their box (a running marquee's does not count).
    std::vector<std::string> overflowing;
};

struct TourReport {
    bool ok = false;
    // The step that failed and why.
    std::string failedStep;
    std::string error;
    std::vector<TourStep> steps;
    // What each step saw (scene, counts, the song's result), by step name.
    nlohmann::ordered_json seen = nlohmann::ordered_json::object();
    int64_t frames = 0;
};

class AppTour {
public:
    // Starts the game at its splash (the scenes and home screens registered, the resources
    // set) and tours it. The engine must be up; the caller ends the process afterwards.
    static TourReport Run(const TourOptions& options);
    // The one JSON line of a report.
    static std::string ToJson(const TourReport& report);
    // The file name of step `index` (from 1) called `name`: "tour-01-splash.png".
    static std::string FrameName(int index, const std::string& name);
    // The game's settings (read from the resources folder) with the local environment pointed
    // at a backend on `host`:`port` with `tokenSecret` (empty: the settings' own): its web API
    // and its live song list.
    static void PointGameAt(const std::string& resourcesDir, const std::string& host, int port,
                            const std::string& tokenSecret);
};
