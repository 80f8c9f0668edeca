#pragma once
// The settings dialog, opened from the home header and from the profile: vibration, the
// games-service sign-in row, the account deletion entry, the audio sync entry, and a hidden
// way to the developer options (five touches on the settings icon). A change is saved at once;
// every opening asks for a cloud push half a second later.
#include <vector>

#include "base/dialogs/FadeDialog.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Toggle;
}  // namespace engine

class DialogSettings : public FadeDialog {
public:
    // The back key does as the close button.
    void OnKeyBack() override;
    static constexpr int TOUCHES_TO_DEV_MODE = 5;
    static constexpr float PUSH_DELAY = 0.5f;

    // Scene values.
    engine::WeakRef<engine::Toggle> _toggleVibration;
    engine::WeakRef<engine::Toggle> _toggleIOS120HZ;
    engine::WeakRef<engine::GameObject> _rowConnectWithGooglePlay;
    engine::WeakRef<engine::GameObject> _btnConnectWithGooglePlay;
    engine::WeakRef<engine::GameObject> _checkedConnectedWithGooglePlay;
    engine::WeakRef<engine::GameObject> _btnSignInWithApple;
    bool _forceShowDeleteAccount = false;
    engine::WeakRef<engine::GameObject> _btnDeleteYourAccount;
    engine::WeakRef<engine::GameObject> _rowIOS120Hz;
    std::vector<engine::RectTransform*> _dynamicSizeObjects;

    void Shown() override;
    void OnValueChanged_ToggleVibration(bool isActive);
    void OnValueChanged_ToggleIOS120HZ(bool isActive);
    void OnTouchClose();
    void OnTouchSettingIcon();
    void OnTouchDeleteYourAccount();
    void OnTouchSyncAudio();
    void OnTouchBtnConnectWithGooglePlay();

    int TouchedSettingIconCount() const { return _touchedSettingIconCount; }

protected:
    void Start() override;
    void DoOnDestroy() override;

private:
    void SetupRows();
    void _OnConnectedWithGooglePlay();
    engine::Routine RebuildLayoutLater();

    bool _isIOS120HzDevice = false;
    int _touchedSettingIconCount = 0;
};
