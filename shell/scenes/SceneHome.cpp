/*
 * Start takes one of three ways out: the content tool's, the tutorial's or the normal one, and
 * only the last reaches NormalStart. Work that comes later hangs on timers and message listeners
 * registered with this component as owner, and OnDestroy drops the listeners. The permission
 * routine can be started both by a timer and by a message, so it guards itself with the flag in
 * the player's record. The first-show flag and the developer hook are static: they outlast a scene
 * object and go back to their initial state through the reset registrar.
 */
#include "shell/scenes/SceneHome.h"

#include <memory>

#include "base/core/MyDebug.h"
#include "base/dialogs/BackKey.h"
#include "base/dialogs/UIManager.h"
#include "common/GameEnums.h"
#include "common/InGameMessageType.h"
#include "common/RunFlag.h"
#include "engine/core/Engine.h"
#include "engine/core/Messenger.h"
#include "engine/core/ResetRegistrar.h"
#include "engine/core/Timers.h"
#include "engine/platform/Services.h"
#include "shell/OutsideServiceHooks.h"
#include "shell/PlayerMe.h"
#include "shell/ShellAnalytics.h"
#include "shell/TutorialStepLogic.h"

namespace {

const engine::ResetRegistrar kResetSceneHome([] {
    SceneHome::ResetStatics();
    SceneHome::SetDevModeToggleGroupHook({});
});

// The hook lives inside the function so that it is built on first use, whatever the order in which
// the static objects of other source files are set up.
SceneHome::DevModeHook& DevModeToggleHook() {
    static SceneHome::DevModeHook hook;
    return hook;
}

// With no player this answers the first step, which is not Step7_DONE, so the permission timer
// then asks nothing.
SequenceTutorialStep CurrentStep() {
    PlayerMe* me = PlayerMe::Instance();
    return me ? me->GetSequenceTutorialStep() : SequenceTutorialStep::Step1_Show4TutorialSongs;
}

}  // namespace

void SceneHome::SetDevModeToggleGroupHook(DevModeHook hook) {
    DevModeToggleHook() = std::move(hook);
}

void SceneHome::Start() {
    // Copied before it is cleared, because the flag is shared by all home starts: the second start
    // reads false and leaves the developer dialog closed.
    const bool isFirstShow = _isFirstShow;
    _isFirstShow = false;
    // This way in skips the tutorial step check that NormalStart makes; the routine's own check
    // still holds it to one request per record.
    engine::Messenger::AddListener(InGameMessageType::REQUEST_PERMISSION, this,
                                   [this](const std::any&) { engine::StartRoutine(this, C_RequestPermission()); });
    engine::Messenger::AddListener(InGameMessageType::HIDED_LOADING, this,
                                   [](const std::any&) { ShellAnalytics::Get().HomeAppear(); });
    // Home is the first step: the back key, when no dialog takes it, ends the game.
    gameObject()->AddComponent<BackKeyHandler>()->onBack = [] {
        MyDebug::Log("Back key at home: the game ends");
        engine::Engine::Get().RequestQuit();
    };
    if (RunFlag::CONTENT_TOOL) {
        ShowSongList();
        if (isFirstShow) {
            UIManager::ShowDialog(UIDialogName::DialogDevMode);
            engine::Timers::Set(this, DEV_MODE_SWITCH_DELAY, this, &SceneHome::OpenDevModeToggles);
        }
        return;
    }
    if (TutorialStepLogic::CheckingStep1_Show4TutorialSongs()) {
        // A brand-new player first chooses the tutorial song: no song list, no normal start.
        TutorialStepLogic::DoStep1_Show4TutorialSongs();
        return;
    }
    ShowSongList();
    NormalStart();
}

void SceneHome::OnDestroy() {
    engine::Messenger::RemoveListeners(this);
}

void SceneHome::ShowSongList() {
    if (BaseScreenController* screen = _screenSongList.get()) screen->OnShow({});
}

void SceneHome::OpenDevModeToggles() {
    // The dialog may not have opened (no template in this build): nothing to switch.
    BaseDialog* dialog = UIManager::GetOpenDialog(UIDialogName::DialogDevMode);
    // Calling an empty std::function throws, and the hook is empty until a screen sets it and
    // again after a reset.
    if (dialog && DevModeToggleHook()) DevModeToggleHook()(dialog);
}

void SceneHome::NormalStart() {
    engine::Timers::Set(this, PERMISSION_START_DELAY, this, "permission", [this] {
        if (CurrentStep() == SequenceTutorialStep::Step7_DONE) engine::StartRoutine(this, C_RequestPermission());
    });
    // The hook is looked up when the timer fires, so one installed within that second still
    // counts.
    engine::Timers::Set(this, REWARD_CHECK_DELAY, this, "reward-check", [] {
        if (const auto& check = OutsideServiceHooks::Installed().checkNotificationReturn) check();
    });
}

engine::Routine SceneHome::C_RequestPermission() {
    // From NormalStart the request comes about 0.25 + 0.25 = 0.5 s after the start, from the
    // message after 0.25 s. The player is fetched after the wait, so no pointer is held across it.
    co_await engine::WaitForSeconds(PERMISSION_WAIT);
    PlayerMe* me = PlayerMe::Instance();
    if (!me || me->IsRequestedNotify()) co_return;
    // Set before the request, with no suspension since the check: if the timer and the message
    // both started a routine, the second finds the flag and ends.
    me->SetIsRequestedNotify(true);
    // Shared with the callback, so the flag stays valid if the answer comes after this routine is
    // gone.
    auto answered = std::make_shared<bool>(false);
    engine::Services::Notifications().RequestPermission(
        [answered](engine::NotificationPermission) { *answered = true; });
    if (const auto& start = OutsideServiceHooks::Installed().startNotifications) start();
    // The answer is not used; the routine only waits for the request to end.
    while (!*answered) co_await engine::NextFrame();
}
