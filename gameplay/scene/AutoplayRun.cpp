/*
 * Plays one song to its end without a person and turns the outcome into a report. Play installs
 * the seams, lets PrepareSong choose the song and make it the playing song, brings up the play
 * scene, then steps frames until the controller says the game has ended. ReportOf reads the result
 * together with the chart, whose notes carry their judgements by then. LoadSongScene shares the
 * preparation but installs no seams and stops once the controller exists. Failures come back as a
 * reason, through Fail, from whichever step could not go on.
 */
#include "gameplay/scene/AutoplayRun.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "common/GameStaticFlag.h"
#include "common/InGameMessageType.h"
#include "content/CfgSong.h"
#include "content/ConfigNote.h"
#include "content/ConfigNotes.h"
#include "content/ContentSettings.h"
#include "content/CsvCfgSongListMapping.h"
#include "content/DataHelper.h"
#include "content/providers/MyConfigManager.h"
#include "content/providers/SongMp3Manager.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/EnumTable.h"
#include "engine/core/FrameDrawing.h"
#include "engine/core/Messenger.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/net/LoadingFrame.h"
#include "gameplay/input/NoteViewsManager.h"
#include "gameplay/notes/switch/SwitchNoteTemplates.h"
#include "gameplay/play/ActionPlaySettings.h"
#include "gameplay/play/GlobalSharedData.h"
#include "gameplay/play/PlaySession.h"
#include "gameplay/play/rules/ScoreFormulaV2.h"
#include "gameplay/scene/GameRunTime.h"
#include "gameplay/scene/GameplaySceneBuilder.h"
#include "gameplay/scene/NBLiteManager.h"
#include "gameplay/scene/NBLiteSceneParts.h"
#include "gameplay/seams/PlaySeams.h"
#include "gameplay/spectrum/SpectrumComponents.h"
#include "gameplay/tutorial/TapToStart.h"

