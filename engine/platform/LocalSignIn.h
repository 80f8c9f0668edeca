#pragma once
// The local sign-in stand-in: signs in or not as set (`signedIn`; the automatic sign-in
// answers Canceled when false, a manual one `manualAnswer`), after `answerDelay`. The account
// data lives in `accounts`, the service's side, per user id: two stand-ins that share it are
// two devices signed in to the same service.
#include <map>
#include <memory>
#include <string>

#include "engine/platform/SignInService.h"

namespace engine {

class LocalSignIn : public SignInService {
public:
    void Authenticate(std::function<void(SignInStatus)> done) override;
    void ManuallyAuthenticate(std::function<void(SignInStatus)> done) override;
    bool IsAuthenticated() const override { return authenticated_; }
    std::string UserId() const override { return authenticated_ ? userId : ""; }
    std::string DisplayName() const override { return authenticated_ ? displayName : ""; }
    std::string ImageUrl() const override { return authenticated_ ? imageUrl : ""; }
    std::string AccountData(const std::string& name) const override;
    bool SetAccountData(const std::string& name, const std::string& value) override;

    using Accounts = std::map<std::string, std::map<std::string, std::string>>;

    bool signedIn = false;
    SignInStatus manualAnswer = SignInStatus::Success;
    std::string userId = "local-player-0001";
    std::string displayName = "Local Player";
    std::string imageUrl = "https://localhost/avatar.png";
    float answerDelay = 0.2f;
    std::shared_ptr<Accounts> accounts = std::make_shared<Accounts>();

private:
    void Answer(SignInStatus status, std::function<void(SignInStatus)> done);
    std::shared_ptr<void> alive_ = std::make_shared<char>();
    bool authenticated_ = false;
};

}  // namespace engine
