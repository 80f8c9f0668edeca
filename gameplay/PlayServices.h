#pragma once
// What the in-game controller asks of the subsystems around a play: the player profile, the
// game manager, the result and content-tool dialogs, song recommendations and analytics.
// Those subsystems fill it in by deriving from it and installing their object with Set; until
// then every call is logged once and does nothing, with a neutral answer.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/GameEnums.h"
#include "common/SongStatModel.h"

class CfgSong;
class NBLiteManager;
class PlaySession;

// What the result dialog is opened with at the end of a game.
struct PlayResultData {
    std::shared_ptr<CfgSong> song;
    SongStatModel result;
    bool isNewBest = false;
    std::vector<std::shared_ptr<CfgSong>> recommendedSongs;
    std::shared_ptr<CfgSong> nextSong;
    // The song time played, in seconds.
    float playedTime = 0.0f;
};

class PlayServices {
public:
    virtual ~PlayServices() = default;

    // The installed services, or the logging stand-in.
    static PlayServices& Current();
    // Installs services (null puts the stand-in back). The caller keeps them alive.
    static void Set(PlayServices* services);

    // ---- player profile ----
    virtual void IncStartedCount() { NotFilled("IncStartedCount"); }
    virtual void IncFinishedCount() { NotFilled("IncFinishedCount"); }
    virtual void IncEndedCount() { NotFilled("IncEndedCount"); }
    virtual bool Vibrations() { return NotFilled("Vibrations"), true; }
    // The device-local developer options.
    virtual bool IsContentTool() { return NotFilled("IsContentTool"), false; }
    virtual bool IsAutoPlay() { return NotFilled("IsAutoPlay"), false; }
    virtual bool IsShowNoteId() { return NotFilled("IsShowNoteId"), false; }
    // The player's audio latency in milliseconds.
    virtual int32_t UserLatencyMs() { return NotFilled("UserLatencyMs"), 0; }
    virtual std::optional<SongStatModel> FindSongStat(int32_t /*songId*/) {
        return NotFilled("FindSongStat"), std::nullopt;
    }
    virtual void UpsertSongStat(const SongStatModel& /*stat*/, bool /*increasePlayedCount*/) {
        NotFilled("UpsertSongStat");
    }
    virtual void PushDataToServerAfterSeconds(float /*seconds*/) { NotFilled("PushDataToServerAfterSeconds"); }
    // Writes the player record now.
    virtual void CommitNow() { NotFilled("CommitNow"); }
    virtual SequenceTutorialStep GetSequenceTutorialStep() {
        return NotFilled("GetSequenceTutorialStep"), SequenceTutorialStep::Step7_DONE;
    }
    virtual void SetSequenceTutorialStep(SequenceTutorialStep /*step*/) { NotFilled("SetSequenceTutorialStep"); }

    // ---- game manager, dialogs, recommendations ----
    virtual void GoHome(float /*delaySeconds*/) { NotFilled("GoHome"); }
    virtual void ShowResultDialog(const PlayResultData& /*data*/) { NotFilled("ShowResultDialog"); }
    virtual void ShowContentToolDialog(NBLiteManager* /*game*/) { NotFilled("ShowContentToolDialog"); }
    virtual void HideContentToolDialog() { NotFilled("HideContentToolDialog"); }
    virtual std::vector<std::shared_ptr<CfgSong>> Find10RecommendSong() {
        NotFilled("Find10RecommendSong");
        return {};
    }
    virtual std::shared_ptr<CfgSong> FindNextSong(const std::shared_ptr<CfgSong>& /*current*/) {
        return NotFilled("FindNextSong"), nullptr;
    }

    // ---- analytics ----
    // A once-per-install funnel event.
    virtual void LogFunnelEventOnce(const std::string& /*eventName*/) { NotFilled("LogFunnelEventOnce"); }
    // `fn_end_n_game` and `normal_end_game`.
    virtual void LogEndGame(MissingReason /*reason*/, const SongStatModel& /*result*/, const PlaySession& /*session*/,
                            bool /*isNewBest*/) {
        NotFilled("LogEndGame");
    }
    // `normal_start_screen_exit` with "back_button" or "kill_app".
    virtual void LogStartScreenExit(const std::string& /*how*/) { NotFilled("LogStartScreenExit"); }
    virtual void LogTutorialStart(const std::string& /*tutorialType*/) { NotFilled("LogTutorialStart"); }
    virtual void LogTutorialEnd(const std::string& /*tutorialType*/, int32_t /*lastNote*/, const std::string& /*how*/) {
        NotFilled("LogTutorialEnd");
    }

protected:
    // Logs the first call of an operation that nothing has filled in yet.
    static void NotFilled(std::string_view operation);
};
