/*
 * Fetches a song's audio and, for a full song, its chart, and reports both through one success
 * callback. DownloadShortMp3 and DownloadLongMp3 first call Abort, which raises _fetchId;
 * asynchronous answers carry the id they started with and are ignored once it is outdated. Audio
 * comes from an embedded bundle, the resources, the cached file or the network and ends in
 * OnLocalLoadedSuccess. Charts end in OnChartReady, and CheckingForFinishedAllTask calls back when
 * both halves are there. Current and previous clips are kept apart, so the previous one can
 * outlast the switch.
 */
#include "content/providers/SongMp3Manager.h"

#include "base/core/MyDebug.h"
#include "content/ContentSettings.h"
#include "content/DataHelper.h"
#include "content/providers/EmbedSongActionPhaseLoader.h"
#include "content/providers/EmbedSongAvatarLoader.h"
#include "content/providers/LocalFileSongMp3Helper.h"
#include "content/providers/NetworkDownloadHelper.h"
#include "content/providers/SongLinks.h"
#include "engine/assets/Resources.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"

namespace {

// Query and fragment are ignored, so "a/b.csv?v=2" counts as CSV. The comparison is
// case-sensitive: "b.CSV" does not count.
bool EndsWithCsv(const std::string& link) {
    const std::string path = link.substr(0, link.find_first_of("?#"));
    return path.size() >= 4 && path.compare(path.size() - 4, 4, ".csv") == 0;
}

std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// Reuses a component already on the object and adds one just when there is none, so calling it
// again does not pile up duplicates.
template <typename T>
T* Ensure(engine::GameObject* object, engine::WeakRef<T>& ref) {
    if (!ref) {
        T* found = object->GetComponent<T>();
        ref = found ? found : object->AddComponent<T>();
    }
    return ref.get();
}

}  // namespace

// The download paths test these references before use, so the helpers have to be in place before
// the first fetch.
void SongMp3Manager::Awake() {
    RegisterEmbedSongAssetLoaders();
    Ensure(gameObject(), _localDriver);
    Ensure(gameObject(), _downloadAudioHelper);
    Ensure(gameObject(), _downloadBinHelper);
    Ensure(gameObject(), _embedSongAvatarLoader);
    Ensure(gameObject(), _embedSongActionPhaseLoader);
}

void SongMp3Manager::OnDestroy() {
    _alive.reset();
}

// The decrypted text is thrown away; what counts is that decryption with the chart key succeeds.
bool SongMp3Manager::IsUsableChart(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) return false;
    return DataHelper::DecryptStringFromBytes_Aes(bytes, Bytes(ContentSettings::ChartKey()),
                                                  Bytes(ContentSettings::ChartIV()))
        .has_value();
}

// Needs _cfgSong to be set; Download checks that before it asks.
const std::string& SongMp3Manager::GetMp3Url() const {
    return _isDownloadShortMp3 ? _cfgSong->linkShortMP3 : _cfgSong->linkMP3;
}

void SongMp3Manager::Abort() {
    // The id moves first, so a callback that a helper might run while it is being aborted already
    // counts as outdated.
    ++_fetchId;
    _isDownloadShortMp3 = false;
    _downloadedAudio.reset();
    _downloadedCSV = {};
    if (_downloadAudioHelper) _downloadAudioHelper->Abort();
    if (_downloadBinHelper) _downloadBinHelper->Abort();
}

void SongMp3Manager::DownloadShortMp3(std::shared_ptr<CfgSong> song, OnSuccess onSuccess, OnProgress processCallback,
                                      OnError onError) {
    // Abort must come before the new song and callbacks are stored: answers of the previous fetch
    // read these members and would otherwise report to the new caller.
    Abort();
    _isDownloadShortMp3 = true;
    _cfgSong = std::move(song);
    _onSuccess = std::move(onSuccess);
    _processCallback = std::move(processCallback);
    _onError = std::move(onError);
    Download();
}

void SongMp3Manager::DownloadLongMp3(std::shared_ptr<CfgSong> song, OnSuccess onSuccess, OnProgress processCallback,
                                     OnError onError) {
    Abort();
    _isDownloadShortMp3 = false;
    _cfgSong = std::move(song);
    _onSuccess = std::move(onSuccess);
    _processCallback = std::move(processCallback);
    _onError = std::move(onError);
    Download();
    // An embedded song's bundle brings its chart along with the audio, so a separate chart fetch
    // is started just for other songs, or when the bundle loader is missing.
    if (_cfgSong && !(_cfgSong->IsEmbedSong && _embedSongActionPhaseLoader)) DownloadCsv();
}

