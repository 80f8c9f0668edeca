#pragma once
// The streaming assets folder: files shipped as they are, read by their full file name
// ("StreamingAssets" inside the first resources folder unless set).
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class StreamingAssets {
public:
    static std::filesystem::path Folder();
    static void SetFolder(std::filesystem::path folder);  // empty: the default
    // The full path of a file in it; none for paths that leave the folder or are missing.
    static std::optional<std::filesystem::path> Path(const std::string& relative);
    static std::optional<std::string> ReadAll(const std::string& relative);
};

}  // namespace engine
