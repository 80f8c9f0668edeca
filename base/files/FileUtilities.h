#pragma once
// Paths and files of the app's writable folder, and the save-data encoding. Relative paths
// are taken under the writable folder and may not lead out of it ("..", an absolute path);
// such a path is refused with a log line. Failures are logged and give a neutral result.
// Saves write a temporary file and rename it over the old one, so a failed save leaves the
// previous file whole.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class FileUtilities {
public:
    using Bytes = std::vector<uint8_t>;

    // Save data is encrypted from the first use of the class on.
    static inline bool IS_ENCYPT_GAME = true;
    // The save-data password, a build setting ("saveDataPassword" of the game settings asset).
    static std::string ENCYPT_GAME_KEY();

    static std::string GetWritableFolder();
    static std::string GetWritablePath(std::string_view relativeFilePath);

    // Makes writable folder/folder; with replace an existing one is emptied first.
    static bool CreateDirectory(std::string_view folder, bool replace);
    static std::optional<Bytes> LoadFile(std::string_view filePath, bool isAbsolutePath);
    static std::optional<std::vector<std::string>> LoadTextFile(std::string_view filePath, bool isAbsolutePath);
    static std::optional<std::vector<std::string>> GetFiles(std::string_view directoryPath, bool isAbsolutePath);
    // Makes the file's folder when it is missing, then tells whether the file exists.
    static bool IsFileExist(std::string_view filePath, bool isAbsolutePath);
    // The full path written, or nothing. isSaveResource has no effect.
    static std::optional<std::string> SaveFile(std::span<const uint8_t> bytes, std::string_view filePath,
                                               bool isAbsolutePath, bool isSaveResource = false);
    static std::optional<std::string> SaveTextFile(const std::vector<std::string>& strings, std::string_view filePath,
                                                   bool isAbsolutePath, bool isSaveResource = false);
    // Reads nothing from the engine, so a worker thread may call it.
    static std::optional<std::string> SaveFileOtherThread(std::span<const uint8_t> bytes, std::string_view filePath);
    static bool DeleteFile(std::string_view filePath, bool isAbsolutePath);

    static std::string EncodeData(std::string_view rawText);
    // False when the text could not be decoded; `decoded` then holds the input unchanged.
    static bool DecodeData(std::string_view encodeText, std::string& decoded);

    // The absolute path of a relative or absolute path, or nothing (logged) when a relative
    // one leads out of the writable folder.
    static std::optional<std::filesystem::path> ResolvePath(std::string_view filePath, bool isAbsolutePath);
    // Whether a path lies inside the writable folder (the folder itself included).
    static bool IsInsideWritableFolder(const std::filesystem::path& path);
    // Writes to a temporary file beside the target, then renames it over the target.
    static bool WriteAllBytesAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes,
                                    std::string& failure);
};
