#pragma once
// The local sign-in stand-in: signs in or not as set (`signedIn`; the automatic sign-in
// answers Canceled when false, a manual one `manualAnswer`), after `answerDelay`.
#include <memory>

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

    bool signedIn = false;
    SignInStatus manualAnswer = SignInStatus::Success;
    std::string userId = "local-player-0001";
    std::string displayName = "Local Player";
    std::string imageUrl = "https://localhost/avatar.png";
    float answerDelay = 0.2f;

private:
    void Answer(SignInStatus status, std::function<void(SignInStatus)> done);
    std::shared_ptr<void> alive_ = std::make_shared<char>();
    bool authenticated_ = false;
};

}  // namespace engine
