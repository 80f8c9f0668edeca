/*
 * The splash is a chain of steps driven by callbacks: Start fills the list, Splash starts the
 * first step, and each step's onDone brings RunNextStep back for the next. The last default step
 * calls no callback; it hands over to StartGame, at once or by a timer, and GameStart leaves for
 * the loading scene. Because steps may finish frames later, the callbacks hold the splash weakly.
 * A step must report done exactly once, since each report moves the chain on by one.
 */
#include "shell/scenes/SceneSplash.h"

#include "base/core/DebugFlag.h"
#include "base/core/MyDebug.h"
#include "base/settings/GameSettings.h"
#include "common/GameStaticFlag.h"
#include "content/providers/MyConfigManager.h"
#include "content/providers/RemoteConfigManager.h"
#include "content/providers/UtcServerTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/Timers.h"
#include "engine/input/Input.h"
#include "engine/storage/StoredSettings.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "shell/ShellAnalytics.h"
#include "shell/scenes/DialogLoading.h"
#include "shell/scenes/GlobalThirdPartyServices.h"
#include "shell/scenes/MySceneManager.h"
#include "shell/scenes/SceneLoading.h"
#include "shell/scenes/ShellLook.h"

void SceneSplash::Build() {
    // The build's settings object, kept across scene loads (a second one gives way to the first).
    engine::GameObject::Create("GameSettings")->AddComponent<GameSettings>();
    auto* object = engine::GameObject::Create("SceneSplash");
    object->AddComponent<GlobalThirdPartyServices>();
    auto* splash = object->AddComponent<SceneSplash>();
    // The look: the game's mark on the dark backdrop, hidden until the logo fades in.
    engine::Canvas* canvas = shelllook::MakeCanvas("SplashCanvas", nullptr, 0);
    shelllook::MakeImage("Backdrop", canvas->transform(), {0, 0}, {1, 1}, shelllook::BACKDROP);
    splash->_logo = shelllook::MakeLogo(canvas->transform(), {0, 40}, 1.0f);
    splash->SetLogoAlpha(0.0f);
}

// The value is kept even without a logo, because the fade-out in GameStart begins from it.
void SceneSplash::SetLogoAlpha(float alpha) {
    _logoAlpha = alpha;
    if (_logo) shelllook::SetAlpha(_logo->transform(), alpha);
}

void SceneSplash::Start() {
    _startTime = engine::Time::time();
    SetLogoAlpha(0.0f);
    // Either switch is enough: the build's console setting or the stored value 1. Otherwise the
    // debug objects are destroyed, not just hidden.
    const bool debugMode =
        GameSettings::IsShowDebugConsole() || engine::StoredSettings::GetInt("ActiveDebugMode", 0) == 1;
    for (auto& object : _debugObjects) {
        if (!object) continue;
        if (debugMode) {
            object->SetActive(true);
            DebugFlag::DEBUG_ADS = true;
            GameStaticFlag::IsShowingDebugConsole = true;
        } else {
            engine::Object::Destroy(object.get());
        }
    }
    if (!_remoteConfigManager) _remoteConfigManager = GlobalThirdPartyServices::EnsureRemoteConfigManager();
    // Steps put in beforehand are kept as they are; the defaults go only into an empty list.
    if (fillDefaultSteps && _steps.empty()) {
        _steps.push_back([this](auto, auto onDone) { StepAnalytics(onDone); });
        // The fetch is only started here. The step reports done at once, so later steps can't
        // count on fetched values.
        _steps.push_back([this](auto, auto onDone) {
            if (_remoteConfigManager) _remoteConfigManager->FetchDataAsync();
            onDone();
        });
        _steps.push_back([this](auto, auto onDone) {
            if (MyConfigManager* config = MyConfigManager::Instance())
                engine::StartRoutine(this, config->C_LoadEmbedConfigs(onDone));
        });
        _steps.push_back([this](auto, auto) { StepLast(); });
    }
    engine::StartRoutine(this, Splash());
    SceneLoading::LoadingType = LoadingType::Splash_To_Home;
}

engine::Routine SceneSplash::Splash() {
    co_await engine::NextFrame();
    auto fade = engine::Tweens::Value(0.0f, 1.0f, 0.5f, [this](float a) { SetLogoAlpha(a); });
    fade->SetTarget(this, this);
    // RunNextStep counts up before it reads, so -1 makes step 0 the first. The fade is not
    // awaited: the steps run while the logo appears.
    _currentStep = -1;
    RunNextStep();
}