// Picks the audio source for the current song: bundle for an embedded song, then resources for a
// relative link, then the cached file, then the network. Without a song it does nothing.
void SongMp3Manager::Download() {
    if (!_cfgSong) return;
    const uint64_t fetch = _fetchId;
    std::weak_ptr<bool> alive = _alive;
    auto current = [this, alive, fetch] { return !alive.expired() && IsCurrent(fetch); };

    if (_cfgSong->IsEmbedSong) {
        // A preview takes the small avatar bundle. If that loader is missing, the preview falls to
        // the song bundle below and gets its full audio.
        if (_isDownloadShortMp3 && _embedSongAvatarLoader) {
            _embedSongAvatarLoader->LoadSong(_cfgSong, nullptr, [this, current](std::shared_ptr<SongAvatarAsset> a) {
                if (!current()) return;
                if (!a || !a->shortMp3) {
                    FailAudio("song-avatar-" + std::to_string(_cfgSong->ID));
                    return;
                }
                OnLocalLoadedSuccess(a->shortMp3, AssetSource::Addressable);
            });
            return;
        }
        if (_embedSongActionPhaseLoader) {
            _embedSongActionPhaseLoader->LoadSong(_cfgSong, nullptr, [this, current](std::shared_ptr<SongAsset> a) {
                if (!current()) return;
                if (!a || !a->mp3) {
                    FailAudio("song-asset-" + std::to_string(_cfgSong->ID));
                    // Audio and chart share this bundle, so its failure is reported for both:
                    // FailAudio passes true for the audio, this call passes false for the chart.
                    if (!_isDownloadShortMp3 && _onError) _onError(_cfgSong, false);
                    return;
                }
                OnLocalLoadedSuccess(a->mp3, AssetSource::Addressable);
                // The success callback of a preview may have started another fetch. The flag
                // tested next would then belong to that fetch, and this bundle's chart would be
                // handed to the wrong song.
                if (!current()) return;
                // The bundle keeps its chart in its own form: a live song list may link the
                // same song's encrypted chart while the bundle holds CSV text.
                if (_isDownloadShortMp3) return;
                // txt wins over csv when it holds anything, and txtIsCsv then tells its form. With
                // txt empty, the chart is CSV text exactly when csv is present.
                const bool csvText = a->txt.empty() ? static_cast<bool>(a->csv) : a->txtIsCsv;
                std::vector<uint8_t> chart = a->txt.empty() && a->csv ? Bytes(*a->csv) : a->txt;
                OnChartReady(csvText ? ChartBytes::CsvText(std::move(chart)) : ChartBytes::Encrypted(std::move(chart)));
            });
            return;
        }
    }

    // Copied, because the handlers below outlive this call and must not depend on the song
    // record's own string.
    const std::string link = GetMp3Url();
    if (!SongLinks::HasScheme(link) && !link.empty()) {
        LoadLocalResourceAudio(fetch, link);
        return;
    }
    const SongMediaKind kind = _isDownloadShortMp3 ? SongMediaKind::Preview : SongMediaKind::Song;
    // Preview and full song are cached as different kinds, so one is not mistaken for the other.
    if (_localDriver && _localDriver->IsExistCachedFile(*_cfgSong, kind)) {
        _localDriver->LoadMp3(
            *_cfgSong, kind,
            [this, current, link](Clip clip) {
                if (!current()) return;
                if (!clip) {
                    // The cached file was damaged (and is gone now): fetch it again.
                    DownloadAudioFromNetwork(_fetchId, link);
                    return;
                }
                OnLocalLoadedSuccess(std::move(clip), AssetSource::CachedFile);
            },
            [this, current](float p) {
                if (current() && _processCallback) _processCallback(p);
            });
        return;
    }
    DownloadAudioFromNetwork(fetch, link);
}

// Loads a clip shipped with the game. A path that cannot be resolved fails at once, while a file
// that does not load is reported later from the background load's handler.
void SongMp3Manager::LoadLocalResourceAudio(uint64_t fetch, const std::string& link) {
    const auto path = engine::Resources::Resolve(link, "audio");
    if (!path) {
        FailAudio(link);
        return;
    }
    std::weak_ptr<bool> alive = _alive;
    engine::AudioClip::LoadInBackground(path->string(), [this, alive, fetch, link](const Clip& clip) {
        if (alive.expired() || !IsCurrent(fetch)) return;
        if (!clip || !clip->IsLoaded()) {
            FailAudio(link);
            return;
        }
        OnLocalLoadedSuccess(clip, AssetSource::StreamingFolder);
    });
}

