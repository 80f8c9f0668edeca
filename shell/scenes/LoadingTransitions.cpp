/*
 * Carries out the loading moves as chains of callbacks: Perform keeps the overlay and sets the
 * step shares, then the release, download and chart-building steps lead up to a scene load on
 * MySceneManager. A fetched song reaches the gameplay scene through GlobalSharedData::PlayingSong,
 * so its clip, chart bytes and model are stored there before that load starts. Download callbacks
 * hold weak references to their transition and do nothing once it has gone. Scene-load completions
 * look the overlay up again through MySceneManager, fill its bar and hide it. Failures lead to
 * another attempt, to offline play or to the home scene.
 */
#include "shell/scenes/LoadingTransitions.h"

#include <algorithm>
#include <cmath>

#include "base/core/MyDebug.h"
#include "base/dialogs/DialogNoInternet.h"
#include "base/dialogs/UIManager.h"
#include "base/settings/GameSettings.h"
#include "common/GameStaticFlag.h"
#include "content/CfgSong.h"
#include "content/ConfigNotes.h"
#include "content/ConfigSongList.h"
#include "content/providers/MyConfigManager.h"
#include "content/providers/RemoteConfigManager.h"
#include "content/providers/SongMp3Manager.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Timers.h"
#include "gameplay/play/GlobalSharedData.h"
#include "gameplay/play/PlayingSong.h"
#include "shell/OutsideServiceHooks.h"
#include "shell/PlayerMe.h"
#include "shell/ShellAnalytics.h"
#include "shell/TutorialStepLogic.h"
#include "shell/scenes/DialogLoading.h"
#include "shell/scenes/GameManager.h"
#include "shell/scenes/GlobalThirdPartyServices.h"
#include "shell/scenes/MySceneManager.h"

namespace {

// Shows the no-internet dialog with the action; without a dialog manager in the scene the
// action runs at once, so the move never waits for a dialog that cannot appear.
void ShowNoInternet(std::function<void()> action) {
    // The action is passed on without a move, because the next line may still have to call it.
    UIManager::ShowDialog(UIDialogName::DialogNoInternet, DialogNoInternet::Data(action));
    if (!UIManager::IsDialogShowing(UIDialogName::DialogNoInternet)) action();
}

// Hands the fetched media over to the song in GlobalSharedData::PlayingSong; without a playing
// song the media is dropped.
void StorePlayingSongMedia(std::shared_ptr<engine::AudioClip> clip, ChartBytes chart,
                           std::shared_ptr<ConfigNotes> model) {
    auto& playing = GlobalSharedData::PlayingSong;
    if (!playing) return;
    playing->Clip = std::move(clip);
    playing->CsvRaw = std::move(chart);
    playing->CsvNotes = std::move(model);
}

// After the target scene is in: the bar to 1 over `fill`, then the overlay hidden after
// `hideAfter` (a timer of the scene manager, which outlives the loading scene) with `delay`.
void FinishOverlay(float fill, float hideAfter, float delay) {
    DialogLoading* overlay = MySceneManager::OpenOverlay();
    if (!overlay) return;
    overlay->PlayProgress(1.0f, fill);
    // The timer can fire after the overlay has been destroyed; the weak reference then yields
    // null, which HideOverlay ignores.
    engine::WeakRef<DialogLoading> weak(overlay);
    MySceneManager* manager = MySceneManager::Instance();
    auto hide = [weak, delay] { Loading_Base::HideOverlay(weak.get(), delay); };
    // The hide runs at once when no wait is asked for, when there is no manager or when the timer
    // could not be set, so an open overlay is not left up for want of a timer. With (0.25, 0.25,
    // 0.25) the bar fills for 0.25 s, then the hide starts with a further delay of 0.25 s.
    if (hideAfter <= 0.0f || !manager || !engine::Timers::Set(manager, hideAfter, manager, "hide-overlay", hide))
        hide();
}

}  // namespace

std::shared_ptr<ConfigNotes> BuildChartModel(const CfgSong& song, const ChartBytes& chartBytes) {
    const std::vector<float> rates = song.GetSpeedRates();
    return std::make_shared<ConfigNotes>(chartBytes, 4.0f, rates, song.BalanceValue);
}

