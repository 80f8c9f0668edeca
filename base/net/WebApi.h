#pragma once
// The backend web API as the game calls it: one operation per backend path, each with a
// success and an error callback (either may be empty). Callbacks run on the main thread.
// The error callback gets the backend's code and message, or code -1 when no usable answer
// came back (no network, time-out, an HTTP error status without an envelope, a body that
// is no envelope).
//
// The exchange itself belongs to the online services (ApiManager), which set themselves as
// the backend at start-up (`WebApi::SetBackend`). The facade sits this low so that the song
// content (server time) and the player profile (cloud sync) can call it. Without a backend
// every call answers -1 on the next frame.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/net/WebApiRecords.h"

class WebApi {
public:
    template <typename Y>
    using Callback = std::function<void(const Y&)>;

    // data: the cloud bundle; "not_exist" when the backend holds none.
    static void GetWeb2Player(const std::string& prefix, Callback<ApiGetStringResponse> success,
                              Callback<ApiGetStringResponse> error);
    // data: the player's uid; when the backend made the player with this request,
    // uid + ":" + the player's key (SplitSignUpAnswer).
    static void SetWeb2Player(const std::string& prefix, const std::string& data,
                              Callback<ApiGetStringResponse> success, Callback<ApiGetStringResponse> error);
    // prefix: link prefix + account id; data "success" or "already-linked" when linked.
    static void LinkWithSocialAccount(const std::string& prefix, const std::string& uid,
                                      Callback<ApiGetStringResponse> success, Callback<ApiGetStringResponse> error);
    // data: the server time in shift seconds (Unix seconds - 1577836800).
    static void GetCurrentTime(Callback<ApiNumberResponse> success, Callback<ApiNumberResponse> error);
    // data: the token of the uid (GetToken(uid)).
    static void DeleteAccount(const std::string& uid, const std::string& data, Callback<ApiBooleanResponse> success,
                              Callback<ApiBooleanResponse> error);
    // email: absent (sent as null) unless the player gave a valid one.
    static void CreateFeedback(const std::string& uid, int star, const std::string& content,
                               const std::optional<std::string>& email, Callback<ApiBooleanResponse> success,
                               Callback<ApiBooleanResponse> error);

    // The request token of a prefix (or of a uid, for the deletion): lower-case hex of
    // HMAC-SHA-256 (common/RequestToken.h) keyed with the player's own key, which the backend
    // handed out when it made the player, or, while the player has none, with the current
    // environment's sign-up key (the setting tokenSecret), which reaches no player's data.
    static std::string GetToken(const std::string& prefix);
    static std::string GetToken(std::string_view key, std::string_view subject);
    // Where the player's key comes from (the profile sets it; empty: the player has none).
    // The key is never logged.
    static void SetPlayerKeySource(std::function<std::string()> source);
    // The answer of a set that made the player: uid + ":" + key. False for any other answer.
    static bool SplitSignUpAnswer(std::string_view data, std::string& uid, std::string& key);
    // A uid the backend may hand out: 1 to 64 letters, digits, '-' or '_'.
    static bool IsWellFormedUid(std::string_view uid);

    class Backend {
    public:
        virtual ~Backend() = default;
        virtual void GetWeb2Player(const ApiGetWeb2PlayerRequest& request, Callback<ApiGetStringResponse> success,
                                   Callback<ApiGetStringResponse> error) = 0;
        virtual void SetWeb2Player(const ApiSetWeb2PlayerRequest& request, Callback<ApiGetStringResponse> success,
                                   Callback<ApiGetStringResponse> error) = 0;
        virtual void LinkWithSocialAccount(const ApiLinkWithSocialRequest& request,
                                           Callback<ApiGetStringResponse> success,
                                           Callback<ApiGetStringResponse> error) = 0;
        virtual void GetCurrentTime(const PvPWebApiRequest& request, Callback<ApiNumberResponse> success,
                                    Callback<ApiNumberResponse> error) = 0;
        virtual void DeleteAccount(const ApiDeleteAccountRequest& request, Callback<ApiBooleanResponse> success,
                                   Callback<ApiBooleanResponse> error) = 0;
        virtual void CreateFeedback(const ApiCreateFeedbackRequest& request, Callback<ApiBooleanResponse> success,
                                    Callback<ApiBooleanResponse> error) = 0;
    };
    static void SetBackend(std::shared_ptr<Backend> backend);
    static std::shared_ptr<Backend> GetBackend();
    static bool HasBackend();
};