namespace {

// The player of an autoplay run: auto play on, no dialogs, no events. The result is stored
// in the player's records when the run is given them, else nowhere.
class AutoplaySeams final : public PlayerProgress,
                            public PlayNavigation,
                            public PlayDialogs,
                            public PlayRecommendations,
                            public PlayAnalytics {
public:
    // Not owned. ServicesScope sets it for one run and clears it afterwards, so the caller's
    // object has to live as long as the run.
    PlayerProgress* records = nullptr;

    void IncStartedCount() override {
        if (records) records->IncStartedCount();
    }
    void IncFinishedCount() override {
        if (records) records->IncFinishedCount();
    }
    void IncEndedCount() override {
        if (records) records->IncEndedCount();
    }
    bool Vibrations() override { return false; }
    bool IsContentTool() override { return false; }
    bool IsAutoPlay() override { return true; }
    bool IsShowNoteId() override { return false; }
    int32_t UserLatencyMs() override { return 0; }
    // Without records each song answers as never played, so no earlier best is found for it.
    std::optional<SongStatModel> FindSongStat(int32_t songId) override {
        return records ? records->FindSongStat(songId) : std::nullopt;
    }
    void UpsertSongStat(const SongStatModel& stat, bool increasePlayedCount) override {
        if (records) records->UpsertSongStat(stat, increasePlayedCount);
    }
    void PushDataToServerAfterSeconds(float seconds) override {
        if (records) records->PushDataToServerAfterSeconds(seconds);
    }
    void CommitNow() override {
        if (records) records->CommitNow();
    }
    // The first-run tutorial is not the autoplay's business: it never moves the step on.
    SequenceTutorialStep GetSequenceTutorialStep() override { return SequenceTutorialStep::Step7_DONE; }
    void SetSequenceTutorialStep(SequenceTutorialStep) override {}
    void SetIsShowedSwipeANoteTutorial(bool) override {}

    void GoHome(float) override {}

    void ShowResultDialog(const PlayResultData&) override {}
    void ShowPauseDialog(NBLiteManager*) override {}
    void ShowContentToolDialog(NBLiteManager*) override {}
    void HideContentToolDialog() override {}

    std::vector<std::shared_ptr<CfgSong>> Find10RecommendSong() override { return {}; }
    std::shared_ptr<CfgSong> FindNextSong(const std::shared_ptr<CfgSong>&) override { return nullptr; }

    void LogFunnelEventOnce(const std::string&) override {}
    void LogEndGame(MissingReason, const SongStatModel&, const PlaySession&, bool) override {}
    void LogStartGame() override {}
    void LogStartScreenExit(const std::string&) override {}
    void LogTutorialStart(const std::string&) override {}
    void LogTutorialEnd(const std::string&, int32_t, const std::string&) override {}

    // One object fills all five interfaces; each `this` converts to the base class its place in
    // PlaySeams wants. The pointers remain usable after a run because the object is a
    // function-local static.
    PlaySeams All() { return {this, this, this, this, this}; }
};

// Installs the autoplay's seams for the life of the run; afterwards no later scene of the
// process sets this song up again. The seams object lives for the process: the play scene
// may outlive the run until the engine is reset.
struct ServicesScope {
    static AutoplaySeams& Seams() {
        // survives Engine::Reset: its one value is set and cleared by ServicesScope
        static AutoplaySeams seams;
        return seams;
    }
    // The comma expression sets the records before the seams are handed to the scope, so whatever
    // first calls through them already reaches the right records.
    explicit ServicesScope(PlayerProgress* records) : scope((Seams().records = records, Seams().All())) {}
    // Destroyed after the destructor body below has run, so the records are already unset when
    // this scope ends.
    PlaySeamsScope scope;
    ~ServicesScope() {
        // A scene that outlives the run can still call the seams. With the pointer null those
        // calls are dropped instead of reaching a records object the caller may have destroyed.
        Seams().records = nullptr;
        GlobalSharedData::PlayingSong.reset();
    }
};

// Reads the file straight from the given folder instead of through engine::Resources, so it needs
// no folders set up. Binary mode hands Parse the bytes exactly as stored. A file that cannot be
// opened gives an empty list.
std::vector<std::shared_ptr<CfgSong>> ReadCatalogue(const std::string& resourcesDir) {
    std::ifstream file(resourcesDir + "/" + CsvCfgSongListMapping::RESOURCE_PATH + ".csv", std::ios::binary);
    if (!file) return {};
    std::ostringstream text;
    text << file.rdbuf();
    return CsvCfgSongListMapping::Parse(text.str());
}

// Fetches the song's clip and chart through the song fetch, stepping frames until it answers.
// Network answers take wall time: the wait is bounded by that, not by a frame count.
bool FetchSong(const std::shared_ptr<CfgSong>& song, float frameSeconds, std::shared_ptr<engine::AudioClip>& clip,
               ChartBytes& chart, std::string& error) {
    // `error` must arrive empty: the failure callback keeps the first text it finds there, and the
    // return value counts any text as a failure.
    SongMp3Manager* manager = SongMp3Manager::Instance();
    if (!manager) {
        error = "the engine is shutting down";
        return false;
    }
    bool done = false;
    // The callbacks write to `done` and to this function's arguments by reference. Nothing may
    // return between here and Abort below, or a later answer could write to variables that are
    // gone.
    manager->DownloadLongMp3(
        song,
        [&](std::shared_ptr<CfgSong>, SongMp3Manager::Clip c, ChartBytes bytes) {
            clip = std::move(c);
            chart = std::move(bytes);
            done = true;
        },
        nullptr,
        [&](std::shared_ptr<CfgSong>, bool isAudio) {
            // Audio and chart may both fail: the first reason is the one told.
            if (error.empty()) error = isAudio ? "no audio" : "no chart";
            done = true;
        });
    // A zero or negative frame length falls back to 1/60 s, so that each loading frame moves time
    // forward.
    const float dt = frameSeconds > 0.0f ? frameSeconds : 1.0f / 60.0f;
    // The steady clock keeps the limit at 60 s even if the system time is changed during the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done && std::chrono::steady_clock::now() < deadline) engine::StepLoadingFrame(dt);
    if (!done) error = "no answer within 60 s";
    manager->Abort();
    // Answering is not enough: a success that brings a null clip or an empty chart is still
    // refused, and so is any answer after which a failure reason was recorded.
    return done && error.empty() && clip && !chart.empty();
}

// Returns false so that a function returning bool can fail in one statement; Play uses it with a
// comma and returns the report itself. Fields already filled, such as the song id, stay in the
// report.
bool Fail(AutoplayReport& report, std::string error) {
    report.ok = false;
    report.error = std::move(error);
    return false;
}

}  // namespace

// Leaves the engine's resource folders as they are, unlike PrepareSong. Null entries are passed
// over, so the list may be shorter than the catalogue.
std::vector<int32_t> AutoplayRun::CatalogueSongIds(const std::string& resourcesDir) {
    std::vector<int32_t> ids;
    for (const auto& song : ReadCatalogue(resourcesDir))
        if (song) ids.push_back(song->ID);
    return ids;
}