// ---- Splash to home ---------------------------------------------------------------------

void Loading_Slash2Home::Perform(DialogLoading* overlay) {
    // The overlay must be stored first, since PlayProgress does nothing without it. This move
    // drives the bar by absolute targets: 0.7 here, 0.8 for the song list, 0.95 for the home load
    // and 1 in FinishOverlay.
    _dialogLoading = overlay;
    PlayProgress(0.7f, 1.0f);
    AllocateStepPercent({10, 10, 35, 10, 35});
    RemoteConfigStep();
}

// First step of both start-up moves. It goes straight on when the wait is switched off, there is
// no configuration manager or the values are already fetched.
void Loading_Slash2Home::RemoteConfigStep() {
    Step("remote-config");
    RemoteConfigManager* remote = GlobalThirdPartyServices::remoteConfigManager.get();
    if (!_requireFetchRemoteConfig || !remote || remote->Fetched()) {
        StartSongListDownload();
        return;
    }
    engine::WeakRef<RemoteConfigManager> weak(remote);
    // The lambda captures nothing and takes what it needs as parameters: a coroutine keeps copies
    // of its parameters in its own frame, while captures would die with the lambda when this
    // method returns.
    auto wait = [](Loading_Slash2Home* self, engine::WeakRef<RemoteConfigManager> manager) -> engine::Routine {
        float waited = 0.0f;
        // The wait ends on a finished fetch, on the loss of the manager or after 3 s of game time,
        // and each of these leads on to the song list.
        while (manager && !manager->Fetched() && waited < 3.0f) {
            co_await engine::NextFrame();
            waited += engine::Time::deltaTime();
        }
        self->StartSongListDownload();
    };
    engine::StartRoutine(this, wait(this, weak));
}

void Loading_Slash2Home::StartSongListDownload() {
    // Set on each way out of the wait, the time-out included, so it says that the wait is over and
    // not that values have arrived.
    _gotRemoteConfig = true;
    // Lets only the first call start the download. Retries call Action_DownloadSongList directly
    // and so are not stopped by this flag.
    if (_invokedDownloadSongList) return;
    _invokedDownloadSongList = true;
    Action_DownloadSongList();
}

// Doubles the wait with each failure up to MaxRetryDelay: 1 failure gives 1 s, 2 give 2 s, 3 give
// 4 s, and 6 give 32 s, cut to 30 s by the default limit. The exponent stops at 16, so a long run
// of failures cannot overflow the power.
float Loading_Slash2Home::RetryDelay(int failures) {
    if (failures <= 1) return 1.0f;
    return std::min(MaxRetryDelay, std::ldexp(1.0f, std::min(failures - 1, 16)));
}

void Loading_Slash2Home::Action_DownloadSongList() {
    Step("song-list");
    PlayProgress(0.8f, 0.5f);
    MyConfigManager* config = MyConfigManager::Instance();
    if (!config) return;
    engine::WeakRef<Loading_Slash2Home> self(this);
    if (GameSettings::UseEmbedSongList()) {
        // With the embedded list nobody listens to the download's result; the timer reports
        // success after 0.5 s, so the move continues along the same path as a live download.
        config->DownloadSongList(nullptr);
        engine::Timers::Set(this, 0.5f, this, "embed-song-list", [self] {
            if (self) self->OnDownloadSongListResponse(true);
        });
        return;
    }
    config->DownloadSongList([self](bool success) {
        if (self) self->OnDownloadSongListResponse(success);
    });
}

