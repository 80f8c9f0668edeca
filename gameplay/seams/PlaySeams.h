#pragma once
// The seams between a play and the subsystems above it: the player's progress, where the game
// goes next, the dialogs, the song recommendations and the analytics. The layers above
// gameplay implement these interfaces and install their objects here at start-up; the scene
// builder hands the installed set to the play's controller, with a logging stand-in for each
// seam nothing has filled in (its first call says so once per run, and every call does
// nothing, with a neutral answer).
//
//     PlaySeams::Installed().progress = &playerRecords;   // at start-up, kept alive
//
// An installed object must outlive every play scene built while it is installed.
#include "gameplay/seams/PlayAnalytics.h"
#include "gameplay/seams/PlayDialogs.h"
#include "gameplay/seams/PlayNavigation.h"
#include "gameplay/seams/PlayRecommendations.h"
#include "gameplay/seams/PlayerProgress.h"

struct PlaySeams {
    PlayerProgress* progress = nullptr;
    PlayNavigation* navigation = nullptr;
    PlayDialogs* dialogs = nullptr;
    PlayRecommendations* recommendations = nullptr;
    PlayAnalytics* analytics = nullptr;

    // This set with each empty seam replaced by its stand-in: no member is null.
    PlaySeams OrStandIns() const;

    // The seams installed for the plays to come.
    static PlaySeams& Installed();
};

// Installs the non-null seams of a set for its own lifetime and puts the earlier set back
// afterwards (a run of the autoplay, a test).
class PlaySeamsScope {
public:
    explicit PlaySeamsScope(const PlaySeams& seams);
    ~PlaySeamsScope();
    PlaySeamsScope(const PlaySeamsScope&) = delete;
    PlaySeamsScope& operator=(const PlaySeamsScope&) = delete;

private:
    PlaySeams _previous;
};

// The stand-ins: every call does nothing and answers neutrally; the first call of a seam is
// logged once per run. A partial implementation (a test, the autoplay) may derive from them.
class PlayerProgressStandIn : public PlayerProgress {
public:
    void IncStartedCount() override { NotConnected("IncStartedCount"); }
    void IncFinishedCount() override { NotConnected("IncFinishedCount"); }
    void IncEndedCount() override { NotConnected("IncEndedCount"); }
    bool Vibrations() override { return NotConnected("Vibrations"), true; }
    bool IsContentTool() override { return NotConnected("IsContentTool"), false; }
    bool IsAutoPlay() override { return NotConnected("IsAutoPlay"), false; }
    bool IsShowNoteId() override { return NotConnected("IsShowNoteId"), false; }
    int32_t UserLatencyMs() override { return NotConnected("UserLatencyMs"), 0; }
    std::optional<SongStatModel> FindSongStat(int32_t) override { return NotConnected("FindSongStat"), std::nullopt; }
    void UpsertSongStat(const SongStatModel&, bool) override { NotConnected("UpsertSongStat"); }
    void PushDataToServerAfterSeconds(float) override { NotConnected("PushDataToServerAfterSeconds"); }
    void CommitNow() override { NotConnected("CommitNow"); }
    SequenceTutorialStep GetSequenceTutorialStep() override {
        return NotConnected("GetSequenceTutorialStep"), SequenceTutorialStep::Step7_DONE;
    }
    void SetSequenceTutorialStep(SequenceTutorialStep) override { NotConnected("SetSequenceTutorialStep"); }
    void SetIsShowedSwipeANoteTutorial(bool) override { NotConnected("SetIsShowedSwipeANoteTutorial"); }

protected:
    static void NotConnected(const char* operation);
};

class PlayNavigationStandIn : public PlayNavigation {
public:
    void GoHome(float) override { NotConnected("GoHome"); }

protected:
    static void NotConnected(const char* operation);
};

class PlayDialogsStandIn : public PlayDialogs {
public:
    void ShowResultDialog(const PlayResultData&) override { NotConnected("ShowResultDialog"); }
    void ShowPauseDialog(NBLiteManager*) override { NotConnected("ShowPauseDialog"); }
    void ShowContentToolDialog(NBLiteManager*) override { NotConnected("ShowContentToolDialog"); }
    void HideContentToolDialog() override { NotConnected("HideContentToolDialog"); }

protected:
    static void NotConnected(const char* operation);
};

class PlayRecommendationsStandIn : public PlayRecommendations {
public:
    std::vector<std::shared_ptr<CfgSong>> Find10RecommendSong() override {
        NotConnected("Find10RecommendSong");
        return {};
    }
    std::shared_ptr<CfgSong> FindNextSong(const std::shared_ptr<CfgSong>&) override {
        return NotConnected("FindNextSong"), nullptr;
    }

protected:
    static void NotConnected(const char* operation);
};

class PlayAnalyticsStandIn : public PlayAnalytics {
public:
    void LogFunnelEventOnce(const std::string&) override { NotConnected("LogFunnelEventOnce"); }
    void LogEndGame(MissingReason, const SongStatModel&, const PlaySession&, bool) override {
        NotConnected("LogEndGame");
    }
    void LogStartGame() override { NotConnected("LogStartGame"); }
    void LogStartScreenExit(const std::string&) override { NotConnected("LogStartScreenExit"); }
    void LogTutorialStart(const std::string&) override { NotConnected("LogTutorialStart"); }
    void LogTutorialEnd(const std::string&, int32_t, const std::string&) override { NotConnected("LogTutorialEnd"); }

protected:
    static void NotConnected(const char* operation);
};