// Two routes lead to the same outcome. With `enterPlay` the callback makes the playing song, and
// the clip and chart are taken from there; without it they are fetched here and the playing song
// is filled by hand. On true, the clip is set and the chart is valid with at least one record; on
// false, the report holds the reason.
bool AutoplayRun::PrepareSong(const AutoplayOptions& options, AutoplayReport& report,
                              std::shared_ptr<ConfigNotes>& chart, std::shared_ptr<engine::AudioClip>& clip) {
    // Written before anything can fail, so a failed report still names the song asked for. The id
    // of the song actually chosen replaces it below, which matters when 0 was asked for.
    report.songId = options.songId;

    // The embedded list, read as the shell reads it: the shell's read that follows takes copies of
    // the songs parsed here.
    engine::Resources::SetFolders({options.resourcesDir, options.generatedDir});
    const auto catalogue = CsvCfgSongListMapping::ReadFromResources();
    if (catalogue.empty())
        return Fail(report, "cannot read the embedded song list in " + options.resourcesDir + "/" +
                                CsvCfgSongListMapping::RESOURCE_PATH + ".csv");
    std::shared_ptr<CfgSong> song;
    for (const auto& s : catalogue) {
        if (!s) continue;
        // A positive id matches any song, a tutorial too; otherwise the first song that is not a
        // tutorial wins. With a tutorial 1 followed by songs 2 and 3, asking for 0 picks 2 and
        // asking for 1 picks 1.
        if (options.songId > 0 ? s->ID == options.songId : !s->IsTutorial) {
            song = s;
            break;
        }
    }
    if (!song)
        return Fail(report, options.songId > 0 ? "unknown song id " + std::to_string(options.songId)
                                               : std::string("the embedded song list has no song to play"));
    report.songId = song->ID;
    report.isTutorial = song->IsTutorial;
    report.difficulty = song->Difficulty;

    ContentSettings::Load(options.resourcesDir + "/" + ContentSettings::RESOURCE_PATH);
    const std::string id = std::to_string(song->ID);
    // The media come through the song fetch, as they do for a play started from home: the
    // embedded bundle, the disk cache or the network.
    for (int32_t embedded : MyConfigManager::EmbedSongIdsFromSettings())
        if (embedded == song->ID) song->IsEmbedSong = true;
    ChartBytes chartBytes;
    std::string fetchError;
    if (options.enterPlay) {
        // Set before the callback, which moves to the play scene where the switch templates are
        // built. It is a static and is written when false as well, so one run's choice does not
        // carry over to the next.
        SwitchNoteTemplates::ForceFirstGeneration = options.firstGenerationSwitchViews;
        if (!options.enterPlay(song, options.frameSeconds, fetchError))
            return Fail(report, "song " + id + " could not be played: " + fetchError);
        // The callback's true is not taken as proof: the playing song must really hold a clip and
        // a valid chart with records before the run goes on.
        const auto& playing = GlobalSharedData::PlayingSong;
        if (!playing || !playing->Clip || !playing->CsvNotes || !playing->CsvNotes->IsValid() ||
            playing->CsvNotes->Records.empty())
            return Fail(report, "song " + id + " has no playable chart and audio");
        // Ownership is shared with the playing song, so the notes ReportOf looks at later belong
        // to this same chart object.
        clip = playing->Clip;
        chart = playing->CsvNotes;
        return true;
    }
    if (!FetchSong(song, options.frameSeconds, clip, chartBytes, fetchError))
        return Fail(report, "song " + id + " could not be fetched: " + fetchError);

    const auto settings = ActionPlaySettings::Load(options.resourcesDir);
    // The base speed goes into the chart's constructor with the song's own speed rates, so it must
    // be known first. When the settings do not load, 4.0 stands in.
    const float baseSpeed = settings ? settings->baseVelocity.z : 4.0f;
    chart = std::make_shared<ConfigNotes>(chartBytes, baseSpeed, song->GetSpeedRates(), song->BalanceValue);
    if (!chart->IsValid() || chart->Records.empty()) return Fail(report, "the chart of song " + id + " is unreadable");
    if (!clip || clip->length() <= 0.0f) return Fail(report, "the audio of song " + id + " is unreadable");

    // Has to come first, since the next three statements write through PlayingSong.
    GlobalSharedData::SetPlayingSong(song, "autoplay", Genre::None, Difficulty::None);
    GlobalSharedData::PlayingSong->Clip = clip;
    GlobalSharedData::PlayingSong->CsvNotes = chart;
    GlobalSharedData::PlayingSong->CsvRaw = chartBytes;
    // These flags are static and may still hold an earlier play's values, so each is switched off
    // here. The `enterPlay` route returns before this and leaves them alone.
    GlobalSharedData::Option_IsFailToPerfectLine = false;
    GlobalSharedData::Option_IsSwipeFailToPerfectLine = false;
    GlobalSharedData::Option_IsActiveTapANoteTutorial = false;
    GlobalSharedData::Option_IsActiveSwipeANoteTutorial = false;
    SwitchNoteTemplates::ForceFirstGeneration = options.firstGenerationSwitchViews;
    // Needed before either caller asks SceneManager for the play scene by its name.
    RegisterGameplayScene();
    return true;
}