// With the four default steps the index goes 0, 1, 2, 3; a further call would make it 4 and
// return. A step that calls onDone directly, like the remote configuration one, starts its
// successor from inside its own call.
void SceneSplash::RunNextStep() {
    ++_currentStep;
    if (_currentStep < 0 || _currentStep >= static_cast<int>(_steps.size())) return;
    engine::WeakRef<SceneSplash> self(this);
    const int index = _currentStep;
    // A reported failure is only logged; the chain moves on through onDone alone.
    _steps[static_cast<size_t>(index)]([index] { MyDebug::Error("Fail load step " + std::to_string(index)); },
                                       [self] {
                                           if (self) self->RunNextStep();
                                       });
}

// Done is reported when the service is up within the first wait, else by the second Init's
// callback or after the second wait, whichever comes first. With waits of 3 s the chain is held
// for about 6 s at most.
void SceneSplash::StepAnalytics(std::function<void()> onDone) {
    ShellAnalytics::Get().Init(nullptr);
    // The splash and the callback are parameters, not captures: parameters are stored with the
    // coroutine, while captures would live in this local lambda, which is gone once StepAnalytics
    // returns.
    auto wait = [](SceneSplash* self, std::function<void()> done) -> engine::Routine {
        float waited = 0.0f;
        while (!ShellAnalytics::Get().Initialized() && waited < AnalyticsWait) {
            co_await engine::NextFrame();
            waited += engine::Time::deltaTime();
        }
        co_await engine::NextFrame();
        if (ShellAnalytics::Get().Initialized()) {
            done();
            co_return;
        }
        // A second start with the completion; it may never report (a failed dependency
        // check), so the splash also goes on after another wait, with a log line.
        auto once = std::make_shared<bool>(false);
        // std::exchange returns the old value, so the first caller passes and later ones stop.
        // Without it a late service callback would push the chain on a second time.
        auto goOn = [once, done] {
            if (std::exchange(*once, true)) return;
            done();
        };
        ShellAnalytics::Get().Init(goOn);
        // Init may have called back before returning; the second wait is then pointless.
        if (*once) co_return;
        co_await engine::WaitForSeconds(AnalyticsWait);
        if (!*once) MyDebug::LogWarning("Analytics did not start in time: the splash goes on without it");
        goOn();
        (void)self;
    };
    engine::StartRoutine(this, wait(this, std::move(onDone)));
}

void SceneSplash::StepLast() {
    if (MyConfigManager* config = MyConfigManager::Instance()) config->FilterEmbedSongByRegion();
    // Started at 2.0 s with a shortest time of 1 s, a call at 2.4 s leaves 0.6 s to wait. A call
    // at 3.5 s gives -0.5, so the game starts at once, as it does when the timer can't be set.
    const float remaining = _startTime + delayTimeBeforeStartSplashing - engine::Time::time();
    if (remaining <= 0.0f || !engine::Timers::Set(this, remaining, this, &SceneSplash::StartGame)) StartGame();
}

void SceneSplash::StartGame() {
    // StepLast is public and may be called again; only the first arrival here starts the routine.
    if (std::exchange(_gameStarted, true)) return;
    engine::StartRoutine(this, GameStart());
}

engine::Routine SceneSplash::GameStart() {
    _gameStartTime = engine::Time::time();
    ShellAnalytics::Get().AfterSplashScreen();
    ShellAnalytics::Get().FunnelOnceBeforePlayerModel("fn_after_splash_screen");
    MySceneManager::ShowLoadingOverlay(true);
    // Begins at the present alpha, not at 1, so a logo that is not fully shown doesn't flash up.
    auto fade = engine::Tweens::Value(_logoAlpha, 0.0f, 0.5f, [this](float a) { SetLogoAlpha(a); });
    fade->SetTarget(this, this);
    co_await engine::NextFrame();
    // Per-finger touch tracking on for the rest of the run.
    static const char trackingOwner = 0;
    // Only the address of the static serves as the owner key; being static, it stays valid after
    // the splash is gone.
    if (!engine::Input::touchTrackingEnabled()) engine::Input::EnableTouch(&trackingOwner);
    co_await engine::NextFrame();
    if (DialogLoading* overlay = MySceneManager::OpenOverlay()) overlay->PlayProgress(0.3f, 1.0f);
    UtcServerTime::Init();
    // As long as the logo's fade-out, which began two frames earlier, so the logo has its time to
    // vanish before the scene change.
    co_await engine::WaitForSeconds(0.5f);
    if (MySceneManager* manager = MySceneManager::Instance()) manager->LoadLoadingScene(nullptr, nullptr, 0.02f);
}
