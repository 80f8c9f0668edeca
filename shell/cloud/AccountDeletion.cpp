#include "shell/cloud/AccountDeletion.h"

#include "base/core/MyDebug.h"
#include "base/net/WebApi.h"
#include "shell/PlayerMe.h"
#include "shell/cloud/PlayerCloudSync.h"
#include "shell/cloud/RV_Logout.h"

void AccountDeletion::DeleteAndLogOut(std::function<void(bool deleted)> done) {
    auto finish = [done](bool deleted) {
        if (done) done(deleted);
        RV_Logout::HandleLogout();
    };
    PlayerMe* me = PlayerMe::Instance();
    const std::string uid = me ? me->UID() : std::string();
    if (uid.empty()) {
        // The backend never knew this player: there is nothing to delete there.
        finish(true);
        return;
    }
    WebApi::DeleteAccount(
        uid, WebApi::GetToken(uid),
        [finish, uid](const ApiBooleanResponse& response) {
            // Gone from the backend: the key the games service kept for it signs nothing now.
            if (response.data) PlayerCloudSync::ForgetAtGamesService(uid);
            finish(response.data);
        },
        [finish](const ApiBooleanResponse& response) {
            MyDebug::Error2("delete to server error " + std::to_string(response.code));
            finish(false);
        });
}