// The local report serves only to carry the error text. The clip and chart survive this function
// because the playing song shares them.
bool AutoplayRun::LoadSongScene(const AutoplayOptions& options, std::string& error) {
    AutoplayReport report;
    std::shared_ptr<ConfigNotes> chart;
    std::shared_ptr<engine::AudioClip> clip;
    if (!PrepareSong(options, report, chart, clip)) {
        error = report.error;
        return false;
    }
    // The controller is asked for only once the scene has loaded, so a failed load and a missing
    // controller end in the same error.
    NBLiteManager* controller = engine::SceneManager::LoadScene(GameplaySceneBuilder::SCENE_NAME)
                                    ? NBLiteSceneParts::EnsureController()
                                    : nullptr;
    if (!controller) {
        error = "the play scene could not be loaded";
        return false;
    }
    return true;
}

AutoplayReport AutoplayRun::Play(const AutoplayOptions& options) {
    AutoplayReport report;
    std::shared_ptr<ConfigNotes> chart;
    std::shared_ptr<engine::AudioClip> clip;
    // Must be in place before PrepareSong, because `enterPlay` may bring up the play scene inside
    // that call.
    ServicesScope services(options.records);
    // Takes the three process-wide switches as they are now and puts them back on every return
    // below, early failures included. It is declared before the switches are changed, so it saves
    // the values from before the run.
    struct DrawsNothingScope {
        bool reading = SpectrumKernel::reading;
        bool drawsNothing = GameStaticFlag::DrawsNothing;
        bool framesDrawn = engine::FrameDrawing::on();
        ~DrawsNothingScope() {
            SpectrumKernel::reading = reading;
            GameStaticFlag::DrawsNothing = drawsNothing;
            engine::FrameDrawing::Set(framesDrawn);
        }
    } drawsNothingScope;
    if (options.drawsNothing) {
        SpectrumKernel::reading = false;
        GameStaticFlag::DrawsNothing = true;
        engine::FrameDrawing::Set(false);  // the engine's visual-only work too
    }
    if (!PrepareSong(options, report, chart, clip)) return report;
    // Entered through the loading scene, the play scene is already in.
    const bool enteredByLoading =
        options.enterPlay && engine::SceneManager::ActiveSceneName() == GameplaySceneBuilder::SCENE_NAME;
    // Loading again would start the scene over after `enterPlay` had brought it up. If the
    // callback ended in some other scene, the play scene is still loaded here.
    if (!enteredByLoading && !engine::SceneManager::LoadScene(GameplaySceneBuilder::SCENE_NAME))
        return Fail(report, "the play scene could not be loaded"), report;
    // Held weakly because stepping frames can destroy the controller; that is why later uses test
    // it first.
    engine::WeakRef<NBLiteManager> controller = NBLiteSceneParts::EnsureController();
    if (!controller) return Fail(report, "the play scene has no controller"), report;

    engine::Engine& engine = engine::Engine::Get();
    // Must be positive, since the frame limits below divide by it.
    const float dt = options.frameSeconds > 0.0f ? options.frameSeconds : 1.0f / 60.0f;
    engine.StepFrame(dt);  // the controller sets the play up
    // The start prompt's tap once it takes taps; the prompt starts the game. A scene without
    // the prompt is started by its message.
    if (engine::WeakRef<TapToStart> prompt = engine::World::Get().FindObjectOfType<TapToStart>()) {
        // The wait is capped so that a prompt which never takes taps cannot hang the run. The two
        // extra frames give room for rounding: a delay of 1 s at 1/60 s a frame would allow 62
        // frames.
        const int64_t waitFrames = static_cast<int64_t>(std::ceil(TapToStart::INTERACTABLE_DELAY / dt)) + 2;
        // A step may destroy the prompt, so the weak reference is tested on each pass and once
        // more before the tap.
        for (int64_t i = 0; i < waitFrames && prompt && !prompt->Interactable(); ++i) engine.StepFrame(dt);
        if (prompt) prompt->OnSelectMe();
    } else {
        engine::Messenger::Send(InGameMessageType::START_NEW_GAME);
    }

    const float length = clip->length();
    // Allows 30 s of virtual time beyond the song before giving up. A 120 s song at 1/60 s a frame
    // gets 9000 frames; a game still going by then leaves the loop without a result and is
    // reported as failed.
    const int64_t maxFrames = static_cast<int64_t>(std::ceil((length + 30.0f) / dt));
    const auto wallStart = std::chrono::steady_clock::now();
    for (; report.frames < maxFrames && controller && !controller->IsGameEnded(); ++report.frames) {
        engine.StepFrame(dt);
        // Tested again because the step just made may have removed the controller.
        if (options.onProgress && controller) options.onProgress(controller->GetCurrentAudioTime(), length);
        if (options.rate > 0.0) {
            // Each due time is counted from the start of the loop, not from the previous frame, so
            // small oversleeps do not add up and a slow frame is caught up by the following ones.
            // At rate 2 with 1/60 s frames, frame 120 is due after 1 s of wall time.
            const auto due = wallStart + std::chrono::duration<double>((report.frames + 1) * dt / options.rate);
            std::this_thread::sleep_until(due);
        }
    }
    if (!controller || !controller->LastResult()) return Fail(report, "the game did not end"), report;

    AutoplayReport played = ReportOf(*controller->LastResult(), *chart);
    // ReportOf starts from a fresh report and cannot know the frame count, so it is carried over
    // from the loop.
    played.frames = report.frames;
    // The result is in the records; the run may end the process next, so write them now.
    if (options.records) options.records->CommitNow();
    return played;
}

