/*
 * Stores song covers on disk and hands them back as undecoded bytes. GetFileName derives the name
 * from the song's id, cover kind and link, and saving, loading, testing and deleting all reach the
 * file through GetPath. They therefore agree on the file only while the song's cover links keep
 * the same extension.
 */
#include "content/providers/LocalFileSongAvatarHelper.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "base/core/MyDebug.h"
#include "base/files/FileUtilities.h"
#include "common/RunFlag.h"
#include "content/CfgSong.h"

namespace {
// Query and fragment are cut off first, so "covers/104.PNG?v=2" gives ".png". A dot before the
// last slash belongs to a folder: "v1.2/cover" gives ".img", as does an extension outside the
// list.
std::string ImageExtension(const std::string& link) {
    const std::string path = link.substr(0, link.find_first_of("?#"));
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return ".img";
    std::string ext = path.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* known : {".png", ".jpg", ".jpeg", ".bmp"}) {
        if (ext == known) return ext;
    }
    return ".img";
}
}  // namespace

std::string LocalFileSongAvatarHelper::GetFileName(const CfgSong& song, bool isFull) {
    // A song without a full cover falls back to the normal one, so both kinds then name the same
    // file and deleting either removes it.
    const bool full = isFull && song.HasFullCover();
    return std::to_string(song.ID) + (full ? "-full" : "-normal") +
           ImageExtension(full ? song.fullCover : song.linkSongCover);
}

std::string LocalFileSongAvatarHelper::GetPath(const CfgSong& song, bool isFull) {
    return (std::filesystem::path(FileUtilities::GetWritableFolder()) / FOLDER / GetFileName(song, isFull)).string();
}

bool LocalFileSongAvatarHelper::SaveSongAvatar(const CfgSong& song, bool isFull, std::span<const uint8_t> bytes) {
    const std::filesystem::path path = GetPath(song, isFull);
    std::error_code ec;
    // The result in `ec` is not looked at: if the folder could not be made, the write below fails
    // and reports it.
    std::filesystem::create_directories(path.parent_path(), ec);
    std::string failure;
    if (!FileUtilities::WriteAllBytesAtomic(path, bytes, failure)) {
        MyDebug::Error("Cover write failed: " + path.string() + ": " + failure);
        return false;
    }
    return true;
}

// Nullopt means the file could not be opened; an empty file gives an empty vector.
std::optional<std::vector<uint8_t>> LocalFileSongAvatarHelper::LoadTexture(const CfgSong& song, bool isFull) {
    std::ifstream in(GetPath(song, isFull), std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

bool LocalFileSongAvatarHelper::IsExistCachedFile(const CfgSong& song, bool isFull) {
    if (RunFlag::CONTENT_TOOL) return false;
    std::error_code ec;
    return std::filesystem::is_regular_file(GetPath(song, isFull), ec);
}

// False both when there was no such file and when it could not be removed.
bool LocalFileSongAvatarHelper::Delete(const CfgSong& song, bool isFull) {
    std::error_code ec;
    return std::filesystem::remove(GetPath(song, isFull), ec);
}
