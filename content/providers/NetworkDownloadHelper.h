#pragma once
// A download with a fixed number of attempts, 0.5 s apart, driven by the component's frames:
// the first attempt begins at the next frame after Download, a failed attempt waits 0.5 s and
// the next frame then decides between another attempt and the error. Only http and https
// addresses are requested; anything else fails at once without an attempt.
//
// NetworkDownloadBinHelper delivers the raw bytes, NetworkDownloadTextHelper the text and
// NetworkDownloadAudioHelper the decoded clip with the raw bytes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ResetRegistrar.h"
#include "engine/core/Routine.h"
#include "engine/net/HttpOperation.h"

namespace engine {
class AudioClip;
}

class NetworkDownloadHelper : public engine::Component {
public:
    static constexpr float RETRY_DELAY_SECONDS = 0.5f;
    // The largest answer taken (a song's audio, a chart, a cover): a larger one ends the
    // attempt as a failure before it fills the memory. Songs are a few megabytes.
    static inline int64_t MaxDownloadBytes = 32 * 1024 * 1024;

    void Abort();
    bool IsDownloading() const { return _isDownloading; }
    const std::string& LastErrorText() const { return _lastErrorText; }
    int32_t FailedAttempts() const { return _curRetryCount; }

protected:
    // Begins a download; the subclass keeps the success callback.
    void Begin(std::string url, int32_t maxRetryCount, std::function<void(float)> onProcess,
               std::function<void()> onError);
    // Takes the response of a successful attempt in. Returns false when it cannot be used (an
    // audio download that does not decode), which counts as a failed attempt. On true the
    // success callback runs at the component's next frame, outside the attempt.
    virtual bool Accept(const engine::HttpOperation& op) = 0;
    virtual void DeliverAccepted() = 0;
    virtual void ClearCallback() = 0;

    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine Attempt();
    void Fail(std::string error);

    std::string _url;
    int32_t _maxRetryCount = 3;
    std::function<void(float)> _onProcess;
    std::function<void()> _onError;
    int32_t _curRetryCount = 0;
    std::string _lastErrorText;
    bool _retryInUpdate = false;
    bool _downloadInUpdate = false;
    engine::HttpOperationPtr _request;
    bool _isDownloading = false;
    bool _deliverInUpdate = false;
    // Bumped by every Download and Abort, so that an attempt of an earlier download that ends
    // later changes nothing.
    uint64_t _attemptGeneration = 0;
};

// A fresh game after Engine::Reset.
inline const engine::ResetToInitial kResetDownloadCap(NetworkDownloadHelper::MaxDownloadBytes);

class NetworkDownloadBinHelper : public NetworkDownloadHelper {
public:
    void Download(std::string url, int32_t maxRetryCount, std::function<void(std::vector<uint8_t>)> OnSuccess,
                  std::function<void(float)> onProcess, std::function<void()> OnError);

protected:
    bool Accept(const engine::HttpOperation& op) override;
    void DeliverAccepted() override;
    void ClearCallback() override {
        _onSuccess = nullptr;
        _bytes.clear();
    }

private:
    std::function<void(std::vector<uint8_t>)> _onSuccess;
    std::vector<uint8_t> _bytes;
};

class NetworkDownloadTextHelper : public NetworkDownloadHelper {
public:
    void Download(std::string url, int32_t maxRetryCount, std::function<void(std::string)> OnSuccess,
                  std::function<void(float)> onProcess, std::function<void()> OnError);

protected:
    bool Accept(const engine::HttpOperation& op) override;
    void DeliverAccepted() override;
    void ClearCallback() override {
        _onSuccess = nullptr;
        _text.clear();
    }

private:
    std::function<void(std::string)> _onSuccess;
    std::string _text;
};

class NetworkDownloadAudioHelper : public NetworkDownloadHelper {
public:
    using Success = std::function<void(std::shared_ptr<engine::AudioClip>, std::vector<uint8_t>)>;
    void Download(std::string url, int32_t maxRetryCount, Success OnSuccess, std::function<void(float)> onProcess,
                  std::function<void()> OnError);

protected:
    bool Accept(const engine::HttpOperation& op) override;
    void DeliverAccepted() override;
    void ClearCallback() override {
        _onSuccess = nullptr;
        _clip.reset();
        _bytes.clear();
    }

private:
    Success _onSuccess;
    std::shared_ptr<engine::AudioClip> _clip;
    std::vector<uint8_t> _bytes;
};
