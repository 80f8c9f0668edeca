#pragma once
// Sign-in to the platform games service: automatic when the component starts, or started by
// the player from the settings dialog. A successful sign-in sets Logged for the rest of the
// run and sends "CONNECTED_WITH_GOOGLE_PLAY".
#include <string>

#include "base/core/SingletonMono.h"
#include "engine/platform/SignInService.h"

class GGPlayLogin : public SingletonMono<GGPlayLogin> {
public:
    bool Logged() const { return _logged; }
    void ManuallyAuthenticate();
    void ProcessAuthentication(engine::SignInStatus status);
    std::string GetUserId() const;
    std::string GetUserDisplayName() const;
    std::string GetUserImageUrl() const;

protected:
    void Start() override;

private:
    bool _logged = false;
};
