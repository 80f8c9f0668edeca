/*
 * Sends the automatic and the manual sign-in through the same answer handler, and reads the user's
 * details from the service on each call instead of keeping copies.
 */
#include "shell/GGPlayLogin.h"

#include "common/InGameMessageType.h"
#include "engine/core/Messenger.h"
#include "engine/platform/Services.h"

namespace {

// The answer comes later: it reaches the component only while it is alive.
std::function<void(engine::SignInStatus)> AnswerTo(GGPlayLogin* login) {
    // The weak reference is checked when the answer arrives, so an answer after the component's
    // destruction is dropped.
    return [weak = engine::WeakRef<GGPlayLogin>(login)](engine::SignInStatus status) {
        if (GGPlayLogin* live = weak.get()) live->ProcessAuthentication(status);
    };
}

}  // namespace

void GGPlayLogin::Start() {
    engine::Services::SignIn().Authenticate(AnswerTo(this));
}

void GGPlayLogin::ManuallyAuthenticate() {
    engine::Services::SignIn().ManuallyAuthenticate(AnswerTo(this));
}

void GGPlayLogin::ProcessAuthentication(engine::SignInStatus status) {
    // A failed attempt changes nothing and sends no message; an earlier success stays recorded.
    if (status != engine::SignInStatus::Success) return;
    // Set before the message goes out, so a receiver that asks Logged() already gets true.
    _logged = true;
    engine::Messenger::Send(InGameMessageType::CONNECTED_WITH_GOOGLE_PLAY);
}

std::string GGPlayLogin::GetUserId() const {
    return engine::Services::SignIn().UserId();
}
std::string GGPlayLogin::GetUserDisplayName() const {
    return engine::Services::SignIn().DisplayName();
}
std::string GGPlayLogin::GetUserImageUrl() const {
    return engine::Services::SignIn().ImageUrl();
}
