#pragma once
// The app shell's scenes report to the analytics manager and the funnel events through this.
#include "shell/ShellAnalytics.h"

class ShellAnalyticsService final : public ShellAnalytics {
public:
    void Init(std::function<void()> onInitialized) override;
    bool Initialized() const override;
    void FunnelOnceBeforePlayerModel(const std::string& name) override;
    void FunnelOnce(const std::string& name) override;
    void Event(const std::string& name) override;
    void AfterSplashScreen() override;
    void LoadingStart() override;
    void LoadingEnd() override;
    void HomeAppear() override;
    void AttributionLevel1() override;
};
