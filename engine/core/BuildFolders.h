#pragma once
// The folders of the build tree an executable belongs to, found when it runs. The configure step
// writes them, one `name=folder` a line, into tolva-build-folders.txt at the top of the build
// folder; an executable anywhere below that folder finds the file by looking in its own folder
// and then in each folder above it. No absolute folder of a checkout is compiled into an object
// file, so two checkouts of the same sources compile to the same objects and share the compiler
// cache.
//
// Names: "source" (the checkout), "resources" (its resources folder), "generated-resources"
// (the content the build writes), "server-data" and "server-settings" (the local backend's
// defaults) and "tolva" (the game executable).
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class BuildFolders {
public:
    static constexpr const char* FILE_NAME = "tolva-build-folders.txt";

    struct Tree {
        std::string file;  // empty when none was found
        std::map<std::string, std::string, std::less<>> folders;
    };
    // The file looked for in `start` and then in each folder above it, and what it names.
    static Tree Look(const std::filesystem::path& start);

    // The running executable's tree (looked up once): the folder named `name`, or an empty
    // text when the executable is not inside a build tree or the file names no such folder.
    // The text lives as long as the process.
    static const std::string& Find(std::string_view name);
    // The folder named `name`, else `fallback`.
    static std::string Or(std::string_view name, std::string_view fallback);
    // The running executable's file; empty when none.
    static const std::string& File();
};

}  // namespace engine
