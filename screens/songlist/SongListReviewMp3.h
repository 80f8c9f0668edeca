#pragma once
// The short audio preview of a song list's rows. One preview plays at a time: the clip is
// fetched through the song media service (which aborts a fetch still running, so only the
// latest answers), played on the home music player, and the row shows the fetching, playing
// and stopped looks. The look follows the previewed song when the recycled list moves it to
// another row object.
#include <cstdint>
#include <functional>
#include <memory>

#include "content/CfgSong.h"
#include "content/ChartBytes.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Task.h"

namespace engine {
class AudioClip;
}
class HomeAudioManager;
class SongItemView;
class SongListView;

class SongListReviewMp3 : public engine::Component {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;
    using SuccessAction = std::function<void(std::shared_ptr<CfgSong>, Clip, ChartBytes)>;
    using ErrorAction = std::function<void(std::shared_ptr<CfgSong>, bool isAudio)>;
    // How a preview clip is fetched; the default goes through SongMp3Manager::DownloadShortMp3.
    using Fetcher = std::function<void(std::shared_ptr<CfgSong>, SuccessAction, ErrorAction)>;
    static void SetFetcher(Fetcher fetcher);

    // The music player the clips play on; none: the looks change, nothing sounds.
    engine::WeakRef<HomeAudioManager> music;
    // The home screen's two lists: after each build the last played song is found in its list
    // (without them there is nothing to restore).
    engine::WeakRef<SongListView> _standardSongListView;
    engine::WeakRef<SongListView> _deluxeSongListView;
    // The restore scrolls to the last played song and previews it; off: it only fetches the clip.
    bool _autoScrollToReviewSong = false;
    static constexpr float PREFETCH_DELAY = 0.25f;

    // The player's last played song (or the first song of the catalogue) after a list's build.
    void RestoreLastPlayedSong(bool allowTutorialSong);
    engine::Task<void> C_RestoreLastPlayedSong(bool allowTutorialSong, engine::CancellationToken life);
    // Where the catalogue and the last played song come from (the catalogue service and the
    // player records by default; tests give their own).
    struct RestoreSource {
        std::function<int32_t()> lastPlayedSong;
        std::function<std::shared_ptr<CfgSong>(int32_t)> findAvailable;
        std::function<std::shared_ptr<CfgSong>()> firstSong;
    };
    static void SetRestoreSource(RestoreSource source);
    // The close action of the no-internet dialog after a failed fetch.
    void OnNoInternetDialogClose();

    void PlayPreviewMp3(SongItemView& row);
    // The item provider's call for a row that now shows the song: the look follows the song.
    void UpdateViewOnly(SongItemView& row);
    void PlayPreviewMp3_AudioOnly(std::shared_ptr<CfgSong> song);
    void OnClickStopShort(SongItemView& row);
    void StopAll();
    void OnDownloadedSong(std::shared_ptr<CfgSong> song, Clip clip);
    void OnError(std::shared_ptr<CfgSong> song, bool isAudio);

    int CurrentPlayingSongId() const { return _cfgSong ? _cfgSong->ID : -1; }
    bool IsDownloading() const { return _isDownloading; }
    bool IsPlaying() const { return _playing; }
    SongItemView* CurrentRow() const { return _currentPlaying.get(); }

protected:
    void OnDestroy() override;

private:
    void _TryRestoreLastPlayedSong(bool allowTutorialSong);
    void Fetch(std::shared_ptr<CfgSong> song);
    void StopLook();
    engine::Task<void> C_ShowFetchingLook(engine::CancellationToken /*life*/);

    engine::WeakRef<SongItemView> _currentPlaying;
    std::shared_ptr<CfgSong> _cfgSong;
    bool _isDownloading = false;
    bool _playing = false;
    bool _destroyed = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
