#include "shell/cloud/RV_Logout.h"

#include "base/core/MyDebug.h"
#include "base/dialogs/UIManager.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/ResetRegistrar.h"
#include "engine/core/Timers.h"
#include "engine/storage/StoredSettings.h"
#include "gameplay/play/GlobalSharedData.h"
#include "shell/PlayerMe.h"
#include "shell/cloud/PlayerCloudSync.h"
#include "shell/records/PlayerModelStore.h"

namespace {

std::function<void()>& ReloadAction() {
    static std::function<void()> reload;
    return reload;
}
const engine::ResetRegistrar kResetReloadAction([] { ReloadAction() = nullptr; });

}  // namespace

void RV_Logout::SetReloadAction(std::function<void()> reload) {
    ReloadAction() = std::move(reload);
}

void RV_Logout::HandleLogout() {
    UIManager::HideAllDialog();
    // Nothing of the old player may be written after the wipe: the pending push and the
    // pending commits go first.
    if (PlayerMe::IsInstanceValid()) {
        PlayerMe* me = PlayerMe::Instance();
        engine::Timers::Cancel(me, &PlayerMe::PushDataToServer);
        if (me->Model()) me->Model()->ClearPending();
        if (me->LocalModel()) me->LocalModel()->ClearPending();
        PlayerMe::LocationData().ClearPending();
    }
    PlayerModelStore::DeleteAccount();
    engine::StoredSettings::DeleteAll();
    PlayerCloudSync::LogOut();
    GlobalSharedData::Logout();
    // The profile starts over at once, so that a change before the reload lands in the new
    // player's records, never in the old ones.
    if (PlayerMe::IsInstanceValid()) PlayerMe::Instance()->LoadModels();
    engine::MainThreadQueue::Post([] {
        if (ReloadAction())
            ReloadAction()();
        else
            MyDebug::LogWarning("RV_Logout: no reload action is set; the app stays where it is");
    });
}
