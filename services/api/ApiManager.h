#pragma once
// The backend client: builds each request record, posts it as JSON to the base address +
// path through the engine's HTTP client, and turns the answer into a response record on the
// main thread. It is the backend of the WebApi facade (OnlineServices::Install sets it).
//
// An exchange makes up to 1 + MAX_RETRIES attempts of at most TIMEOUT_SECONDS each, and a
// new attempt is made only when no byte of an answer came back (refused, unreachable, or
// timed out before the status line), so a write the server may have applied is not sent
// twice on a guess. The answer is a success only with a 2xx status and an envelope whose
// code is 0 (a JSON object without "code" counts as 0); an error status, an empty body or
// a body that is no JSON object is an error with code -1 unless the envelope gives a code.
#include <functional>
#include <string>

#include "base/core/SingletonMono.h"
#include "base/net/WebApi.h"
#include "base/net/WebApiRecords.h"

class ApiManager : public SingletonMono<ApiManager> {
public:
    static constexpr int MAX_RETRIES = 3;
    static constexpr float TIMEOUT_SECONDS = 5.0f;
    // Answers larger than this are no envelope of ours.
    static constexpr int64_t MAX_ANSWER_BYTES = 4 << 20;

    template <typename Y>
    using Callback = WebApi::Callback<Y>;

    // The endpoint of the current environment ("http://127.0.0.1:3000/"), read once and kept.
    // Empty (and an error line) when it cannot be built, or when the Live environment's
    // address is not https: requests then fail with -1 without being sent.
    std::string GetBaseUrl();

    void GetWeb2Player(const ApiGetWeb2PlayerRequest& request, Callback<ApiGetStringResponse> success,
                       Callback<ApiGetStringResponse> error);
    void SetWeb2Player(const ApiSetWeb2PlayerRequest& request, Callback<ApiGetStringResponse> success,
                       Callback<ApiGetStringResponse> error);
    void LinkWithSocialAccount(const ApiLinkWithSocialRequest& request, Callback<ApiGetStringResponse> success,
                               Callback<ApiGetStringResponse> error);
    void GetCurrentTime(const PvPWebApiRequest& request, Callback<ApiNumberResponse> success,
                        Callback<ApiNumberResponse> error);
    void DeleteAccount(const ApiDeleteAccountRequest& request, Callback<ApiBooleanResponse> success,
                       Callback<ApiBooleanResponse> error);
    void CreateFeedback(const ApiCreateFeedbackRequest& request, Callback<ApiBooleanResponse> success,
                        Callback<ApiBooleanResponse> error);

    // One exchange: X is the request record, Y the response record.
    template <typename X, typename Y>
    void Request(const std::string& api, const X& reqParams, Callback<Y> onSuccess, Callback<Y> onError) {
        Send(api, reqParams.ToJson().dump(), [onSuccess, onError](int status, const std::string* body) {
            Y response;
            Decide(status, body, response);
            if (response.code != 0) {
                if (onError) onError(response);
            } else if (onSuccess) {
                onSuccess(response);
            }
        });
    }

    // Reads an answer into `response`: status 0 and no body mean no answer came back.
    static void Decide(int status, const std::string* body, PvPWebApiResponse& response);

protected:
    void Awake() override;

private:
    using Done = std::function<void(int status, const std::string* body)>;
    void Send(const std::string& api, std::string body, Done done);
    void Attempt(std::string url, std::string body, int retriesLeft, Done done);

    std::string _baseUrl;
    bool _baseUrlRead = false;
};
