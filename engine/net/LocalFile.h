#pragma once
// Reading a local file by a "file://" address. This is deliberately separate from the HTTP
// client: the client refuses every scheme but http and https, so an address that came from
// a download can reach local files only where the game's code explicitly calls this (the
// cached song audio, which the game itself wrote).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class LocalFile {
public:
    // "file:///abs/path" (percent-encoded characters decoded) -> "/abs/path"; none for
    // anything else, including "file://host/..." with a host other than "localhost".
    static std::optional<std::filesystem::path> PathFromUrl(std::string_view url);
    // The "file://" address of an absolute path, with the characters that need it encoded.
    static std::string UrlFromPath(const std::filesystem::path& path);
    static bool IsFileUrl(std::string_view url);

    struct Result {
        bool ok = false;
        std::vector<uint8_t> bytes;
        std::string error;  // empty when ok
    };
    // The whole file; a bad address or a missing or unreadable file gives ok false and an
    // error text. Synchronous: for files of the writable folder, read on the calling thread.
    static Result Read(std::string_view url);
};

}  // namespace engine
