/*
 * Turns each backend operation into a request record and passes it, with both callbacks, to the
 * one shared backend client. Where a request needs a token, it is derived from the player's key
 * or, without one, from the key in the settings. Without a client the call ends in NoBackend,
 * which answers through the error callback later. The client and the source of the player's key
 * are process-wide and are cleared together on a reset.
 */
#include "base/net/WebApi.h"

#include "base/core/MyDebug.h"
#include "base/settings/GameSettings.h"
#include "common/RequestToken.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/ResetRegistrar.h"

namespace {

// The static inside the function is built at first use, so it exists whenever another static
// object, such as the reset registrar below, reaches for it. The reference lets callers replace
// the pointer in place.
std::shared_ptr<WebApi::Backend>& SharedBackend() {
    static std::shared_ptr<WebApi::Backend> backend;
    return backend;
}

std::function<std::string()>& PlayerKeySource() {
    static std::function<std::string()> source;
    return source;
}

// A fresh run has no backend client and no player key until its start sets them.
const engine::ResetRegistrar kResetWebApi([] {
    SharedBackend().reset();
    PlayerKeySource() = nullptr;
});

// Capital letters are refused, and an empty text passes, so the caller has to check the length
// itself.
bool IsHex(std::string_view text) {
    for (char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

template <typename Y>
void NoBackend(const WebApi::Callback<Y>& error) {
    MyDebug::LogWarning("WebApi: no backend client is set; the request is not sent");
    // Posted and not called directly, so the caller's error callback does not run while the caller
    // is still inside its request. The lambda owns a copy of the callback, as the original may be
    // gone by then.
    engine::MainThreadQueue::Post([error] {
        Y response;
        response.code = -1;
        if (error) error(response);
    });
}

}  // namespace

// The facade shares ownership of the client. Passing null removes it, after which HasBackend is
// false and calls go to NoBackend.
void WebApi::SetBackend(std::shared_ptr<Backend> backend) {
    SharedBackend() = std::move(backend);
}

std::shared_ptr<WebApi::Backend> WebApi::GetBackend() {
    return SharedBackend();
}

bool WebApi::HasBackend() {
    return SharedBackend() != nullptr;
}

void WebApi::GetWeb2Player(const std::string& prefix, Callback<ApiGetStringResponse> success,
                           Callback<ApiGetStringResponse> error) {
    // A local copy of the shared pointer keeps the client alive until this call returns, even if
    // SetBackend replaces it meanwhile. The other operations do the same.
    auto backend = SharedBackend();
    if (!backend) return NoBackend(error);
    ApiGetWeb2PlayerRequest request;
    request.prefix = prefix;
    // Derived from the same prefix that the request carries, so the two must be changed together.
    request.token = GetToken(prefix);
    backend->GetWeb2Player(request, std::move(success), std::move(error));
}

void WebApi::SetWeb2Player(const std::string& prefix, const std::string& data, Callback<ApiGetStringResponse> success,
                           Callback<ApiGetStringResponse> error) {
    auto backend = SharedBackend();
    if (!backend) return NoBackend(error);
    ApiSetWeb2PlayerRequest request;
    request.prefix = prefix;
    request.token = GetToken(prefix);
    request.data = data;
    backend->SetWeb2Player(request, std::move(success), std::move(error));
}

void WebApi::LinkWithSocialAccount(const std::string& prefix, const std::string& uid,
                                   Callback<ApiGetStringResponse> success, Callback<ApiGetStringResponse> error) {
    auto backend = SharedBackend();
    if (!backend) return NoBackend(error);
    ApiLinkWithSocialRequest request;
    request.prefix = prefix;
    request.token = GetToken(prefix);
    request.uid = uid;
    backend->LinkWithSocialAccount(request, std::move(success), std::move(error));
}

// Needs neither prefix nor token, so the request goes out with its default values.
void WebApi::GetCurrentTime(Callback<ApiNumberResponse> success, Callback<ApiNumberResponse> error) {
    auto backend = SharedBackend();
    if (!backend) return NoBackend(error);
    backend->GetCurrentTime(PvPWebApiRequest{}, std::move(success), std::move(error));
}

// Derives no token itself: data is passed on as given, so the caller has to supply it.
void WebApi::DeleteAccount(const std::string& uid, const std::string& data, Callback<ApiBooleanResponse> success,
                           Callback<ApiBooleanResponse> error) {
    auto backend = SharedBackend();
    if (!backend) return NoBackend(error);
    ApiDeleteAccountRequest request;
    request.uid = uid;
    request.data = data;
    backend->DeleteAccount(request, std::move(success), std::move(error));
}

void WebApi::CreateFeedback(const std::string& uid, int star, const std::string& content,
                            const std::optional<std::string>& email, Callback<ApiBooleanResponse> success,
                            Callback<ApiBooleanResponse> error) {
    auto backend = SharedBackend();
    if (!backend) return NoBackend(error);
    ApiCreateFeedbackRequest request;
    request.uid = uid;
    request.content = content;
    request.email = email;
    request.stars = star;
    backend->CreateFeedback(request, std::move(success), std::move(error));
}

// The source is asked on each call, so a key that the player receives is used from the next
// request on. Both an unset source and an empty answer lead to the key from the settings.
std::string WebApi::GetToken(const std::string& prefix) {
    std::string key = PlayerKeySource() ? PlayerKeySource()() : std::string();
    if (key.empty()) key = GameSettings::GetWebApiSettings().tokenSecret;
    return GetToken(key, prefix);
}

std::string WebApi::GetToken(std::string_view key, std::string_view subject) {
    std::string token = tolva::DeriveRequestToken(key, subject);
    if (token.empty()) MyDebug::LogError("WebApi: the request token could not be derived");
    return token;
}

void WebApi::SetPlayerKeySource(std::function<std::string()> source) {
    PlayerKeySource() = std::move(source);
}

// uid and key are written only when the whole answer is valid; on false they keep their old
// values. The split is at the first colon, and a second one would fall into the key part and fail
// the hex test.
bool WebApi::SplitSignUpAnswer(std::string_view data, std::string& uid, std::string& key) {
    const size_t colon = data.find(':');
    if (colon == std::string_view::npos) return false;
    const std::string_view uidPart = data.substr(0, colon);
    const std::string_view keyPart = data.substr(colon + 1);
    // A key is 32 to 128 random bytes in lower-case hex.
    if (!IsWellFormedUid(uidPart) || keyPart.size() < 64 || keyPart.size() > 256 || keyPart.size() % 2 != 0 ||
        !IsHex(keyPart)) {
        return false;
    }
    // Each byte takes two hex digits, so the accepted key lengths are the even numbers from 64 to
    // 256: 64 digits are 32 bytes, while 65 digits are refused.
    uid = uidPart;
    key = keyPart;
    return true;
}

// A colon is not among the allowed characters, which is what lets SplitSignUpAnswer use it as the
// separator. The ranges are spelled out, so the result does not depend on the locale.
bool WebApi::IsWellFormedUid(std::string_view uid) {
    if (uid.empty() || uid.size() > 64) return false;
    for (char c : uid) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}
