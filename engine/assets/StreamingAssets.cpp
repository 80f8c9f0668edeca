/*
 * Turns relative names into files of one folder and reads them whole. ReadAll goes through Path,
 * which joins a name to the folder only after checking its parts. The folder is worked out at each
 * call, so SetFolder takes effect at the next lookup.
 */
#include "engine/assets/StreamingAssets.h"

#include "engine/assets/Resources.h"
#include "engine/core/FileText.h"
#include "engine/core/ResetRegistrar.h"

namespace engine {
namespace {
std::filesystem::path& Override() {
    static std::filesystem::path folder;
    return folder;
}
// A fresh engine after Engine::Reset reads the folder under the resources again.
const ResetRegistrar kResetOverride([] { Override().clear(); });
}  // namespace

std::filesystem::path StreamingAssets::Folder() {
    if (!Override().empty()) return Override();
    return Resources::Folders().front() / "StreamingAssets";
}

void StreamingAssets::SetFolder(std::filesystem::path folder) {
    Override() = std::move(folder);
}

std::optional<std::filesystem::path> StreamingAssets::Path(const std::string& relative) {
    std::filesystem::path rel(relative);
    // Joining an absolute path with / would drop the folder altogether.
    if (rel.empty() || rel.is_absolute()) return std::nullopt;
    for (const auto& part : rel) {
        if (part == "..") return std::nullopt;
    }
    std::filesystem::path full = Folder() / rel;
    // With an error code, a failed check gives false instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(full, ec)) return std::nullopt;
    return full;
}

std::optional<std::string> StreamingAssets::ReadAll(const std::string& relative) {
    auto p = Path(relative);
    if (!p) return std::nullopt;
    std::string text;
    if (!ReadFileText(*p, text)) return std::nullopt;
    return text;
}

}  // namespace engine
