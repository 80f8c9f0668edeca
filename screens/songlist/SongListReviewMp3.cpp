/*
 * Plays the short preview of one song at a time and keeps the look of its row in step.
 * PlayPreviewMp3 records the wanted song and its row, then Fetch answers through OnDownloadedSong
 * or OnError. _cfgSong is the song wanted now, and answers for another song are dropped by
 * comparing IDs with it. _currentPlaying is the row object wearing the look; it may be null while
 * music plays, because the list recycles rows, and UpdateViewOnly then hands the look to the row
 * that shows the song.
 */
#include "screens/songlist/SongListReviewMp3.h"

#include "base/core/MyDebug.h"
#include "base/dialogs/UIManager.h"
#include "common/InGameMessageType.h"
#include "content/providers/MyConfigManager.h"
#include "content/providers/SongMp3Manager.h"
#include "engine/core/Messenger.h"
#include "engine/core/ResetRegistrar.h"
#include "engine/core/Timers.h"
#include "screens/songlist/SongItemView.h"
#include "screens/songlist/SongListView.h"
#include "shell/HomeAudioManager.h"
#include "shell/PlayerMe.h"

namespace {

// An empty hook means the live manager is used. Being a local static, it exists from its first
// use, whatever the order in which other statics are set up.
SongListReviewMp3::Fetcher& FetchHook() {
    static SongListReviewMp3::Fetcher hook;
    return hook;
}

SongListReviewMp3::RestoreSource& RestoreHook() {
    static SongListReviewMp3::RestoreSource source;
    return source;
}

// A fresh game after Engine::Reset fetches and restores through the live managers.
const engine::ResetRegistrar kResetHooks([] {
    FetchHook() = {};
    RestoreHook() = {};
});

int32_t LastPlayedSong() {
    // The restore functions are tested one by one, so a source may replace some of them and leave
    // the rest to the live managers.
    if (RestoreHook().lastPlayedSong) return RestoreHook().lastPlayedSong();
    PlayerMe* me = PlayerMe::IsInstanceValid() ? PlayerMe::Instance() : nullptr;
    return me && me->Model() ? me->Model()->lastPlayedSong : 0;
}

std::shared_ptr<CfgSong> FindAvailable(int32_t id) {
    if (RestoreHook().findAvailable) return RestoreHook().findAvailable(id);
    MyConfigManager* config = MyConfigManager::Instance();
    return config ? config->AvailableSongList().FindByID(id) : nullptr;
}

std::shared_ptr<CfgSong> FirstSong() {
    if (RestoreHook().firstSong) return RestoreHook().firstSong();
    MyConfigManager* config = MyConfigManager::Instance();
    return config ? config->GetFirstSongOnList() : nullptr;
}

}  // namespace

void SongListReviewMp3::SetFetcher(Fetcher fetcher) {
    FetchHook() = std::move(fetcher);
}

void SongListReviewMp3::SetRestoreSource(RestoreSource source) {
    RestoreHook() = std::move(source);
}

void SongListReviewMp3::RestoreLastPlayedSong(bool allowTutorialSong) {
    C_RestoreLastPlayedSong(allowTutorialSong, engine::CancellationToken(this)).Forget();
}

engine::Task<void> SongListReviewMp3::C_RestoreLastPlayedSong(bool allowTutorialSong,
                                                              engine::CancellationToken /*life*/) {
    co_await engine::DelayFrame(1);
    co_await engine::DelayFrame(1);
    // Checked after the waits, since the lists may have gone in those two frames.
    if (_destroyed || !_standardSongListView || !_deluxeSongListView) co_return;
    // The task is started with Forget, so nobody else would receive an exception.
    try {
        _TryRestoreLastPlayedSong(allowTutorialSong);
    } catch (const std::exception& e) {
        MyDebug::Exception(e);
    }
}