// Takes the answer to one song-list attempt. Success and both offline branches fall through to
// OnDownloadedSongList; only the retry branch returns early. A player in the first two tutorial
// steps goes offline on the first failure, whatever MaxSongListAttempts says, because that test
// comes first.
void Loading_Slash2Home::OnDownloadSongListResponse(bool success) {
    if (_dialogLoading) _dialogLoading->StopAudio(0.0f);
    if (success) {
        Step("song-list-ok");
        ShellAnalytics::Get().FunnelOnceBeforePlayerModel("fn_data_finished");
        if (PlayerMe* me = PlayerMe::Instance())
            if (MyConfigManager* config = MyConfigManager::Instance())
                me->CheckFreeSongs(config->AvailableSongList().Records());
    } else if (TutorialStepLogic::IsStep1_Or_Step2(PlayerMe::Instance())) {
        Step("offline");
        MyDebug::LogWarning("The song list could not be downloaded: playing offline on the embedded songs");
        GameStaticFlag::IsOfflineMode = true;
    } else if (_failedDownloads + 1 >= MaxSongListAttempts) {
        // No start-up waits forever on the network: after the last attempt the game goes on
        // offline, on the embedded songs.
        Step("offline");
        // The present failure is not yet in _failedDownloads, hence the + 1 in the test. With a
        // limit of 1 the first failure ends up here; with 3, two failures are retried and the
        // third goes offline.
        MyDebug::LogWarning("The song list could not be downloaded after " + std::to_string(MaxSongListAttempts) +
                            " attempt(s): playing offline on the embedded songs");
        GameStaticFlag::IsOfflineMode = true;
    } else {
        // Each failure in a row waits longer before the dialog and the next attempt.
        ++_failedDownloads;
        Step("song-list-retry");
        MyDebug::LogWarning("The song list could not be downloaded (attempt " + std::to_string(_failedDownloads) + ")");
        engine::WeakRef<Loading_Slash2Home> self(this);
        // The timer sets the pause before the dialog, and the dialog's action starts the next
        // attempt. Both callbacks check the reference again, because the transition may go away
        // during either wait.
        engine::Timers::Set(this, RetryDelay(_failedDownloads), this, "song-list-retry", [self] {
            if (!self) return;
            ShowNoInternet([self] {
                if (self) self->Action_DownloadSongList();
            });
        });
        return;
    }
    _failedDownloads = 0;
    OnDownloadedSongList();
}

void Loading_Slash2Home::OnDownloadedSongList() {
    // The cover atlas has no asset in this build: its warm-up is skipped.
    Action_LoadTargetScene();
}

// Ends the start-up at home. The tutorial move also falls back to this when its song cannot be
// had. The completion captures nothing, as this component is gone by the time it runs.
void Loading_Slash2Home::Action_LoadTargetScene() {
    Step("load-home");
    ShellAnalytics::Get().LoadingEnd();
    ShellAnalytics::Get().FunnelOnceBeforePlayerModel("fn_loading_end");
    PlayProgress(0.95f, 0.5f);
    if (MySceneManager* manager = MySceneManager::Instance())
        manager->LoadHomeScene(nullptr, [] { FinishOverlay(0.25f, 0.25f, 0.25f); });
}

// ---- Splash to the first tutorial song ---------------------------------------------------

void Loading_Slash2ActionPhase::Perform(DialogLoading* overlay) {
    // Unlike the base Perform, this one plays no opening fill; the first comes with the song-list
    // step.
    _dialogLoading = overlay;
    AllocateStepPercent({5, 5, 5, 55, 20, 5, 5});
    RemoteConfigStep();
}

// Replaces the base class's direct way home: once the list is in, the tutorial song is fetched and
// gameplay loaded.
void Loading_Slash2ActionPhase::OnDownloadedSongList() {
    std::shared_ptr<CfgSong> song = TutorialStepLogic::GetSelectedSong();
    SongMp3Manager* mp3 = SongMp3Manager::Instance();
    if (!song || !mp3) {
        MyDebug::Error("The chosen tutorial song is not in the song list: going home");
        Loading_Slash2Home::Action_LoadTargetScene();
        return;
    }
    NextStep();
    Step("fetch-tutorial-song");
    engine::WeakRef<Loading_Slash2ActionPhase> self(this);
    mp3->DownloadLongMp3(
        song,
        [self](std::shared_ptr<CfgSong> s, SongMp3Manager::Clip clip, ChartBytes chart) {
            if (!self || !s) return;
            ShellAnalytics::Get().FunnelOnceBeforePlayerModel("fn_content_download_result");
            // Keep this ahead of StorePlayingSongMedia, which writes to the playing song as it
            // stands at that moment and drops the media if there is none.
            GameManager::SplashGoToActionPhase(s);
            // The model reads the chart bytes, so it is built before the next line moves them
            // away.
            auto model = BuildChartModel(*s, chart);
            StorePlayingSongMedia(std::move(clip), std::move(chart), std::move(model));
            self->NextStep();
            self->Step("load-gameplay");
            if (MySceneManager* manager = MySceneManager::Instance())
                manager->LoadActionPhaseScene(
                    [self](float progress) {
                        if (self) self->OnProgress(progress);
                    },
                    [] { FinishOverlay(0.5f, 0.5f, 0.25f); });
        },
        [self](float rate) {
            if (self) self->OnProgress(rate);
        },
        [self](std::shared_ptr<CfgSong> s, bool) {
            if (!self) return;
            // The first song could not be fetched: home (offline when need be), not a stuck screen.
            MyDebug::Error("Can not down load song: " + (s ? s->SongName : std::string()));
            self->Step("tutorial-song-failed");
            self->Loading_Slash2Home::Action_LoadTargetScene();
        });
}

