#include "gameplay/seams/PlaySeams.h"

#include <string>

#include "base/core/MyDebug.h"
#include "engine/core/ResetRegistrar.h"

namespace {

PlaySeams installed;
// A fresh run has no seam installed until its start fills them.
const engine::ResetRegistrar kResetInstalled([] { installed = PlaySeams{}; });

// survives Engine::Reset: a stand-in that holds no value
PlayerProgressStandIn progressStandIn;
// survives Engine::Reset: a stand-in that holds no value
PlayNavigationStandIn navigationStandIn;
// survives Engine::Reset: a stand-in that holds no value
PlayDialogsStandIn dialogsStandIn;
// survives Engine::Reset: a stand-in that holds no value
PlayRecommendationsStandIn recommendationsStandIn;
// survives Engine::Reset: a stand-in that holds no value
PlayAnalyticsStandIn analyticsStandIn;

// One line per seam and run, naming the first operation that found it empty.
void SayOnce(engine::OnceFlag& said, const char* seam, const char* operation) {
    if (!said.First()) return;
    MyDebug::LogWarning(std::string(seam) + " is not connected yet (first call: " + operation +
                        "); its calls do nothing");
}

}  // namespace

PlaySeams PlaySeams::OrStandIns() const {
    PlaySeams seams = *this;
    if (!seams.progress) seams.progress = &progressStandIn;
    if (!seams.navigation) seams.navigation = &navigationStandIn;
    if (!seams.dialogs) seams.dialogs = &dialogsStandIn;
    if (!seams.recommendations) seams.recommendations = &recommendationsStandIn;
    if (!seams.analytics) seams.analytics = &analyticsStandIn;
    return seams;
}

PlaySeams& PlaySeams::Installed() {
    return installed;
}

PlaySeamsScope::PlaySeamsScope(const PlaySeams& seams) : _previous(installed) {
    if (seams.progress) installed.progress = seams.progress;
    if (seams.navigation) installed.navigation = seams.navigation;
    if (seams.dialogs) installed.dialogs = seams.dialogs;
    if (seams.recommendations) installed.recommendations = seams.recommendations;
    if (seams.analytics) installed.analytics = seams.analytics;
}

PlaySeamsScope::~PlaySeamsScope() {
    installed = _previous;
}

void PlayerProgressStandIn::NotConnected(const char* operation) {
    static engine::OnceFlag said;
    SayOnce(said, "Player progress", operation);
}

void PlayNavigationStandIn::NotConnected(const char* operation) {
    static engine::OnceFlag said;
    SayOnce(said, "Play navigation", operation);
}

void PlayDialogsStandIn::NotConnected(const char* operation) {
    static engine::OnceFlag said;
    SayOnce(said, "Play dialogs", operation);
}

void PlayRecommendationsStandIn::NotConnected(const char* operation) {
    static engine::OnceFlag said;
    SayOnce(said, "Play recommendations", operation);
}

void PlayAnalyticsStandIn::NotConnected(const char* operation) {
    static engine::OnceFlag said;
    SayOnce(said, "Play analytics", operation);
}
