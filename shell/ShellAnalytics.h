#pragma once
// The analytics the app shell's scenes report to. The shell sits below the analytics service,
// so the service fills this seam at start-up; until then (and in tests) a stand-in that is
// always initialised and sends nothing answers.
#include <functional>
#include <string>

class ShellAnalytics {
public:
    virtual ~ShellAnalytics() = default;
    // Starts the analytics service; `onInitialized` (may be empty) runs once it reports ready.
    virtual void Init(std::function<void()> onInitialized) = 0;
    virtual bool Initialized() const = 0;
    // Funnel events sent once per install, before the player's records are loaded.
    virtual void FunnelOnceBeforePlayerModel(const std::string& name) = 0;
    // Funnel events sent once per player record.
    virtual void FunnelOnce(const std::string& name) = 0;
    virtual void Event(const std::string& name) = 0;
    virtual void AfterSplashScreen() = 0;
    virtual void LoadingStart() = 0;
    virtual void LoadingEnd() = 0;
    // The home screen appeared (once per run).
    virtual void HomeAppear() {}
    // The install-attribution event of a player who has gathered more than five stars
    // (once per install).
    virtual void AttributionLevel1() {}

    static ShellAnalytics& Get();
    // Null puts the stand-in back.
    static void Install(ShellAnalytics* analytics);
};
