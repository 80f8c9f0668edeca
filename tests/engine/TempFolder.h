#pragma once
// Scratch space for a test that writes files: a folder of its own below the system's temporary
// folder, made fresh for the life of the object and removed with everything in it afterwards.
// Two runs of a suite at the same time never share a file, and a test that fails half-way
// leaves nothing behind.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace testkit {

class TempFolder {
public:
    // `prefix` names the folder for a person looking into the temporary folder
    // ("tolva-PREFIX-XXXXXX"); `below` is the folder to make it in instead of the system's
    // temporary folder. The path is empty when no folder could be made.
    explicit TempFolder(const std::string& prefix = "test", std::filesystem::path below = {}) {
        std::error_code ec;
        if (below.empty()) below = std::filesystem::temp_directory_path(ec);
        std::string pattern = (below / ("tolva-" + prefix + "-XXXXXX")).string();
        if (!ec && ::mkdtemp(pattern.data())) _path = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

private:
    std::filesystem::path _path;
};

// Where a test writes a picture of its frame: NAME in TOLVA_DOCS_DIR when that names a folder
// (the documentation's picture, kept), else NAME in a temporary folder of its own, removed
// with this object.
class FramePicture {
public:
    explicit FramePicture(const std::string& name) {
        const char* docs = std::getenv("TOLVA_DOCS_DIR");
        if (docs && *docs) {
            _path = std::filesystem::path(docs) / name;
        } else {
            _scratch.emplace("frame");
            _path = *_scratch / name;
        }
    }

    const std::filesystem::path& path() const { return _path; }
    std::string string() const { return _path.string(); }
    // Whether the picture stays after the test (TOLVA_DOCS_DIR).
    bool kept() const { return !_scratch; }

private:
    std::optional<TempFolder> _scratch;
    std::filesystem::path _path;
};

}  // namespace testkit
