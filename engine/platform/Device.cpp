/*
 * Answers questions about the device from one state object whose fields are either preset, set by
 * a caller, or worked out on first request and then remembered. The platform comes from the
 * environment and the memory size from the system, while the device id comes from a file in the
 * writable folder. An engine reset returns everything except the id to its default, so the
 * platform and memory are looked up again afterwards. The platform also decides what the API level
 * and operating system queries report.
 */
#include "engine/platform/Device.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <random>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/FileText.h"
#include "engine/core/Log.h"
#include "engine/storage/Storage.h"

#ifndef TOLVA_APP_VERSION
// Applies only when the build does not define a version itself; a reset goes back to the same
// value.
#define TOLVA_APP_VERSION "0.0.0"
#endif

namespace engine {
namespace {

struct DeviceState {
    // Empty until the first query reads the environment or a caller sets it.
    std::optional<RuntimePlatform> platform;
    // Zero or less means not known yet, so setting such a value makes the next query read the
    // system again.
    int memoryMb = 0;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::string appVersion = TOLVA_APP_VERSION;
    int apiLevel = 34;
    std::string language = "English";
    std::string idFolder;  // the writable folder the cached id belongs to
    std::string id;
};

DeviceState& State() {
    static DeviceState state;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::Get().AddResetHook([] { Device::ResetToDefaults(); });
    }
    return state;
}

// The match is case-sensitive. An unset or empty variable selects Android silently, while an
// unknown word does so with a warning; platform() remembers the answer, so the warning is not
// repeated on each query.
RuntimePlatform PlatformFromEnvironment() {
    const char* env = std::getenv("TOLVA_PLATFORM");
    std::string v = env ? env : "";
    if (v == "linux") return RuntimePlatform::LinuxPlayer;
    if (v == "editor") return RuntimePlatform::LinuxEditor;
    if (v == "iphone" || v == "ios") return RuntimePlatform::IPhonePlayer;
    if (v == "webgl") return RuntimePlatform::WebGLPlayer;
    if (!v.empty() && v != "android") Log::Warning("TOLVA_PLATFORM=" + v + " is not known; answering as Android");
    return RuntimePlatform::Android;
}

// Walks the text line by line, so the label counts only at the start of a line. The number is in
// kB and is divided down to whole MB: 16318480 / 1024 gives 15936. An unreadable file, a missing
// label or a non-positive number all give 4096.
int ReadMemoryMb() {
    // "MemTotal:   16318480 kB" on a line of its own.
    std::string text;
    if (!ReadFileText("/proc/meminfo", text)) return 4096;
    for (size_t at = 0; at < text.size();) {
        if (text.compare(at, 9, "MemTotal:") == 0) {
            const long long kb = std::strtoll(text.c_str() + at + 9, nullptr, 10);
            return kb > 0 ? int(kb / 1024) : 4096;
        }
        const size_t end = text.find('\n', at);
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return 4096;
}

// Writes each byte as two separate hex digits, which keeps leading zeros and so the fixed length
// of 32 that deviceUniqueIdentifier() checks for. Bytes go out lowest first: 0x0A1B2C3D becomes
// 3d2c1b0a.
std::string NewId() {
    std::random_device rd;
    std::ostringstream out;
    out << std::hex;
    for (int i = 0; i < 4; ++i) {  // 4 x 32 bits: 128 bits, 32 hex digits
        unsigned v = rd();
        for (int k = 0; k < 4; ++k) {
            unsigned b = (v >> (k * 8)) & 0xFF;
            out << (b >> 4) << (b & 15);
        }
    }
    return out.str();
}

}  // namespace

std::string_view RuntimePlatformName(RuntimePlatform p) {
    return EnumNameOr(p, "Unknown");
}

RuntimePlatform Device::platform() {
    auto& s = State();
    if (!s.platform) s.platform = PlatformFromEnvironment();
    return *s.platform;
}
void Device::SetPlatform(RuntimePlatform p) {
    State().platform = p;
}

int Device::systemMemorySize() {
    auto& s = State();
    if (s.memoryMb <= 0) s.memoryMb = ReadMemoryMb();
    return s.memoryMb;
}
void Device::SetSystemMemorySize(int mb) {
    State().memoryMb = mb;
}

NetworkReachability Device::internetReachability() {
    return State().reachability;
}
void Device::SetInternetReachability(NetworkReachability r) {
    State().reachability = r;
}

std::string Device::deviceUniqueIdentifier() {
    auto& s = State();
    std::filesystem::path folder = Storage::WritableFolder();
    // The remembered id counts only for the folder it was read from; if the writable folder
    // changes, that folder's own file decides.
    if (s.idFolder == folder.string() && !s.id.empty()) return s.id;
    std::filesystem::path file = folder / "device-id";
    std::string id;
    {
        std::ifstream in(file);
        in >> id;
    }
    // A missing file leaves the string empty and a truncated or edited one breaks the length or
    // digit rule, so either leads to a new id that overwrites the file.
    bool valid = id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
    if (!valid) {
        id = NewId();
        // The error code keeps a failed folder creation from throwing. The id is still remembered
        // and returned when it cannot be stored, so it stays the same for the rest of the run.
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        std::ofstream out(file, std::ios::trunc);
        out << id << '\n';
        if (!out) Log::Warning("Device id could not be stored in " + file.string());
    }
    s.idFolder = folder.string();
    s.id = id;
    return id;
}

std::string Device::appVersion() {
    return State().appVersion;
}
void Device::SetAppVersion(std::string v) {
    State().appVersion = std::move(v);
}

// The level that was set is kept while another platform is selected and is reported again once the
// platform is Android.
int Device::androidApiLevel() {
    return platform() == RuntimePlatform::Android ? State().apiLevel : 0;
}
void Device::SetAndroidApiLevel(int level) {
    State().apiLevel = level;
}

std::string Device::operatingSystem() {
    switch (platform()) {
        case RuntimePlatform::Android: {
            int api = androidApiLevel();
            // API 34 is Android 14, 33 is 13 ... close enough for a log line below 29.
            int release = api >= 29 ? api - 20 : 9;
            return "Android OS " + std::to_string(release) + " / API-" + std::to_string(api);
        }
        case RuntimePlatform::IPhonePlayer:
            return "iOS 17.0";
        default:
            return "Linux";
    }
}

std::string Device::systemLanguage() {
    return State().language;
}
void Device::SetSystemLanguage(std::string language) {
    State().language = std::move(language);
}

// The id and its folder are copied out before the assignment wipes them. Without this, an id that
// could not be written to disk would change at each reset.
void Device::ResetToDefaults() {
    auto& s = State();
    std::string folder = s.idFolder, id = s.id;
    s = DeviceState{};
    s.idFolder = folder;
    s.id = id;
}

}  // namespace engine