// Works from the ended game's data alone and steps nothing. Call it only after the play, when the
// chart's notes hold their final TappedResult.
AutoplayReport AutoplayRun::ReportOf(const PlayResultData& result, const ConfigNotes& chart) {
    AutoplayReport report;
    report.songId = result.song ? result.song->ID : 0;
    report.isTutorial = result.song && result.song->IsTutorial;
    report.difficulty = result.song ? result.song->Difficulty : Difficulty::None;
    report.score = result.result.score;
    report.prize = result.result.prize;
    // Without a session the maximum score, judgement counts and stage stay 0, while the score and
    // prize still come from the result.
    if (const PlaySession* session = result.session.get()) {
        report.maxScore = session->maxScore;
        report.perfectPlus = session->perfectPlus;
        report.perfect = session->perfect;
        report.great = session->great;
        report.stage = session->stage;
    }
    report.seconds = result.playedTime;
    report.best = result.bestBefore;
    report.newBest = result.isNewBest;
    // Skipped notes count nowhere, and notes without a view count only in `notes`. A chart of 10
    // notes with 1 skipped and 2 lacking a view gives `notes` 9 and `notesWithView` 7, and only
    // those 7 can be listed as not PerfectPlus.
    for (const ConfigNote& note : chart.Records) {
        if (note.Skipped) continue;
        ++report.notes;
        // Comes before the view test, so a switch note is noticed even when its kind has no
        // template.
        if (note.IsSwitch()) report.hasSwitchNotes = true;
        // A view needs both a pool tag for the note's kind and a template registered under that
        // tag.
        if (!NoteViewsManager::PoolTagOf(note) || !engine::Templates::Has(*NoteViewsManager::PoolTagOf(note))) continue;
        ++report.notesWithView;
        if (note.TappedResult != TapResult::PerfectPlus) report.notPerfectPlusIds.push_back(note.ID);
    }
    // Means that the game ended with a result, not that it was a perfect play; `notPerfectPlusIds`
    // tells that.
    report.ok = true;
    return report;
}

// The ordered JSON type writes keys in the order they are assigned here, so moving a line changes
// the output. `ok`, `error`, `frames` and the view counts are left out; a caller that needs them
// reads the report.
std::string AutoplayRun::ToJson(const AutoplayReport& r) {
    nlohmann::ordered_json j;
    j["songId"] = r.songId;
    j["difficulty"] = std::string(engine::EnumName(r.difficulty));
    j["notes"] = r.notes;
    j["score"] = r.score;
    j["maxScore"] = r.maxScore;
    j["prize"] = std::string(engine::EnumName(r.prize));
    j["perfectPlus"] = r.perfectPlus;
    j["perfect"] = r.perfect;
    j["great"] = r.great;
    j["stage"] = r.stage;
    // Rounded to two decimals in double, so 93.4567 is written as 93.46 without the stray digits a
    // widened float would show.
    j["seconds"] = std::round(static_cast<double>(r.seconds) * 100.0) / 100.0;
    j["best"] = r.best;
    j["newBest"] = r.newBest;
    return j.dump();
}
