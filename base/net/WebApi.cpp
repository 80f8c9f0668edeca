#include "base/net/WebApi.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "base/core/MyDebug.h"
#include "base/settings/GameSettings.h"
#include "engine/core/MainThreadQueue.h"

namespace {

std::shared_ptr<WebApi::Backend>& SharedBackend() {
    static std::shared_ptr<WebApi::Backend> backend;
    return backend;
}

template <typename Y>
void NoBackend(const WebApi::Callback<Y>& error) {
    MyDebug::LogWarning("WebApi: no backend client is set; the request is not sent");
    engine::MainThreadQueue::Post([error] {
        Y response;
        response.code = -1;
        if (error) error(response);
    });
}

}  // namespace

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
    auto backend = SharedBackend();
    if (!backend) return NoBackend(error);
    ApiGetWeb2PlayerRequest request;
    request.prefix = prefix;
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

void WebApi::GetCurrentTime(Callback<ApiNumberResponse> success, Callback<ApiNumberResponse> error) {
    auto backend = SharedBackend();
    if (!backend) return NoBackend(error);
    backend->GetCurrentTime(PvPWebApiRequest{}, std::move(success), std::move(error));
}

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

std::string WebApi::GetToken(const std::string& prefix) {
    return GetToken(GameSettings::GetWebApiSettings().tokenSecret, prefix);
}

std::string WebApi::GetToken(std::string_view secret, std::string_view subject) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()),
              reinterpret_cast<const unsigned char*>(subject.data()), subject.size(), digest, &length)) {
        MyDebug::LogError("WebApi: the request token could not be derived");
        return {};
    }
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        out.push_back(kHex[digest[i] >> 4]);
        out.push_back(kHex[digest[i] & 0x0F]);
    }
    return out;
}

bool WebApi::IsWellFormedUid(std::string_view uid) {
    if (uid.empty() || uid.size() > 64) return false;
    for (char c : uid) {
        const bool ok =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}