// Checks the id on entry too, since it is also called from the cached-file handler, after time has
// passed.
void SongMp3Manager::DownloadAudioFromNetwork(uint64_t fetch, const std::string& link) {
    if (!_downloadAudioHelper || !IsCurrent(fetch)) return;
    std::weak_ptr<bool> alive = _alive;
    const SongMediaKind kind = _isDownloadShortMp3 ? SongMediaKind::Preview : SongMediaKind::Song;
    _downloadAudioHelper->Download(
        link, MAX_ATTEMPTS,
        [this, alive, fetch, kind](Clip clip, std::vector<uint8_t> bytes) {
            if (alive.expired() || !IsCurrent(fetch)) return;
            // The received bytes are saved before the clip is handed on, because the success
            // callback may start another fetch and replace _cfgSong.
            if (_localDriver) _localDriver->SaveMp3(*_cfgSong, kind, bytes);
            OnLocalLoadedSuccess(std::move(clip), AssetSource::Cloud);
        },
        [this, alive, fetch](float p) {
            if (!alive.expired() && IsCurrent(fetch) && _processCallback) _processCallback(p);
        },
        [this, alive, fetch, link] {
            if (!alive.expired() && IsCurrent(fetch)) FailAudio(link);
        });
}

// The true passed to _onError marks an audio failure; chart failures pass false.
void SongMp3Manager::FailAudio(const std::string& link) {
    MyDebug::Error("Can not download: " + link + " ");
    if (_onError) _onError(_cfgSong, true);
}

// Looks for the chart in the resources, then in the cache, then on the network. A resource chart
// goes straight to OnChartReady in the form its file ending names, while cached and downloaded
// ones pass through OnLocalLoadedCsvSuccess, which converts CSV first.
void SongMp3Manager::DownloadCsv() {
    const uint64_t fetch = _fetchId;
    const std::string& link = _cfgSong->linkCSV;
    if (!SongLinks::HasScheme(link) && !link.empty()) {
        // A chart of the app's own resources folders.
        if (auto bytes = engine::Resources::LoadBytes(link); bytes && !bytes->empty()) {
            OnChartReady(EndsWithCsv(link) ? ChartBytes::CsvText(std::move(*bytes))
                                           : ChartBytes::Encrypted(std::move(*bytes)));
        } else if (_onError) {
            _onError(_cfgSong, false);
        }
        return;
    }
    if (_localDriver) {
        if (auto bytes = _localDriver->LoadCSV(*_cfgSong); bytes && !bytes->empty()) {
            // The test follows the link's form: CSV must convert to something non-empty, anything
            // else must decrypt.
            const bool usable =
                EndsWithCsv(link) ? !DataHelper::ConvertCsvToBin(*bytes).empty() : IsUsableChart(*bytes);
            if (usable) {
                OnLocalLoadedCsvSuccess(std::move(*bytes));
                return;
            }
            MyDebug::LogWarning("Cached chart of song " + std::to_string(_cfgSong->ID) +
                                " is damaged and is fetched again");
            // The damaged copy is removed before the new fetch, so it is not met again if that
            // fetch fails.
            _localDriver->Delete(*_cfgSong, SongMediaKind::Chart);
        }
    }
    DownloadChartFromNetwork(fetch);
}

void SongMp3Manager::DownloadChartFromNetwork(uint64_t fetch) {
    if (!_downloadBinHelper) return;
    std::weak_ptr<bool> alive = _alive;
    _downloadBinHelper->Download(
        _cfgSong->linkCSV, MAX_ATTEMPTS,
        [this, alive, fetch](std::vector<uint8_t> bytes) {
            if (alive.expired() || !IsCurrent(fetch)) return;
            const bool usable =
                EndsWithCsv(_cfgSong->linkCSV) ? !DataHelper::ConvertCsvToBin(bytes).empty() : IsUsableChart(bytes);
            // Checked before saving, so an error page served with a success status does not end up
            // in the cache.
            if (!usable) {
                MyDebug::Error("Downloaded chart of song " + std::to_string(_cfgSong->ID) + " is not a chart");
                if (_onError) _onError(_cfgSong, false);
                return;
            }
            // Saved as received, not converted, because DownloadCsv judges the cached copy by the
            // same link ending when it reads it back.
            if (_localDriver) _localDriver->SaveCSV(*_cfgSong, bytes);
            OnLocalLoadedCsvSuccess(std::move(bytes));
        },
        nullptr,
        [this, alive, fetch] {
            if (!alive.expired() && IsCurrent(fetch) && _onError) _onError(_cfgSong, false);
        });
}

