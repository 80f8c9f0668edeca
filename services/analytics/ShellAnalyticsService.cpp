/*
 * Forwards the shell's reports: Init and Initialized go to AnalyticsManager, the rest straight to
 * functions of the AnalyticFunc catalogue. It keeps no state of its own.
 */
#include "services/analytics/ShellAnalyticsService.h"

#include "services/analytics/AnalyticFunc.h"
#include "services/analytics/AnalyticsManager.h"

void ShellAnalyticsService::Init(std::function<void()> onInitialized) {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->Init(std::move(onInitialized));
}

// False while no manager exists. It can also be false after the completion action has run, because
// a timed-out dependency check lets start-up go on without analytics, so it does not tell whether
// start-up may continue.
bool ShellAnalyticsService::Initialized() const {
    return AnalyticsManager::IsInstanceValid() && AnalyticsManager::Instance()->AnalyticsInitialized();
}

void ShellAnalyticsService::FunnelOnceBeforePlayerModel(const std::string& name) {
    AnalyticFunc::FN_BeforePlayerModel(name);
}
void ShellAnalyticsService::FunnelOnce(const std::string& name) {
    AnalyticFunc::FN_ANALYTIC(name);
}
void ShellAnalyticsService::Event(const std::string& name) {
    AnalyticFunc::ANALYTIC(name);
}
void ShellAnalyticsService::AfterSplashScreen() {
    AnalyticFunc::op_after_splash_screen();
}
void ShellAnalyticsService::LoadingStart() {
    AnalyticFunc::op_loading_start();
}
void ShellAnalyticsService::LoadingEnd() {
    AnalyticFunc::op_loading_end();
}
void ShellAnalyticsService::HomeAppear() {
    AnalyticFunc::op_home_appear();
}

void ShellAnalyticsService::AttributionLevel1() {
    AnalyticFunc::fn_af_level_1();
}
