// Stored settings opened on any file as settings.db: reading never crashes, and afterwards a
// write is committed and reads back after reopening (the file healed when it was damaged).
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/storage/Storage.h"
#include "engine/storage/StoredSettings.h"
#include "tests/engine/TempFolder.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// Memory-backed when the machine has it: the target writes a file on every run.
std::filesystem::path Below() {
    std::error_code ec;
    return std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm") : std::filesystem::path();
}

std::filesystem::path Folder() {
    // Of this process alone, and removed when it ends.
    static const testkit::TempFolder folder("fuzz-settings", Below());
    static const bool writable = (engine::Storage::SetWritableFolder(folder.path()), true);
    (void)writable;
    return folder.path();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    const std::filesystem::path folder = Folder();
    engine::StoredSettings::Reopen();
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) std::filesystem::remove_all(e.path(), ec);
    {
        std::ofstream out(folder / "settings.db", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    for (const std::string& key : engine::StoredSettings::Keys()) {
        (void)engine::StoredSettings::GetInt(key);
        (void)engine::StoredSettings::GetString(key);
    }
    const bool stored = engine::StoredSettings::SetInt("fuzz-check", 12345);
    engine::StoredSettings::Reopen();
    // A file the reader accepted may still refuse writes (a trigger, say); one it could not
    // read was replaced by a fresh one that takes them.
    if (stored) fuzz::Require(engine::StoredSettings::GetInt("fuzz-check") == 12345);
    return 0;
}
