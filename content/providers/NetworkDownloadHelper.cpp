/*
 * Runs one HTTP download at a time as a small state machine: flags tell the next frame's Update
 * whether to start an attempt, judge a failed one or deliver an accepted answer. Attempt sends the
 * request, waits for it and lets the subclass's Accept keep the answer, which DeliverAccepted
 * hands over a frame later. Whatever sets a flag also wakes Update, which goes back to sleep when
 * none is set. A generation number ties each attempt to the download that started it.
 */
#include "content/providers/NetworkDownloadHelper.h"

#include "base/core/MyDebug.h"
#include "content/providers/SongLinks.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/net/HttpClient.h"

namespace {
// A song's audio or chart that does not arrive within this time counts as a failed attempt.
constexpr float kAttemptTimeoutSeconds = 30.0f;
}  // namespace

// Abort first drops the previous download's request, flags and callbacks. That includes the
// success callback, so a subclass must store its own only after Begin returns.
void NetworkDownloadHelper::Begin(std::string url, int32_t maxRetryCount, std::function<void(float)> onProcess,
                                  std::function<void()> onError) {
    Abort();
    _url = std::move(url);
    _maxRetryCount = maxRetryCount;
    _onProcess = std::move(onProcess);
    _onError = std::move(onError);
    _lastErrorText.clear();
    _curRetryCount = 0;
    _retryInUpdate = false;
    _isDownloading = false;
    _downloadInUpdate = true;
    WakeUpdate();
}

void NetworkDownloadHelper::Abort() {
    // Bumped before anything else, so that an attempt that still resumes finds a different number
    // and leaves without touching the new state.
    ++_attemptGeneration;
    StopAllRoutines();
    if (_request && !_request->isDone()) _request->Abort();
    _request.reset();
    _onProcess = nullptr;
    _onError = nullptr;
    ClearCallback();
    _lastErrorText.clear();
    _retryInUpdate = false;
    _downloadInUpdate = false;
    _deliverInUpdate = false;
    _isDownloading = false;
}

void NetworkDownloadHelper::OnDestroy() {
    Abort();
}

void NetworkDownloadHelper::Update() {
    // Between downloads: woken by Begin and by an attempt that finished.
    if (!_deliverInUpdate && !_retryInUpdate && !_downloadInUpdate) return SleepUpdate();
    if (_deliverInUpdate) {
        // Flag and callbacks are dropped before delivery, because the success callback may call
        // Download on this helper; the return leaves that new download to the next frame.
        _deliverInUpdate = false;
        _onProcess = nullptr;
        _onError = nullptr;
        DeliverAccepted();
        return;
    }
    if (_retryInUpdate) {
        _retryInUpdate = false;
        // The count already includes the attempt that just failed. With a maximum of 3, counts 1
        // and 2 start another attempt and count 3 reports the error, so 3 is the total; a maximum
        // of 0 still gives one attempt.
        if (_curRetryCount < _maxRetryCount) {
            engine::StartRoutine(this, Attempt());
        } else {
            _isDownloading = false;
            // Moved out first, so that a Download made inside the callback can store a new error
            // callback; its first attempt then starts just below, in this same frame.
            auto onError = std::move(_onError);
            _onError = nullptr;
            if (onError) onError();
        }
    }
    if (_downloadInUpdate) {
        _downloadInUpdate = false;
        engine::StartRoutine(this, Attempt());
    }
}