void SongListReviewMp3::_TryRestoreLastPlayedSong(bool allowTutorialSong) {
    int32_t id = LastPlayedSong();
    // With no last song the first one on the list stands in, as it does below for a song that is
    // no longer available or a tutorial that isn't allowed.
    if (id <= 0) {
        std::shared_ptr<CfgSong> first = FirstSong();
        id = first ? first->ID : 0;
    }
    std::shared_ptr<CfgSong> song = FindAvailable(id);
    if (!song || (song->IsTutorial && !allowTutorialSong)) song = FirstSong();
    if (!song) return;
    SongListView* list = song->IsDeluxe ? _deluxeSongListView.get() : _standardSongListView.get();
    if (list && _autoScrollToReviewSong)
        for (SongRowModel* row : list->CurrentSongs())
            if (row && row->SongId() == song->ID) {
                // Remembers and scrolls to the song without fetching it; the return skips the
                // prefetch below.
                _cfgSong = row->songCfg;
                list->MoveToSong(song->ID, true);
                return;
            }
    // Only the clip is fetched, for a quick first preview; nothing plays when it arrives.
    const int32_t songId = song->ID;
    engine::Timers::Set(this, PREFETCH_DELAY, this, "prefetch", [this, songId] {
        // Looked up again by ID when the timer fires, as the song may no longer be available by
        // then.
        if (std::shared_ptr<CfgSong> still = FindAvailable(songId)) Fetch(still);
    });
}

void SongListReviewMp3::OnNoInternetDialogClose() {
    _isDownloading = false;
    StopLook();
    _currentPlaying = nullptr;
}

void SongListReviewMp3::OnDestroy() {
    _destroyed = true;
    *_alive = false;
}

void SongListReviewMp3::StopLook() {
    if (SongItemView* row = _currentPlaying.get()) row->SetPreviewLook(SongItemView::PreviewLook::Idle);
}

void SongListReviewMp3::Fetch(std::shared_ptr<CfgSong> song) {
    // The callbacks hold a raw this, so they check the shared flag first: lock() fails once the
    // component is freed, and the flag is false from OnDestroy on.
    std::weak_ptr<bool> alive = _alive;
    SuccessAction ok = [this, alive](std::shared_ptr<CfgSong> s, Clip clip, ChartBytes) {
        if (alive.lock() && *alive.lock()) OnDownloadedSong(std::move(s), std::move(clip));
    };
    ErrorAction fail = [this, alive](std::shared_ptr<CfgSong> s, bool isAudio) {
        if (alive.lock() && *alive.lock()) OnError(std::move(s), isAudio);
    };
    if (FetchHook()) {
        FetchHook()(std::move(song), std::move(ok), std::move(fail));
        return;
    }
    SongMp3Manager* media = SongMp3Manager::Instance();
    if (!media) {
        OnError(song, true);
        return;
    }
    media->DownloadShortMp3(
        std::move(song), std::move(ok), [](float) {}, std::move(fail));
}

void SongListReviewMp3::PlayPreviewMp3(SongItemView& row) {
    if (!row.data() || !row.data()->songCfg) return;
    // Must come before _currentPlaying changes, because it resets the row stored there.
    StopLook();
    _currentPlaying = &row;
    row.SetPreviewLook(SongItemView::PreviewLook::Fetching);
    if (auto* m = music.get()) m->Stop(-1);
    _playing = false;
    _cfgSong = row.data()->songCfg;
    // The song and this flag are set before Fetch because the answer can come before Fetch
    // returns: without a media manager OnError runs at once and clears both.
    _isDownloading = true;
    Fetch(_cfgSong);
    engine::Messenger::Send(InGameMessageType::STOP_ACTION_PHASE_MUSIC);
    C_ShowFetchingLook(engine::CancellationToken(this)).Forget();
}

engine::Task<void> SongListReviewMp3::C_ShowFetchingLook(engine::CancellationToken /*life*/) {
    co_await engine::Delay(0.15f);
    // Brings the loading look back if the row was set up again meanwhile, which resets it to Idle.
    // If the clip has already arrived the flag is false and the playing look stays.
    if (_isDownloading)
        if (SongItemView* row = _currentPlaying.get()) row->SetPreviewLook(SongItemView::PreviewLook::Fetching);
}

