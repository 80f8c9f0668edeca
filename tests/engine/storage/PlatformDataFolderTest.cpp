// The per-user data folder found without SDL is the one SDL names.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/storage/Storage.h"

namespace {

// Sets (or, with nullopt, unsets) an environment variable for the life of the object.
class EnvScope {
public:
    // Copies the old value before changing the variable, since setenv may invalidate the pointer
    // getenv returned. The name is kept as a pointer only, so it must outlive the object, as a
    // string literal does.
    EnvScope(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~EnvScope() {
        // A variable that was not set before is unset again, not left as an empty string.
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PlatformDataFolder, MatchesSdlPrefPath) {
    // SDL_GetPrefPath creates the folder it names, so every case points below a scratch folder.
    engine::ScopedWritableFolder scratch;
    const std::string base = scratch.path().string();
    struct Case {
        std::optional<std::string> xdg;
        std::optional<std::string> home;
    };
    const Case cases[] = {
        {base + "/xdg", base + "/home"},
        {base + "/xdg/", base + "/home"},
        {std::nullopt, base + "/home"},
        {std::nullopt, base + "/home/"},
    };
    for (const Case& c : cases) {
        EnvScope xdg("XDG_DATA_HOME", c.xdg);
        EnvScope home("HOME", c.home);
        const std::string label = "XDG_DATA_HOME=" + c.xdg.value_or("(unset)") + " HOME=" + c.home.value_or("(unset)");
        char* pref = SDL_GetPrefPath("Tolva", "Tolva");
        const std::filesystem::path ours = engine::Storage::PlatformDataFolder();
        // When SDL finds no folder, ours must be empty too.
        if (!pref) {
            EXPECT_TRUE(ours.empty()) << label;
            continue;
        }
        const std::filesystem::path sdl = pref;
        SDL_free(pref);
        // Normalising folds the double slash a base ending in "/" can give, but a trailing slash
        // still counts.
        EXPECT_EQ(ours.lexically_normal(), sdl.lexically_normal()) << label;
    }
}

}  // namespace