// ---- Home to gameplay -------------------------------------------------------------------

void Loading_Home2ActionPhase::Perform(DialogLoading* overlay, std::shared_ptr<CfgSong> cfgSong) {
    _dialogLoading = overlay;
    _cfgSong = std::move(cfgSong);
    _numOfRetryDownload = 0;
    AllocateStepPercent({80, 5, 15});
    // Each co_await gives a frame back to the engine between the release steps, and the fetch
    // starts only after them.
    auto run = [](Loading_Home2ActionPhase* self) -> engine::Routine {
        co_await engine::NextFrame();
        self->Step("release-assets");
        engine::SceneManager::UnloadUnusedAssets();
        co_await engine::NextFrame();
        if (SongMp3Manager* mp3 = SongMp3Manager::Instance()) mp3->ReleaseOldReviewMp3();
        co_await engine::NextFrame();
        self->FetchSong();
        if (PlayerMe* me = PlayerMe::Instance(); me && me->EndedCount() == 1)
            ShellAnalytics::Get().FunnelOnce("fn_first_home_to_start_loading");
    };
    engine::StartRoutine(this, run(this));
}

void Loading_Home2ActionPhase::FetchSong() {
    Step("fetch-song");
    SongMp3Manager* mp3 = SongMp3Manager::Instance();
    // A missing song or manager takes the same path as a failed download, dialog and retries
    // included.
    if (!_cfgSong || !mp3) {
        OnFetchFailed();
        return;
    }
    engine::WeakRef<Loading_Home2ActionPhase> self(this);
    mp3->DownloadLongMp3(
        _cfgSong,
        [self](std::shared_ptr<CfgSong> s, SongMp3Manager::Clip clip, ChartBytes chart) {
            if (!self || !s) return;
            ShellAnalytics::Get().FunnelOnceBeforePlayerModel("fn_content_download_result");
            auto model = BuildChartModel(*s, chart);
            // Read now, because the next line moves the model away and leaves this pointer null.
            const bool hasSwipe = model->IsContainSwipeNote();
            StorePlayingSongMedia(std::move(clip), std::move(chart), std::move(model));
            PlayerMe* me = PlayerMe::Instance();
            // Both swipe options are written, to true or to false, only while the tap tutorial is
            // off and the player has not yet seen the swipe one; otherwise they keep their values.
            if (!GlobalSharedData::Option_IsActiveTapANoteTutorial && me && !me->IsShowedSwipeANoteTutorial()) {
                GlobalSharedData::Option_IsActiveSwipeANoteTutorial = hasSwipe;
                GlobalSharedData::Option_IsSwipeFailToPerfectLine = hasSwipe;
            }
            self->PlayProgress(0.9f, 0.5f);
            self->Step("load-gameplay");
            if (MySceneManager* manager = MySceneManager::Instance())
                manager->LoadActionPhaseScene(nullptr, [] { FinishOverlay(0.85f, 0.0f, 1.0f); });
        },
        [self](float rate) {
            // Maps the download to 0.1 up to 0.85 of the bar: a rate of 0.5 gives 0.475. The top
            // stays below the 0.9 played on success, so that fill still moves forward.
            if (self) self->PlayProgress(0.1f + 0.75f * rate, 0.0f);
        },
        [self](std::shared_ptr<CfgSong>, bool) {
            if (self) self->OnFetchFailed();
        });
}

