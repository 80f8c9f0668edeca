#pragma once
// The five moves the loading scene carries out: the two start-up ones (remote configuration,
// the live song list, then home or the first tutorial song) and the three song-bound ones
// (fetch the chosen song and build its chart model; back home; rebuild for a retry). Each is
// a component of the loading scene and is gone once the next scene is in, so everything that
// runs after a scene load holds only the overlay and the scene manager, never the transition.
#include <memory>

#include "content/ChartBytes.h"
#include "engine/core/ResetRegistrar.h"
#include "shell/scenes/Loading_Base.h"

struct CfgSong;
class ConfigNotes;

class Loading_Slash2Home : public Loading_Base {
public:
    // Whether the song list waits (up to 3 s) for the remote configuration.
    bool _requireFetchRemoteConfig = true;
    // The longest wait between two song-list attempts after failures (it doubles from 1 s).
    static inline float MaxRetryDelay = 30.0f;
    // Attempts at the song list before a player past the first tutorial steps goes on offline
    // (the song-list service then asks for it again in the background): one, so that a dead
    // backend never holds the start.
    static inline int MaxSongListAttempts = 1;

    virtual void Perform(DialogLoading* overlay);
    bool GotRemoteConfig() const { return _gotRemoteConfig; }
    int FailedDownloads() const { return _failedDownloads; }
    // The wait before the song list is asked for again after `failures` failures in a row.
    static float RetryDelay(int failures);

protected:
    void RemoteConfigStep();
    void Action_DownloadSongList();
    void OnDownloadSongListResponse(bool success);
    virtual void OnDownloadedSongList();
    virtual void Action_LoadTargetScene();
    void StartSongListDownload();

    bool _gotRemoteConfig = false;
    bool _invokedDownloadSongList = false;
    int _failedDownloads = 0;
};

// A fresh game after Engine::Reset.
inline const engine::ResetToInitial kResetSlash2Home(Loading_Slash2Home::MaxRetryDelay,
                                                     Loading_Slash2Home::MaxSongListAttempts);

class Loading_Slash2ActionPhase : public Loading_Slash2Home {
public:
    void Perform(DialogLoading* overlay) override;

protected:
    void OnDownloadedSongList() override;
};

class Loading_Home2ActionPhase : public Loading_Base {
public:
    void Perform(DialogLoading* overlay, std::shared_ptr<CfgSong> cfgSong);
    int NumOfRetryDownload() const { return _numOfRetryDownload; }

private:
    void FetchSong();
    void OnFetchFailed();
    void OnNoInternetAction();
    std::shared_ptr<CfgSong> _cfgSong;
    int _numOfRetryDownload = 0;
};

class Loading_ActionPhase2Home : public Loading_Base {
public:
    void Perform(DialogLoading* overlay);
};

class Loading_ReloadActionPhase : public Loading_Base {
public:
    void Perform(DialogLoading* overlay);
};

// The chart model of a song from its chart bytes: base speed 4, the song's stage speed rates
// and balance value.
std::shared_ptr<ConfigNotes> BuildChartModel(const CfgSong& song, const ChartBytes& chartBytes);