engine::Routine NetworkDownloadHelper::Attempt() {
    const uint64_t generation = _attemptGeneration;
    std::string error;
    if (!SongLinks::IsHttpUrl(_url)) {
        // A refused address sends nothing but still takes the failure path below, with the wait
        // and the count.
        error = "not an http or https address: " + _url;
    } else {
        engine::HttpRequest request;
        request.url = _url;
        request.timeoutSeconds = kAttemptTimeoutSeconds;
        request.maxBodyBytes = MaxDownloadBytes;
        _request = engine::HttpClient::Send(std::move(request));
        _isDownloading = true;
        auto op = _request;
        while (!op->isDone()) {
            if (_onProcess) _onProcess(op->progress());
            co_await engine::Yield();
        }
        if (generation != _attemptGeneration) co_return;
        _isDownloading = false;
        if (op->succeeded()) {
            const bool usable = Accept(*op);
            _request.reset();
            if (usable) {
                _deliverInUpdate = true;
                WakeUpdate();
                co_return;
            }
            error = "the answer of " + _url + " could not be used";
        } else {
            error = op->error().empty() ? std::string(engine::HttpResultName(op->result())) : op->error();
            if (op->statusCode() > 0) error += " (status " + std::to_string(op->statusCode()) + ")";
            _request.reset();
        }
    }
    _lastErrorText = error;
    co_await engine::WaitForSeconds(RETRY_DELAY_SECONDS);
    // A new download may have begun during the wait, and its retry count must not be raised by
    // this attempt.
    if (generation != _attemptGeneration) co_return;
    ++_curRetryCount;
    _retryInUpdate = true;
    WakeUpdate();
}

void NetworkDownloadBinHelper::Download(std::string url, int32_t maxRetryCount,
                                        std::function<void(std::vector<uint8_t>)> OnSuccess,
                                        std::function<void(float)> onProcess, std::function<void()> OnError) {
    Begin(std::move(url), maxRetryCount, std::move(onProcess), std::move(OnError));
    _onSuccess = std::move(OnSuccess);
}

bool NetworkDownloadBinHelper::Accept(const engine::HttpOperation& op) {
    _bytes = op.bytes();
    return true;
}

void NetworkDownloadBinHelper::DeliverAccepted() {
    // Callback and data move to locals before ClearCallback, so that a Download started from the
    // callback is not wiped afterwards.
    auto onSuccess = std::move(_onSuccess);
    auto bytes = std::move(_bytes);
    ClearCallback();
    if (onSuccess) onSuccess(std::move(bytes));
}

void NetworkDownloadTextHelper::Download(std::string url, int32_t maxRetryCount,
                                         std::function<void(std::string)> OnSuccess,
                                         std::function<void(float)> onProcess, std::function<void()> OnError) {
    Begin(std::move(url), maxRetryCount, std::move(onProcess), std::move(OnError));
    _onSuccess = std::move(OnSuccess);
}

bool NetworkDownloadTextHelper::Accept(const engine::HttpOperation& op) {
    _text = op.body();
    return true;
}

void NetworkDownloadTextHelper::DeliverAccepted() {
    auto onSuccess = std::move(_onSuccess);
    auto text = std::move(_text);
    ClearCallback();
    if (onSuccess) onSuccess(std::move(text));
}

void NetworkDownloadAudioHelper::Download(std::string url, int32_t maxRetryCount, Success OnSuccess,
                                          std::function<void(float)> onProcess, std::function<void()> OnError) {
    Begin(std::move(url), maxRetryCount, std::move(onProcess), std::move(OnError));
    _onSuccess = std::move(OnSuccess);
}

// The clip is made here and not at delivery, so that an answer that is no audio counts as a failed
// attempt and is fetched again.
bool NetworkDownloadAudioHelper::Accept(const engine::HttpOperation& op) {
    std::vector<uint8_t> bytes = op.bytes();
    auto clip = engine::AudioClip::LoadFromMemory(bytes, "");
    // A page that is no audio file: another attempt may get the real file.
    if (!clip || clip->loadState() == engine::AudioDataLoadState::Failed) return false;
    _clip = std::move(clip);
    _bytes = std::move(bytes);
    return true;
}

void NetworkDownloadAudioHelper::DeliverAccepted() {
    auto onSuccess = std::move(_onSuccess);
    auto clip = std::move(_clip);
    auto bytes = std::move(_bytes);
    ClearCallback();
    if (onSuccess) onSuccess(std::move(clip), std::move(bytes));
}
