#pragma once
// Gets a song's media to the game: the short preview audio (the song list's preview) or the
// full audio with the chart bytes (a play). It tries, in order, the song's embedded bundle
// (songs flagged IsEmbedSong), the disk cache ("songs" in the writable folder) and the
// network; what comes from the network is cached as downloaded. A chart whose link ends in
// ".csv" is cached as CSV and converted to the encrypted chart each time it is handed out; a
// chart CSV shipped with the app (the bundle's, a resources-folder link's) is handed out as
// the CSV text it is (ChartBytes.h). A full fetch completes when both the clip and the chart
// bytes are there.
//
// One fetch at a time: every new fetch stops the previous one, and an answer that arrives
// for an earlier fetch (a cached clip still decoding, a bundle still loading) is dropped
// rather than handed out as the new song's. A cached file that turns out to be damaged is
// deleted and fetched again. Links that are neither http(s) nor a path of the app's own
// resources folders are refused.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "base/core/SingletonMono.h"
#include "content/CfgSong.h"
#include "content/ChartBytes.h"
#include "content/providers/AssetSource.h"
#include "engine/core/Object.h"

namespace engine {
class AudioClip;
}
class LocalFileSongMp3Helper;
class NetworkDownloadAudioHelper;
class NetworkDownloadBinHelper;
class EmbedSongAvatarLoader;
class EmbedSongActionPhaseLoader;
struct SongAsset;
struct SongAvatarAsset;

class SongMp3Manager : public SingletonMono<SongMp3Manager> {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;
    using OnSuccess = std::function<void(std::shared_ptr<CfgSong>, Clip, ChartBytes)>;
    using OnProgress = std::function<void(float)>;
    // The flag is true for the audio, false for the chart.
    using OnError = std::function<void(std::shared_ptr<CfgSong>, bool)>;

    static constexpr int32_t MAX_ATTEMPTS = 3;

    // Scene references; the manager adds the missing ones to its own object when it wakes.
    engine::WeakRef<LocalFileSongMp3Helper> _localDriver;
    engine::WeakRef<NetworkDownloadAudioHelper> _downloadAudioHelper;
    engine::WeakRef<NetworkDownloadBinHelper> _downloadBinHelper;
    engine::WeakRef<EmbedSongAvatarLoader> _embedSongAvatarLoader;
    engine::WeakRef<EmbedSongActionPhaseLoader> _embedSongActionPhaseLoader;

    void DownloadShortMp3(std::shared_ptr<CfgSong> song, OnSuccess onSuccess, OnProgress processCallback,
                          OnError onError);
    void DownloadLongMp3(std::shared_ptr<CfgSong> song, OnSuccess onSuccess, OnProgress processCallback,
                         OnError onError);
    void Abort();
    void ReleaseOldReviewMp3();
    void ReleaseReviewMp3();
    void ReleaseOldSongMp3();
    void ReleaseSongMp3();
    void ReleaseAll();
    void PleaseHelpMeDestroyThisAudioClip(Clip& clip) { clip.reset(); }

    // Where the last delivered clip came from (tests and the log).
    AssetSource LastSource() const { return _lastSource; }
    // Whether the chart bytes are usable: CSV that converts, or an encrypted chart that decrypts.
    static bool IsUsableChart(const std::vector<uint8_t>& bytes);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Download();
    void DownloadCsv();
    void DownloadAudioFromNetwork(uint64_t fetch, const std::string& link);
    void DownloadChartFromNetwork(uint64_t fetch);
    void LoadLocalResourceAudio(uint64_t fetch, const std::string& link);
    void OnLocalLoadedSuccess(Clip clip, AssetSource source);
    // A chart of the cache or the network, in the form its link names.
    void OnLocalLoadedCsvSuccess(std::vector<uint8_t> bytes);
    void OnChartReady(ChartBytes chart);
    void CheckingForFinishedAllTask();
    void FailAudio(const std::string& link);
    const std::string& GetMp3Url() const;
    bool IsCurrent(uint64_t fetch) const { return fetch == _fetchId; }

    std::shared_ptr<CfgSong> _cfgSong;
    OnSuccess _onSuccess;
    OnProgress _processCallback;
    OnError _onError;
    bool _isDownloadShortMp3 = false;
    Clip _downloadedAudio;
    ChartBytes _downloadedCSV;
    Clip _reviewMp3;
    Clip _reviewMp3Old;
    Clip _songMp3;
    Clip _songMp3Old;
    AssetSource _lastSource = AssetSource::Cloud;
    uint64_t _fetchId = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
