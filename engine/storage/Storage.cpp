#include "engine/storage/Storage.h"

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <random>

#include "engine/core/Log.h"
#include "engine/storage/StoredSettings.h"

namespace engine {
namespace {
// survives Engine::Reset: a lock holds no value
std::mutex g_mutex;
// survives Engine::Reset: set and put back by ScopedWritableFolder
std::filesystem::path g_override;
}  // namespace

std::filesystem::path Storage::PlatformDataFolder() {
    // SDL's per-user folder, found here without SDL in the usual cases (an absolute
    // XDG_DATA_HOME, or HOME) so that a headless run never loads it; anything else asks SDL.
    constexpr const char* kSub = "Tolva/Tolva/";
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / kSub;
    if (!xdg && home && home[0] == '/') return std::filesystem::path(home) / ".local/share" / kSub;
    std::filesystem::path folder;
    if (char* pref = SDL_GetPrefPath("Tolva", "Tolva")) {
        folder = pref;
        SDL_free(pref);
    }
    return folder;
}

std::filesystem::path Storage::WritableFolder() {
    std::filesystem::path folder;
    {
        std::lock_guard lock(g_mutex);
        folder = g_override;
    }
    if (folder.empty()) {
        if (const char* env = std::getenv("TOLVA_DATA_DIR"); env && *env) {
            folder = env;
        } else {
            folder = PlatformDataFolder();
            if (folder.empty()) folder = std::filesystem::temp_directory_path() / "tolva";
        }
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) Log::Error("Cannot create the writable folder " + folder.string() + ": " + ec.message());
    return folder;
}

void Storage::SetWritableFolder(const std::filesystem::path& folder) {
    {
        std::lock_guard lock(g_mutex);
        g_override = folder;
    }
    StoredSettings::Reopen();
}

void Storage::ClearWritableFolderOverride() {
    SetWritableFolder({});
}

ScopedWritableFolder::ScopedWritableFolder() {
    // survives Engine::Reset: numbers that only grow; only their order matters
    static std::atomic<int> counter{0};
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("tolva-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
        std::error_code ec;
        if (std::filesystem::create_directory(candidate, ec)) {
            path_ = candidate;
            break;
        }
    }
    Storage::SetWritableFolder(path_);
}

ScopedWritableFolder::~ScopedWritableFolder() {
    Storage::ClearWritableFolderOverride();
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace engine
