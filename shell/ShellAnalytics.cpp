#include "shell/ShellAnalytics.h"

#include "engine/core/ResetRegistrar.h"

namespace {

class NoAnalytics final : public ShellAnalytics {
public:
    void Init(std::function<void()> onInitialized) override {
        // Runs inside Init itself, before it returns.
        if (onInitialized) onInitialized();
    }
    bool Initialized() const override { return true; }
    void FunnelOnceBeforePlayerModel(const std::string&) override {}
    void FunnelOnce(const std::string&) override {}
    void Event(const std::string&) override {}
    void AfterSplashScreen() override {}
    void LoadingStart() override {}
    void LoadingEnd() override {}
};

NoAnalytics standIn;
ShellAnalytics* current = &standIn;
const engine::ResetRegistrar kResetCurrent([] { current = &standIn; });

}  // namespace

ShellAnalytics& ShellAnalytics::Get() {
    return *current;
}

void ShellAnalytics::Install(ShellAnalytics* analytics) {
    // The pointer is not owned, so the installed object must outlive its use here.
    current = analytics ? analytics : &standIn;
}
