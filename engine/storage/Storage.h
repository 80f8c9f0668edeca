#pragma once
// The app's writable folder: where stored settings, caches and logs live.
//
// Chosen in this order: a folder set with SetWritableFolder, the TOLVA_DATA_DIR
// environment variable, then the platform's per-user data folder
// (on Linux ~/.local/share/Tolva/Tolva/).
#include <filesystem>
#include <string>

namespace engine {

class Storage {
public:
    static std::filesystem::path WritableFolder();
    static void SetWritableFolder(const std::filesystem::path& folder);
    // Back to the environment or platform default.
    static void ClearWritableFolderOverride();
    // The platform's per-user data folder, as SDL_GetPrefPath("Tolva", "Tolva") names it
    // (ending in a separator); empty when there is none.
    static std::filesystem::path PlatformDataFolder();
};

// A fresh temporary writable folder for the life of this object (tests).
class ScopedWritableFolder {
public:
    ScopedWritableFolder();
    ~ScopedWritableFolder();
    ScopedWritableFolder(const ScopedWritableFolder&) = delete;
    ScopedWritableFolder& operator=(const ScopedWritableFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace engine
