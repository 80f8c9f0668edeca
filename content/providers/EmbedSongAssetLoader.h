/*
 * Runs asset loads one after another: LoadSong starts a load or parks the request, LoadSongAsset
 * asks the store, and Finish reports the result and starts the next parked request through
 * DoActionInQueue. _config names the song of the running load and LoadSong replaces it only once
 * that load has finished, so the address built from it stays right. The store's callback is tied
 * to _alive, which OnDestroy resets, so a late one does not touch a destroyed loader.
 */
#pragma once
// The loader of one embedded-song asset kind: loads the asset of one song at a time under an
// address built from the song id, queues the requests that come while a load runs, reports
// progress and completion, and holds the store's handles until they are released. A failed
// load completes too, with a null asset: callers test it.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/core/MyDebug.h"
#include "base/core/SingletonMono.h"
#include "content/CfgSong.h"
#include "engine/assets/Addressables.h"
#include "engine/core/Routine.h"

// Self is the deriving class, handed on to SingletonMono so that each loader kind gets its own
// base; T is the type the store's result is read as.
template <typename T, typename Self>
class EmbedSongAssetLoader : public SingletonMono<Self> {
public:
    using Progress = std::function<void(float)>;
    using Completed = std::function<void(std::shared_ptr<T>)>;

    // When set, OnDestroy leaves the held handles unreleased.
    bool _dontClearOnDestroyed = false;

    void LoadSong(std::shared_ptr<CfgSong> config, Progress progress, Completed completed) {
        // A busy loader only stores the request, because the running load still needs _config and
        // the two callbacks.
        if (_isLoading) {
            _queue.push_back({std::move(config), std::move(progress), std::move(completed)});
            return;
        }
        _isLoading = true;
        _config = std::move(config);
        _OnProgressing = std::move(progress);
        _OnCompleted = std::move(completed);
        _lastConfig.reset();
        LoadSongAsset(GetAddressName());
        _lastConfig = _config;
    }

    void ReleaseOldAsset() {
        if (!_releasedLoadAssetAsyncOld && _loadAssetAsyncOld.IsValid()) {
            _loadAssetAsyncOld.Release();
            _releasedLoadAssetAsyncOld = true;
        }
    }
    void ReleaseCurrentAsset() {
        // The flag turns a repeated call into a no-op; starting the next load clears it for the
        // new handle.
        if (!_releasedLoadAssetAsync && _loadAssetAsync.IsValid()) {
            _loadAssetAsync.Release();
            _releasedLoadAssetAsync = true;
        }
    }
    void ReleaseAllLoadedAssets() {
        for (auto& handle : _loadedAssets) {
            if (handle.IsValid()) handle.Release();
        }
        _loadedAssets.clear();
    }
    bool IsLoading() const { return _isLoading; }
    size_t QueuedCount() const { return _queue.size(); }
    size_t HeldHandleCount() const { return _loadedAssets.size(); }

    virtual std::string GetAddressName() const { return {}; }
    // The asset type tag the store loads the address as.
    virtual std::string AssetType() const = 0;

protected:
    std::shared_ptr<CfgSong> _config;

    void OnDestroy() override {
        _destroyed = true;
        _alive.reset();
        this->StopAllRoutines();
        if (!_dontClearOnDestroyed) ReleaseAllLoadedAssets();
    }

private:
    struct QueueElement {
        std::shared_ptr<CfgSong> config;
        Progress onProgressing;
        Completed onCompleted;
    };

    void LoadSongAsset(const std::string& address) {
        if (address.empty()) {
            // Without an address nothing can load: report the failure and move on rather than
            // stay busy for good.
            MyDebug::Error("Embedded song asset without an address");
            Finish(nullptr);
            return;
        }
        // The previous handle moves to the old slot together with its released flag, so
        // ReleaseOldAsset skips a handle that ReleaseCurrentAsset has already released. After
        // loads A and B the old slot holds A and the current one B.
        _loadAssetAsyncOld = _loadAssetAsync;
        _releasedLoadAssetAsyncOld = _releasedLoadAssetAsync;
        _releasedLoadAssetAsync = false;
        _loadAssetAsync = engine::Addressables::LoadAssetAsync(address, AssetType());
        _loadedAssets.push_back(_loadAssetAsync);
        std::weak_ptr<bool> alive = _alive;
        auto handle = _loadAssetAsync;
        // Polling starts only for an unfinished load on an active object; otherwise the caller
        // gets just the final 1.0 from Finish.
        if (!handle.IsDone() && this->gameObject() && this->gameObject()->activeInHierarchy())
            engine::StartRoutine(this, ReportProgress(handle));
        handle.Completed([this, alive](const engine::AsyncOperationHandle& done) {
            if (alive.expired()) return;
            auto result = done.Status() == engine::AsyncOperationStatus::Succeeded ? done.ResultAs<T>() : nullptr;
            if (!result) MyDebug::Error("Embedded song asset could not be loaded: " + GetAddressName());
            Finish(std::move(result));
        });
    }

    // _isLoading stays true while the callbacks run: a LoadSong made from inside `completed` is
    // queued behind the requests already waiting and starts from DoActionInQueue. Progress reaches
    // 1.0 on failure too, so only the null asset tells the caller that the load failed.
    void Finish(std::shared_ptr<T> result) {
        auto progress = std::move(_OnProgressing);
        auto completed = std::move(_OnCompleted);
        if (progress) progress(1.0f);
        if (completed) completed(std::move(result));
        _isLoading = false;
        DoActionInQueue();
    }

    // The handle is taken by value, so the routine polls its own load and ends with it, even if
    // _loadAssetAsync already holds a later one.
    engine::Routine ReportProgress(engine::AsyncOperationHandle handle) {
        while (handle.IsValid() && !handle.IsDone()) {
            if (_OnProgressing) _OnProgressing(handle.GetDownloadStatus().Percent());
            co_await engine::Yield();
        }
    }

    void DoActionInQueue() {
        if (_destroyed || _queue.empty()) return;
        QueueElement next = std::move(_queue.front());
        _queue.pop_front();
        LoadSong(std::move(next.config), std::move(next.onProgressing), std::move(next.onCompleted));
    }

    Progress _OnProgressing;
    Completed _OnCompleted;
    engine::AsyncOperationHandle _loadAssetAsync;
    engine::AsyncOperationHandle _loadAssetAsyncOld;
    bool _releasedLoadAssetAsync = false;
    bool _releasedLoadAssetAsyncOld = false;
    std::shared_ptr<CfgSong> _lastConfig;
    bool _isLoading = false;
    std::deque<QueueElement> _queue;
    // One handle for each load started, so that handles which have left the current and old slots
    // can still be released.
    std::vector<engine::AsyncOperationHandle> _loadedAssets;
    bool _destroyed = false;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};
