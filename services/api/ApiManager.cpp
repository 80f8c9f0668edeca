/*
 * Posts request records as JSON and brings each answer back as a response record. Every endpoint
 * method goes through Request to Send, which joins base address and path, and on to Attempt, which
 * retries by calling itself from the completion handler. Decide then turns status and body into a
 * response code, and that code alone picks the success or the error callback.
 */
#include "services/api/ApiManager.h"

#include <nlohmann/json.hpp>

#include "base/core/MyDebug.h"
#include "base/settings/GameSettings.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/net/HttpClient.h"

void ApiManager::Awake() {
    // One client for the whole run; answers of a request must outlive a scene change.
    if (transform()->parent() == nullptr) engine::SceneManager::DontDestroyOnLoad(gameObject());
}

std::string ApiManager::GetBaseUrl() {
    // The flag, not an empty string, marks the address as read, so a refused address is reported
    // once and not built again for each request.
    if (_baseUrlRead) return _baseUrl;
    _baseUrlRead = true;
    _baseUrl = GameSettings::GetWebApiSettings().WebRequestEndpoint();
    // rfind with position 0 tests only the start of the string, so this is a prefix check.
    if (GameSettings::Env() == Environment::Live && _baseUrl.rfind("https://", 0) != 0) {
        MyDebug::LogError("ApiManager: the Live web API address must use https; the backend is not used");
        _baseUrl.clear();
    }
    return _baseUrl;
}

void ApiManager::Send(const std::string& api, std::string body, Done done) {
    const std::string base = GetBaseUrl();
    if (base.empty()) {
        // Posted instead of called directly, so the caller's callback does not run before its own
        // request call has returned. Status 0 with no body becomes code -1 in Decide.
        engine::MainThreadQueue::Post([done = std::move(done)] { done(0, nullptr); });
        return;
    }
    Attempt(base + api, std::move(body), MAX_RETRIES, std::move(done));
}

void ApiManager::Attempt(std::string url, std::string body, int retriesLeft, Done done) {
    engine::HttpRequest http;
    http.method = engine::HttpMethod::Post;
    // The URL and body are copied into the request, because the originals move into the handler
    // below for a possible retry.
    http.url = url;
    http.headers = {{"Content-Type", "application/json; charset=UTF-8"}};
    http.body = body;
    http.timeoutSeconds = TIMEOUT_SECONDS;
    http.maxBodyBytes = MAX_ANSWER_BYTES;
    http.owner = engine::LifeToken(this);
    engine::WeakRef<ApiManager> self(this);
    http.onCompleted = [self, url = std::move(url), body = std::move(body), retriesLeft,
                        done = std::move(done)](const engine::HttpOperation& op) mutable {
        // An aborted request ends silently: neither the success nor the error callback runs.
        if (op.result() == engine::HttpResult::Aborted) return;
        const bool noAnswer =
            op.statusCode() == 0 && op.downloadedBytes() == 0 &&
            (op.result() == engine::HttpResult::ConnectionError || op.result() == engine::HttpResult::Timeout);
        // The count starts at 3 and falls to 0, which gives four attempts, or up to 4 * 5 = 20
        // seconds of timeouts. If the manager is gone, no retry is made and the failure is
        // reported below.
        if (noAnswer && retriesLeft > 0 && self) {
            self->Attempt(std::move(url), std::move(body), retriesLeft - 1, std::move(done));
            return;
        }
        if (op.statusCode() == 0 || op.result() == engine::HttpResult::DataProcessingError) {
            done(0, nullptr);
            return;
        }
        // The body belongs to the operation, so the pointer must not be kept after done returns.
        done(op.statusCode(), &op.body());
    };
    engine::HttpClient::Send(std::move(http));
}

void ApiManager::Decide(int status, const std::string* body, PvPWebApiResponse& response) {
    if (status == 0 || !body) {
        response.code = -1;
        return;
    }
    // With exceptions switched off, bad JSON yields a discarded value, which is no object and so
    // ends as -1 like an array or a bare number.
    const nlohmann::json parsed = nlohmann::json::parse(*body, nullptr, false);
    if (!parsed.is_object()) {
        response.code = -1;
        return;
    }
    response.ReadJson(parsed);
    const bool statusOk = status >= 200 && status < 300;
    // A code from the envelope wins over the HTTP status: status 500 with code 7 stays 7, while
    // status 500 with code 0 becomes -1. A 2xx status with a non-zero code is still an error.
    if (!statusOk && response.code == 0) response.code = -1;
}

// The paths here have no leading slash, because Send appends them to the base address as they are.
void ApiManager::GetWeb2Player(const ApiGetWeb2PlayerRequest& request, Callback<ApiGetStringResponse> success,
                               Callback<ApiGetStringResponse> error) {
    Request<ApiGetWeb2PlayerRequest, ApiGetStringResponse>("web2-player/get", request, std::move(success),
                                                           std::move(error));
}

void ApiManager::SetWeb2Player(const ApiSetWeb2PlayerRequest& request, Callback<ApiGetStringResponse> success,
                               Callback<ApiGetStringResponse> error) {
    Request<ApiSetWeb2PlayerRequest, ApiGetStringResponse>("web2-player/set", request, std::move(success),
                                                           std::move(error));
}

void ApiManager::LinkWithSocialAccount(const ApiLinkWithSocialRequest& request, Callback<ApiGetStringResponse> success,
                                       Callback<ApiGetStringResponse> error) {
    Request<ApiLinkWithSocialRequest, ApiGetStringResponse>("web2-player/link", request, std::move(success),
                                                            std::move(error));
}

void ApiManager::GetCurrentTime(const PvPWebApiRequest& request, Callback<ApiNumberResponse> success,
                                Callback<ApiNumberResponse> error) {
    Request<PvPWebApiRequest, ApiNumberResponse>("web2-player/time2", request, std::move(success), std::move(error));
}

void ApiManager::DeleteAccount(const ApiDeleteAccountRequest& request, Callback<ApiBooleanResponse> success,
                               Callback<ApiBooleanResponse> error) {
    Request<ApiDeleteAccountRequest, ApiBooleanResponse>("web2-player/delete", request, std::move(success),
                                                         std::move(error));
}

void ApiManager::CreateFeedback(const ApiCreateFeedbackRequest& request, Callback<ApiBooleanResponse> success,
                                Callback<ApiBooleanResponse> error) {
    Request<ApiCreateFeedbackRequest, ApiBooleanResponse>("feedback", request, std::move(success), std::move(error));
}