// Common end of the audio paths. A preview is complete with its clip and is reported at once with
// an empty chart; a full song is put aside until its chart has arrived too.
void SongMp3Manager::OnLocalLoadedSuccess(Clip clip, AssetSource source) {
    // An unnamed clip is called after the song and the kind of fetch: "Title-True" for a preview,
    // "Title-False" for a full song.
    if (clip && clip->name().empty())
        clip->SetName(_cfgSong->SongName + "-" + (_isDownloadShortMp3 ? "True" : "False"));
    _lastSource = source;
    if (_isDownloadShortMp3) {
        // Bundle clips are not stored in these members; the embedded loaders have release calls of
        // their own. For other clips two generations are kept: with A current, B's arrival makes A
        // the old one, and C's arrival lets A go and makes B the old one.
        if (source != AssetSource::Addressable) {
            ReleaseOldReviewMp3();
            _reviewMp3Old = std::move(_reviewMp3);
            _reviewMp3 = clip;
        }
        if (_onSuccess) _onSuccess(_cfgSong, clip, {});
        return;
    }
    if (source != AssetSource::Addressable) {
        // The previous song's clip moves to the old slot and is let go after the success callback
        // has run, so the listener can switch over before it goes.
        _songMp3Old = std::move(_songMp3);
        _songMp3 = clip;
    }
    _downloadedAudio = std::move(clip);
    CheckingForFinishedAllTask();
}

void SongMp3Manager::OnLocalLoadedCsvSuccess(std::vector<uint8_t> bytes) {
    if (_isDownloadShortMp3) return;
    // Converted here, so the chart is labelled Encrypted whatever form the link had.
    if (EndsWithCsv(_cfgSong->linkCSV)) bytes = DataHelper::ConvertCsvToBin(bytes);
    OnChartReady(ChartBytes::Encrypted(std::move(bytes)));
}

void SongMp3Manager::OnChartReady(ChartBytes chart) {
    if (_isDownloadShortMp3) return;
    _downloadedCSV = std::move(chart);
    CheckingForFinishedAllTask();
}

// Called by both halves; whichever arrives last gets past this test. The order of audio and chart
// therefore does not matter.
void SongMp3Manager::CheckingForFinishedAllTask() {
    if (!_downloadedAudio || _downloadedCSV.empty()) return;
    // Local copies, because the callback may start another fetch, whose Abort clears the members
    // while they are still being used here.
    auto song = _cfgSong;
    auto clip = _downloadedAudio;
    auto chart = _downloadedCSV;
    const uint64_t fetch = _fetchId;
    if (_onSuccess) _onSuccess(song, clip, std::move(chart));
    if (!IsCurrent(fetch)) return;  // the callback started another fetch
    // Reached just when this fetch is still the current one; otherwise the old slot is left to the
    // newer fetch.
    ReleaseOldSongMp3();
    // A song from outside the bundles has taken over, so the bundles loaded for embedded songs can
    // go.
    if (song && !song->IsEmbedSong && _embedSongActionPhaseLoader)
        _embedSongActionPhaseLoader->ReleaseAllLoadedAssets();
}

// The release methods come in pairs, old and current, for preview and song. Each one tells the
// embedded loader to let go of its asset and drops this manager's own clip, as either source may
// have supplied it.
void SongMp3Manager::ReleaseOldReviewMp3() {
    if (_embedSongAvatarLoader) _embedSongAvatarLoader->ReleaseOldAsset();
    _reviewMp3Old.reset();
}

void SongMp3Manager::ReleaseReviewMp3() {
    if (_embedSongAvatarLoader) _embedSongAvatarLoader->ReleaseCurrentAsset();
    _reviewMp3.reset();
}

void SongMp3Manager::ReleaseOldSongMp3() {
    if (_embedSongActionPhaseLoader) _embedSongActionPhaseLoader->ReleaseOldAsset();
    _songMp3Old.reset();
}

void SongMp3Manager::ReleaseSongMp3() {
    if (_embedSongActionPhaseLoader) _embedSongActionPhaseLoader->ReleaseCurrentAsset();
    _songMp3.reset();
}

// Frees both generations of both kinds. It does not raise _fetchId, so a running fetch goes on and
// can fill the slots again; Abort is what stops one.
void SongMp3Manager::ReleaseAll() {
    ReleaseOldReviewMp3();
    ReleaseReviewMp3();
    ReleaseOldSongMp3();
    ReleaseSongMp3();
}
