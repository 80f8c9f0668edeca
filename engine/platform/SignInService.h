#pragma once
// Sign-in to the platform's games service: automatic or started by the player, and the
// signed-in user's id, display name and picture address.
#include <functional>
#include <string>

namespace engine {

enum class SignInStatus { Success = 0, Canceled, InternalError };

class SignInService {
public:
    virtual ~SignInService() = default;
    virtual void Authenticate(std::function<void(SignInStatus)> done) = 0;
    virtual void ManuallyAuthenticate(std::function<void(SignInStatus)> done) = 0;
    virtual bool IsAuthenticated() const = 0;
    // Empty while not signed in.
    virtual std::string UserId() const = 0;
    virtual std::string DisplayName() const = 0;
    virtual std::string ImageUrl() const = 0;
    // Small named values that the games service keeps with the signed-in account, on its own
    // side: whoever signs in to the account, on any device, reads them, and nobody else. Empty
    // (and not kept) while not signed in, or where the service keeps nothing.
    virtual std::string AccountData(const std::string& name) const {
        (void)name;
        return {};
    }
    virtual bool SetAccountData(const std::string& name, const std::string& value) {
        (void)name;
        (void)value;
        return false;
    }
};

}  // namespace engine
