#pragma once
// One file of the writable folder, <writable folder>/<_folder>/<_file>, saved and loaded as
// text or bytes, on the calling thread or as tasks whose file work runs on worker threads and
// whose results come back on the main thread. A file name is usable when FileHelper accepts it
// and the full path stays inside the writable folder. Failures are logged and give false or
// nothing; a save replaces the old file only once the new one is completely written.
//
// The tasks read nothing of the component once started, so it may be destroyed while they run:
// saves and existence tests then run to their end, reads give nothing (with a log line). A
// caller that awaits one in a task tied to its own life (CancellationToken(this)) is never
// resumed once it is gone.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Task.h"

class LocalTextFileHelper : public engine::Component {
public:
    std::string _folder;
    std::string _file;

    bool SetFileNameFromUrl(std::string_view url);
    void SetFileName(std::string_view fileName);

    bool IsExistFile() const;
    bool Save(std::string_view content);
    bool SaveBytes(std::span<const uint8_t> data);
    // Nothing for an unusable name or a missing file (no log line), or a file that cannot
    // be read (an error line).
    std::optional<std::string> Load() const;
    std::optional<std::vector<uint8_t>> LoadBytes() const;

    // The same as tasks. An unusable name answers at once (false or nothing).
    engine::Task<bool> IsExistFileAsync() const;
    engine::Task<bool> SaveBytesAsync(std::vector<uint8_t> data);
    engine::Task<std::optional<std::string>> LoadASync() const;
    engine::Task<std::optional<std::vector<uint8_t>>> LoadBytesAsync() const;

    std::string GetFullPath() const;
    static std::string GetWritableFolder();
    static std::string GetWritablePath(std::string_view relativeFilePath);

private:
    bool IsUsable() const;
    std::string MakeFilePath(std::string_view fileName) const;
    bool CheckFolder() const;
    engine::Task<bool> CheckFolderAsync() const;
    std::string FolderPath() const;
    bool SaveBytesToAbsPath(const std::string& filePath, std::span<const uint8_t> data) const;
    std::optional<std::string> LoadTextFromAbsPath(const std::string& filePath) const;
};
