/*
 * Plays a sign-in service with a preset outcome: both sign-in calls choose a status at once and
 * pass it to Answer, which delivers it later. Account data can be used only after a Success was
 * delivered.
 */
#include "engine/platform/LocalSignIn.h"

#include "engine/platform/ServiceClock.h"

namespace engine {

void LocalSignIn::Answer(SignInStatus status, std::function<void(SignInStatus)> done) {
    ServiceClock::After(answerDelay, alive_, [this, status, done = std::move(done)] {
        // Set before done runs, so the callback already finds the user signed in; other statuses
        // leave an earlier sign-in as it was.
        if (status == SignInStatus::Success) authenticated_ = true;
        if (done) done(status);
    });
}

void LocalSignIn::Authenticate(std::function<void(SignInStatus)> done) {
    Answer(signedIn ? SignInStatus::Success : SignInStatus::Canceled, std::move(done));
}

void LocalSignIn::ManuallyAuthenticate(std::function<void(SignInStatus)> done) {
    Answer(manualAnswer, std::move(done));
}

std::string LocalSignIn::AccountData(const std::string& name) const {
    if (!authenticated_ || !accounts) return {};
    // Looked up with find, because operator[] would add an empty entry for an unknown user.
    auto account = accounts->find(userId);
    if (account == accounts->end()) return {};
    auto value = account->second.find(name);
    return value == account->second.end() ? std::string() : value->second;
}

bool LocalSignIn::SetAccountData(const std::string& name, const std::string& value) {
    if (!authenticated_ || !accounts) return false;
    (*accounts)[userId][name] = value;
    return true;
}

}  // namespace engine
