/*
 * Shows the player's settings and writes a change back where it was read from: vibration through
 * PlayerMe, the 120 Hz choice through StoredSettings. Shown runs SetupRows first, which picks the
 * rows by platform and account link, and then starts a routine that lays them out again two frames
 * later. A message listener, held from Start to DoOnDestroy, switches the sign-in row when the
 * link succeeds while the dialog exists.
 */
#include "screens/dialogs/DialogSettings.h"

#include "base/core/SystemHelper.h"
#include "base/dialogs/UIManager.h"
#include "common/InGameMessageType.h"
#include "common/PlayerModel.h"
#include "engine/core/Await.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messenger.h"
#include "engine/core/Screen.h"
#include "engine/platform/AppControl.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "screens/dialogs/DialogDevMode.h"
#include "screens/kit/DialogSounds.h"
#include "shell/GGPlayLogin.h"
#include "shell/PlayerMe.h"
#include "shell/cloud/PlayerCloudSync.h"

namespace {

// Holds 1 for on and 0 for off; with nothing stored, SetupRows reads 0 and shows the toggle off.
constexpr const char* IOS_120HZ_KEY = "IOS-120HZ";

void SetActive(const engine::WeakRef<engine::GameObject>& go, bool active) {
    if (engine::GameObject* g = go.get()) g->SetActive(active);
}

}  // namespace

void DialogSettings::Start() {
    // Added in Start rather than Shown, so that reopening the dialog does not add a second
    // listener. The lambda holds a bare this, so DoOnDestroy has to remove it, with this as the
    // owner's key.
    engine::Messenger::AddListener(InGameMessageType::CONNECTED_WITH_GOOGLE_PLAY, this,
                                   [this](const std::any&) { _OnConnectedWithGooglePlay(); });
}

void DialogSettings::DoOnDestroy() {
    engine::Messenger::RemoveListeners(this);
}

void DialogSettings::Shown() {
    SetupRows();
    if (gameObject()->activeInHierarchy()) engine::StartRoutine(this, RebuildLayoutLater());
    FadeIn(0.0f);
    if (PlayerMe::IsInstanceValid()) PlayerMe::Instance()->PushDataToServerAfterSeconds(PUSH_DELAY);
}

void DialogSettings::SetupRows() {
    PlayerMe* me = PlayerMe::IsInstanceValid() ? PlayerMe::Instance() : nullptr;
    // Set without notifying, or the toggle's handler would play a click and save the value just
    // read. Without a PlayerMe the toggle shows on.
    if (engine::Toggle* t = _toggleVibration.get()) t->SetIsOnWithoutNotify(me ? me->Vibrations() : true);

    SetActive(_rowIOS120Hz, false);
    if (SystemHelper::IsIOS()) {
        // Kept for OnValueChanged_ToggleIOS120HZ, which ignores the toggle on other devices.
        _isIOS120HzDevice = SystemHelper::IsIOS120HzDevice();
        if (_isIOS120HzDevice)
            if (engine::Toggle* t = _toggleIOS120HZ.get())
                t->SetIsOnWithoutNotify(engine::StoredSettings::GetInt(IOS_120HZ_KEY, 0) == 1);
    }

    SetActive(_rowConnectWithGooglePlay, false);
    if (SystemHelper::IsAndroid()) {
        const bool linked = me && me->IsLinkedAccount(static_cast<int32_t>(LinkedAccountBit::GooglePlay));
        SetActive(_checkedConnectedWithGooglePlay, linked);
        SetActive(_btnConnectWithGooglePlay, !linked);
        // A linked player gets the row, and so does an unlinked one when _forceShowDeleteAccount
        // is set. The flag counts on Android alone: the other branch hides the row regardless.
        SetActive(_btnDeleteYourAccount, linked || _forceShowDeleteAccount);
    } else {
        SetActive(_btnDeleteYourAccount, false);
    }
    SetActive(_btnSignInWithApple, false);
}

engine::Routine DialogSettings::RebuildLayoutLater() {
    co_await engine::NextFrame{};
    co_await engine::NextFrame{};
    for (engine::RectTransform* rect : _dynamicSizeObjects)
        if (rect) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

void DialogSettings::OnValueChanged_ToggleVibration(bool isActive) {
    DialogSounds::Click();
    if (PlayerMe::IsInstanceValid()) PlayerMe::Instance()->SetVibrations(isActive);
}

void DialogSettings::OnValueChanged_ToggleIOS120HZ(bool isActive) {
    if (!SystemHelper::IsIOS() || !_isIOS120HzDevice) return;
    DialogSounds::Click();
    engine::StoredSettings::SetInt(IOS_120HZ_KEY, isActive ? 1 : 0);
    engine::AppControl::SetTargetFrameRate(isActive ? engine::Screen::refreshRate() : 60);
}

void DialogSettings::OnTouchClose() {
    DialogSounds::Close();
    Close();
}

void DialogSettings::OnTouchSettingIcon() {
    // Touches one to four just count and the fifth acts; from the sixth on the count stays at
    // five, so the developer dialog is not opened again.
    if (_touchedSettingIconCount >= TOUCHES_TO_DEV_MODE) return;
    ++_touchedSettingIconCount;
    // The developer options do not exist in a release build: the touches count, and lead
    // nowhere.
    if (_touchedSettingIconCount == TOUCHES_TO_DEV_MODE && DialogDevMode::IsAvailable()) {
        Close();
        UIManager::ShowDialog(UIDialogName::DialogDevMode);
    }
}

void DialogSettings::OnTouchDeleteYourAccount() {
    UIManager::ShowDialog(UIDialogName::DialogAccountDeletion);
    Close();
}

void DialogSettings::OnTouchSyncAudio() {
    UIManager::ShowDialog(UIDialogName::DialogSyncAudio);
}

void DialogSettings::OnTouchBtnConnectWithGooglePlay() {
    if (!UIManager::CheckAndShowNoInternetDialog()) return;
    if (GGPlayLogin* login = GGPlayLogin::Instance()) login->ManuallyAuthenticate();
}

// Brings the rows to the state SetupRows gives a linked player, as they were set before the link
// was made.
void DialogSettings::_OnConnectedWithGooglePlay() {
    SetActive(_checkedConnectedWithGooglePlay, true);
    SetActive(_btnConnectWithGooglePlay, false);
    SetActive(_btnDeleteYourAccount, true);
    PlayerCloudSync::FetchCloudData(false);
}

void DialogSettings::OnKeyBack() {
    OnTouchClose();
}
