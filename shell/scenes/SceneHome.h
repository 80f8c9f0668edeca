#pragma once
// The controller of "scene_home": decides what the player sees first when the scene starts
// (the developer dialog in content-tool builds, the first-run tutorial song choice for a
// brand-new player, else the song list) and, after the song list, runs the normal start: the
// notification permission prompt for players past the first-run tutorial and the check for
// a retention-notification reward.
//
// The dialogs are opened by name through UIManager; the screens above the shell register
// their templates. The song list is the screen the home builders hand in (`_screenSongList`).
#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "shell/BaseScreenController.h"

class BaseDialog;

class SceneHome : public engine::Component {
public:
    static constexpr float PERMISSION_START_DELAY = 0.25f;
    static constexpr float PERMISSION_WAIT = 0.25f;
    static constexpr float REWARD_CHECK_DELAY = 1.0f;
    static constexpr float DEV_MODE_SWITCH_DELAY = 0.5f;

    // Scene value: the home song list screen.
    engine::WeakRef<BaseScreenController> _screenSongList;

    // True until the first home start of the process.
    static bool IsFirstShow() { return _isFirstShow; }
    static void ResetStatics() { _isFirstShow = true; }

    // What the developer dialog does 0.5 s after a content-tool home start opened it (switch
    // to its toggle group); set by the screens that own the dialog.
    using DevModeHook = std::function<void(BaseDialog*)>;
    static void SetDevModeToggleGroupHook(DevModeHook hook);

    // The permission routine: once per player record, the notification permission request and
    // the start of the retention notifications.
    engine::Routine C_RequestPermission();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void NormalStart();
    void ShowSongList();
    void OpenDevModeToggles();

    static inline bool _isFirstShow = true;
};
