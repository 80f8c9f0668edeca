#include "engine/platform/LocalSignIn.h"

#include "engine/platform/ServiceClock.h"

namespace engine {

void LocalSignIn::Answer(SignInStatus status, std::function<void(SignInStatus)> done) {
    ServiceClock::After(answerDelay, alive_, [this, status, done = std::move(done)] {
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

}  // namespace engine