void Loading_Home2ActionPhase::OnFetchFailed() {
    Step("fetch-failed");
    MyDebug::Error("Can not down load song: " + (_cfgSong ? _cfgSong->SongName : std::string()));
    // A dialog already on screen is left alone: this failure then neither opens a second one nor
    // registers its own retry.
    if (UIManager::IsDialogShowing(UIDialogName::DialogNoInternet)) return;
    engine::WeakRef<Loading_Home2ActionPhase> self(this);
    ShowNoInternet([self] {
        if (self) self->OnNoInternetAction();
    });
}

// Allows two retries after the first fetch, so a third failure in a row sends the player home
// instead of fetching again.
void Loading_Home2ActionPhase::OnNoInternetAction() {
    if (_numOfRetryDownload < 2) {
        engine::WeakRef<Loading_Home2ActionPhase> self(this);
        engine::Timers::Set(this, 1.0f, this, "retry-fetch", [self] {
            if (!self) return;
            // Counted when the retry really starts, not when its timer is set.
            ++self->_numOfRetryDownload;
            self->FetchSong();
        });
        return;
    }
    Step("load-home");
    if (MySceneManager* manager = MySceneManager::Instance())
        manager->LoadHomeScene(nullptr, [] { FinishOverlay(0.1f, 0.1f, 0.25f); });
}

// ---- Gameplay to home -------------------------------------------------------------------

void Loading_ActionPhase2Home::Perform(DialogLoading* overlay) {
    _dialogLoading = overlay;
    AllocateStepPercent({95, 5});
    auto run = [](Loading_ActionPhase2Home* self) -> engine::Routine {
        co_await engine::NextFrame();
        self->Step("release-assets");
        engine::SceneManager::UnloadUnusedAssets();
        co_await engine::NextFrame();
        self->Step("release-song");
        if (SongMp3Manager* mp3 = SongMp3Manager::Instance()) mp3->ReleaseOldSongMp3();
        co_await engine::NextFrame();
        // The manager is looked up again after the pause, since a pointer from the frame before
        // might no longer be valid.
        if (SongMp3Manager* mp3 = SongMp3Manager::Instance()) mp3->ReleaseSongMp3();
        // The playing song's clip and chart go with it; its record stays for the home screen.
        if (auto& playing = GlobalSharedData::PlayingSong) {
            playing->Clip.reset();
            playing->CsvNotes.reset();
            playing->CsvRaw = {};
        }
        co_await engine::NextFrame();
        self->Step("load-home");
        self->PlayProgress(0.9f, 1.0f);
        if (MySceneManager* manager = MySceneManager::Instance())
            manager->LoadHomeScene(nullptr, [] {
                FinishOverlay(0.15f, 0.0f, 0.5f);
                ShellAnalytics::Get().FunnelOnce("fn_first_home_screen");
                // Each return home retries an ad start-up that has not succeeded yet.
                if (const auto& retryAds = OutsideServiceHooks::Installed().retryAdsStart) retryAds();
            });
    };
    engine::StartRoutine(this, run(this));
}

// ---- Retry ------------------------------------------------------------------------------

void Loading_ReloadActionPhase::Perform(DialogLoading* overlay) {
    _dialogLoading = overlay;
    AllocateStepPercent({60, 40});
    auto& playing = GlobalSharedData::PlayingSong;
    if (playing && playing->CfgSong) {
        // Every retry starts from a fresh chart model, built from the kept chart bytes.
        Step("rebuild-chart");
        playing->CsvNotes = BuildChartModel(*playing->CfgSong, playing->CsvRaw);
    }
    Step("load-gameplay");
    engine::WeakRef<Loading_ReloadActionPhase> self(this);
    // The load counts as step 0 with a share of 0.6, so a load progress of 0.5 shows as 0.3
    // overall; the completion then sets 1 directly.
    if (MySceneManager* manager = MySceneManager::Instance())
        manager->LoadActionPhaseScene(
            [self](float progress) {
                if (self) self->OnProgress(progress);
            },
            [] {
                // The last step: the overall rate is 1 whatever the step's own progress.
                if (DialogLoading* open = MySceneManager::OpenOverlay()) open->SetProcess(1.0f, false);
                Loading_Base::HideOverlay(MySceneManager::OpenOverlay(), 0.3f);
            });
}
