#pragma once
// The splash scene's controller: fades the logo in, runs the start-up steps (analytics, the
// remote configuration, the embedded song list), waits out the shortest time on screen, opens
// the loading overlay and moves to the loading scene.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ResetRegistrar.h"
#include "engine/core/Routine.h"

class RemoteConfigManager;
namespace engine {
class Image;
}

class SceneSplash : public engine::Component {
public:
    using StepProcessor = std::function<void(std::function<void()> onFailed, std::function<void()> onDone)>;

    // The shortest time the splash stays on screen, from its start.
    static inline float delayTimeBeforeStartSplashing = 1.0f;
    // How long the analytics step waits for the service after each start request.
    static inline float AnalyticsWait = 3.0f;

    // Builds the splash scene's object (controller, published services).
    static void Build();

    // The steps; a test may replace them before the splash starts.
    std::vector<StepProcessor> _steps;
    std::vector<engine::WeakRef<engine::GameObject>> _debugObjects;
    // The splash logo (the mark's root image); its alpha, and its children's, follow LogoAlpha.
    engine::WeakRef<engine::Image> _logo;
    engine::WeakRef<RemoteConfigManager> _remoteConfigManager;
    bool fillDefaultSteps = true;

    float LogoAlpha() const { return _logoAlpha; }
    int CurrentStep() const { return _currentStep; }
    // Engine time at which the game-start routine began; negative before.
    float GameStartTime() const { return _gameStartTime; }
    // The last step: filters the embedded songs and starts the game once the shortest time on
    // screen has passed.
    void StepLast();

protected:
    void Start() override;

private:
    engine::Routine Splash();
    engine::Routine GameStart();
    void RunNextStep();
    void StartGame();
    void StepAnalytics(std::function<void()> onDone);
    void SetLogoAlpha(float alpha);

    float _startTime = 0.0f;
    float _gameStartTime = -1.0f;
    int _currentStep = -1;
    float _logoAlpha = 0.0f;
    bool _gameStarted = false;
};

// A fresh game after Engine::Reset.
inline const engine::ResetToInitial kResetSceneSplash(SceneSplash::delayTimeBeforeStartSplashing,
                                                      SceneSplash::AnalyticsWait);