void SongListReviewMp3::PlayPreviewMp3_AudioOnly(std::shared_ptr<CfgSong> song) {
    if (!song) return;
    StopLook();
    // No row wears the look here; once the clip plays, UpdateViewOnly can give it to a row showing
    // this song.
    _currentPlaying = nullptr;
    if (auto* m = music.get()) m->Stop(-1);
    _playing = false;
    _cfgSong = song;
    _isDownloading = true;
    Fetch(std::move(song));
    engine::Messenger::Send(InGameMessageType::STOP_ACTION_PHASE_MUSIC);
}

// Moves the look without touching the music. If song 7 plays on row A and A is reused for song 9,
// A goes idle and _currentPlaying is cleared; when row B then shows song 7, B gets the playing
// look.
void SongListReviewMp3::UpdateViewOnly(SongItemView& row) {
    SongItemView* current = _currentPlaying.get();
    if (current == &row) {
        // The same row object shows the song again: it keeps its look.
        if (!_cfgSong || !row.data() || row.data()->SongId() != _cfgSong->ID) {
            row.SetPreviewLook(SongItemView::PreviewLook::Idle);
            _currentPlaying = nullptr;
        }
        return;
    }
    if (!_cfgSong || !row.data() || row.data()->SongId() != _cfgSong->ID) {
        // A recycled row object that had the look and now shows another song loses it.
        if (row.previewLook() != SongItemView::PreviewLook::Idle) row.SetPreviewLook(SongItemView::PreviewLook::Idle);
        return;
    }
    if (!_playing) return;  // while fetching, the earlier row object stays current
    StopLook();
    _currentPlaying = &row;
    row.SetPreviewLook(SongItemView::PreviewLook::Playing);
}

void SongListReviewMp3::OnClickStopShort(SongItemView&) {
    StopAll();
}

void SongListReviewMp3::StopAll() {
    StopLook();
    _currentPlaying = nullptr;
    // A fetch under way is not cancelled; clearing the song makes OnDownloadedSong ignore its
    // clip.
    _cfgSong = nullptr;
    _isDownloading = false;
    _playing = false;
    if (auto* m = music.get()) m->Stop(-1);
}

void SongListReviewMp3::OnDownloadedSong(std::shared_ptr<CfgSong> song, Clip clip) {
    // Drops late answers: after taps on song 7 and then 9, the clip of 7 is ignored. A prefetched
    // clip nobody has asked for ends here as well.
    if (_destroyed || !_cfgSong || !song || song->ID != _cfgSong->ID) return;
    _isDownloading = false;
    _playing = true;
    if (auto* m = music.get()) m->Play(std::move(clip), song);
    if (SongItemView* row = _currentPlaying.get()) row->SetPreviewLook(SongItemView::PreviewLook::Playing);
}

void SongListReviewMp3::OnError(std::shared_ptr<CfgSong> song, bool) {
    MyDebug::Error("Can not down load song: " + (song ? song->SongName : std::string()));
    // Online or offline, a failed fetch ends the fetching look: the row goes back to its
    // stopped look and the player to idle, so the next touch fetches again.
    if (song && _cfgSong && song->ID != _cfgSong->ID) return;
    // Read before _cfgSong is cleared. A failed prefetch with no song wanted thus shows no dialog.
    const bool wanted = _cfgSong != nullptr;
    _isDownloading = false;
    _playing = false;
    _cfgSong = nullptr;
    StopLook();
    _currentPlaying = nullptr;
    // Offline, the player is told; the dialog's close resets the row again (already idle).
    if (wanted)
        UIManager::CheckAndShowNoInternetDialog([self = engine::WeakRef<SongListReviewMp3>(this)] {
            // The dialog can outlive this component, hence the weak reference.
            if (SongListReviewMp3* p = self.get()) p->OnNoInternetDialogClose();
        });
}
