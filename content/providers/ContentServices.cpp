#include "content/providers/ContentServices.h"

#include "engine/core/Engine.h"

namespace {

class NoProfile : public ContentPlayerProfile {
public:
    bool Loaded() const override { return false; }
    std::string CountryCode() const override { return {}; }
    std::optional<SongStatModel> FindSongStat(int32_t) const override { return std::nullopt; }
    void CheckFreeSongs(const std::vector<std::shared_ptr<CfgSong>>&) override {}
    // False keeps ABTestingManager from drawing variants while no real profile is installed.
    bool IsNewUser() const override { return false; }
};

class NoAnalytics : public ContentAnalytics {
public:
    void Event(const std::string&) override {}
    void SetUserProperty(const std::string&, const std::string&) override {}
};

struct Installed {
    ContentPlayerProfile* profile = nullptr;
    ContentAnalytics* analytics = nullptr;
};

Installed& State() {
    static Installed state;
    static const bool registered = [] {
        engine::Engine::Get().AddResetHook([] { state = Installed{}; });
        return true;
    }();
    (void)registered;
    return state;
}

}  // namespace

ContentPlayerProfile& ContentServices::Profile() {
    // survives Engine::Reset: a stand-in that holds no value
    static NoProfile none;
    return State().profile ? *State().profile : none;
}

ContentAnalytics& ContentServices::Analytics() {
    // survives Engine::Reset: a stand-in that holds no value
    static NoAnalytics none;
    return State().analytics ? *State().analytics : none;
}

bool ContentServices::HasProfile() {
    return State().profile != nullptr;
}
void ContentServices::SetProfile(ContentPlayerProfile* profile) {
    State().profile = profile;
}
void ContentServices::SetAnalytics(ContentAnalytics* analytics) {
    State().analytics = analytics;
}
