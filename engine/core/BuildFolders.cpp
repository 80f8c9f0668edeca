/*
 * Finds the build folder list by climbing from the executable's own folder, and answers lookups
 * from it. The first lookup resolves /proc/self/exe and parses the file into a static tree; later
 * ones reuse that tree, so edits made meanwhile go unseen. An unreadable link or an absent file
 * leaves the tree empty.
 */
#include "engine/core/BuildFolders.h"

#include <fstream>

namespace engine {
namespace {

const BuildFolders::Tree& Running() {
    static const BuildFolders::Tree tree = [] {
        std::error_code ec;
        const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
        return ec ? BuildFolders::Tree{} : BuildFolders::Look(exe.parent_path());
    }();
    return tree;
}

}  // namespace

BuildFolders::Tree BuildFolders::Look(const std::filesystem::path& start) {
    Tree tree;
    std::error_code ec;
    for (std::filesystem::path dir = start; !dir.empty(); dir = dir.parent_path()) {
        const std::filesystem::path candidate = dir / FILE_NAME;
        if (std::filesystem::is_regular_file(candidate, ec)) {
            tree.file = candidate.string();
            break;
        }
        // The root is its own parent, so without this check the climb would never end.
        if (dir == dir.root_path()) break;
    }
    if (tree.file.empty()) return tree;
    std::ifstream in(tree.file);
    for (std::string line; std::getline(in, line);) {
        // Splits at the first '=', so a=b=c gives a the folder b=c.
        const size_t eq = line.find('=');
        if (eq == std::string::npos || eq == 0) continue;
        // Of two lines with the same name, emplace keeps the first.
        tree.folders.emplace(line.substr(0, eq), line.substr(eq + 1));
    }
    return tree;
}

const std::string& BuildFolders::Find(std::string_view name) {
    static const std::string none;
    const auto& folders = Running().folders;
    const auto it = folders.find(name);
    return it == folders.end() ? none : it->second;
}

std::string BuildFolders::Or(std::string_view name, std::string_view fallback) {
    const std::string& folder = Find(name);
    // A name listed with nothing after its '=' also gets the fallback.
    return folder.empty() ? std::string(fallback) : folder;
}

const std::string& BuildFolders::File() {
    return Running().file;
}

}  // namespace engine
