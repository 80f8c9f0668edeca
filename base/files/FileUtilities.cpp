/*
 * Resolves paths against the writable folder, reads, writes, lists and deletes files, and turns
 * save text into cipher text and back. ResolvePath is the first step of the file operations:
 * relative paths are confined to the writable folder, while paths flagged as absolute are taken as
 * given. Saves run through SaveFile into WriteAllBytesAtomic, and text loading builds on LoadFile.
 * EncodeData and DecodeData share the switch IS_ENCYPT_GAME and the build-setting password, so
 * both must be the same when a text is written and when it is read back.
 */
#include "base/files/FileUtilities.h"

#include <fstream>
#include <system_error>

#include "base/core/MyDebug.h"
#include "base/files/Encryption.h"
#include "base/settings/BuildSettingsAsset.h"
#include "engine/core/ResetRegistrar.h"
#include "engine/storage/Storage.h"

namespace {
// A fresh game after Engine::Reset.
const engine::ResetRegistrar kResetStatics([] { FileUtilities::IS_ENCYPT_GAME = true; });
}  // namespace

namespace fs = std::filesystem;

namespace {

void LogFailure(std::string_view operation, const fs::path& path, std::string_view message) {
    MyDebug::LogError("FileUtilities." + std::string(operation) + ": " + path.string() + ": " + std::string(message));
}

// Links are resolved so that the root and a candidate path compare in the same form. When that
// fails, the purely textual normal form is used instead.
fs::path WritableRoot() {
    std::error_code ec;
    fs::path root = fs::weakly_canonical(engine::Storage::WritableFolder(), ec);
    return ec ? engine::Storage::WritableFolder().lexically_normal() : root;
}

}  // namespace

std::string FileUtilities::ENCYPT_GAME_KEY() {
    return BuildSettingsAsset::Get().saveDataPassword;
}

std::string FileUtilities::GetWritableFolder() {
    return engine::Storage::WritableFolder().string();
}

std::string FileUtilities::GetWritablePath(std::string_view relativeFilePath) {
    return GetWritableFolder() + "/" + std::string(relativeFilePath);
}

// Compares part by part and not as text: with the root /data/app, the path /data/app2/x is outside
// although the strings share a prefix. weakly_canonical accepts a path whose tail does not exist
// yet, which a file about to be saved needs.
bool FileUtilities::IsInsideWritableFolder(const fs::path& path) {
    const fs::path root = WritableRoot();
    std::error_code ec;
    fs::path candidate = fs::weakly_canonical(path, ec);
    if (ec) candidate = path.lexically_normal();
    auto r = root.begin();
    auto c = candidate.begin();
    for (; r != root.end(); ++r, ++c) {
        if (r->empty() && std::next(r) == root.end()) break;  // a trailing separator
        if (c == candidate.end() || *r != *c) return false;
    }
    return true;
}

std::optional<fs::path> FileUtilities::ResolvePath(std::string_view filePath, bool isAbsolutePath) {
    if (filePath.empty()) return std::nullopt;
    if (isAbsolutePath) return fs::path(std::string(filePath));
    fs::path full = (engine::Storage::WritableFolder() / fs::path(std::string(filePath))).lexically_normal();
    // Joining with an absolute path would drop the writable folder, so such input is refused
    // outright. A path like "a/../../x" is caught by the second test, after normalising.
    if (fs::path(std::string(filePath)).is_absolute() || !IsInsideWritableFolder(full)) {
        MyDebug::LogError("FileUtilities: the path " + std::string(filePath) + " leads out of the writable folder");
        return std::nullopt;
    }
    return full;
}

bool FileUtilities::WriteAllBytesAtomic(const fs::path& path, std::span<const uint8_t> bytes, std::string& failure) {
    fs::path temp = path;
    // The temporary name is the target plus a suffix (save.dat becomes save.dat.tmp). Both lie in
    // one folder, so the rename does not have to cross file systems.
    temp += ".tmp";
    {
        // The stream lives in its own block so that it is closed before the rename, which Windows
        // refuses for a file still open this way.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            failure = "the file cannot be created";
            return false;
        }
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            failure = "the file cannot be written";
            out.close();
            std::error_code ignored;
            fs::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) {
        failure = ec.message();
        std::error_code ignored;
        fs::remove(temp, ignored);
        return false;
    }
    return true;
}

bool FileUtilities::CreateDirectory(std::string_view folder, bool replace) {
    auto path = ResolvePath(folder, false);
    if (!path) return false;
    // The writable folder itself is never emptied through this call.
    fs::path target = *path;
    // With a trailing slash the last part is empty and the path would not compare equal to the
    // root, so the slash is dropped first.
    if (!target.has_filename()) target = target.parent_path();
    std::error_code same;
    // fs::equivalent also recognises the root under another spelling or through a link; for a
    // folder that does not exist yet it yields false.
    if (replace && (target == WritableRoot() || fs::equivalent(target, WritableRoot(), same))) {
        MyDebug::LogError("FileUtilities.CreateDirectory: refusing to empty the writable folder itself");
        return false;
    }
    std::error_code ec;
    if (fs::exists(*path, ec)) {
        if (!replace) return true;
        fs::remove_all(*path, ec);
        if (ec) {
            LogFailure("CreateDirectory", *path, ec.message());
            return false;
        }
    }
    fs::create_directories(*path, ec);
    if (ec) {
        LogFailure("CreateDirectory", *path, ec.message());
        return false;
    }
    return true;
}

// A missing file gives nothing without a log line, while one that is there but cannot be opened or
// read is logged. An empty file gives an empty vector, which callers must tell apart from nothing.
std::optional<FileUtilities::Bytes> FileUtilities::LoadFile(std::string_view filePath, bool isAbsolutePath) {
    auto path = ResolvePath(filePath, isAbsolutePath);
    std::error_code ec;
    if (!path || !fs::is_regular_file(*path, ec)) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        LogFailure("LoadFile", *path, "the file cannot be opened");
        return std::nullopt;
    }
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        LogFailure("LoadFile", *path, "the file cannot be read");
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::vector<std::string>> FileUtilities::LoadTextFile(std::string_view filePath, bool isAbsolutePath) {
    auto bytes = LoadFile(filePath, isAbsolutePath);
    if (!bytes) return std::nullopt;
    std::string text(bytes->begin(), bytes->end());
    // A leading UTF-8 byte order mark is dropped, or it would become part of the first line.
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        // Steps over the second half of a CR LF pair: in "a\r\nb" end moves from 1 to 2 and start
        // becomes 3, so no empty line appears between "a" and "b". A final line break adds no
        // empty last line either.
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
        start = end + 1;
    }
    return lines;
}

std::optional<std::vector<std::string>> FileUtilities::GetFiles(std::string_view directoryPath, bool isAbsolutePath) {
    auto path = ResolvePath(directoryPath, isAbsolutePath);
    std::error_code ec;
    if (!path || !fs::is_directory(*path, ec)) return std::nullopt;
    std::vector<std::string> files;
    for (fs::directory_iterator it(*path, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(it->path().string());
    // After an error part way, the names found so far are still returned. directory_iterator
    // promises no order, so a caller that needs one must sort.
    if (ec) LogFailure("GetFiles", *path, ec.message());
    return files;
}

bool FileUtilities::IsFileExist(std::string_view filePath, bool isAbsolutePath) {
    auto path = ResolvePath(filePath, isAbsolutePath);
    if (!path) return false;
    std::error_code ec;
    if (path->has_parent_path() && !fs::exists(path->parent_path(), ec)) {
        fs::create_directories(path->parent_path(), ec);
        if (ec) LogFailure("IsFileExist", path->parent_path(), ec.message());
    }
    return fs::is_regular_file(*path, ec);
}

std::optional<std::string> FileUtilities::SaveFile(std::span<const uint8_t> bytes, std::string_view filePath,
                                                   bool isAbsolutePath, bool /*isSaveResource*/) {
    auto path = ResolvePath(filePath, isAbsolutePath);
    if (!path) return std::nullopt;
    std::error_code ec;
    // WriteAllBytesAtomic makes no folders, so the parent has to exist before it is called.
    if (path->has_parent_path()) fs::create_directories(path->parent_path(), ec);
    if (ec) {
        LogFailure("SaveFile", *path, ec.message());
        return std::nullopt;
    }
    std::string failure;
    if (!WriteAllBytesAtomic(*path, bytes, failure)) {
        LogFailure("SaveFile", *path, failure);
        return std::nullopt;
    }
    return path->string();
}

std::optional<std::string> FileUtilities::SaveTextFile(const std::vector<std::string>& strings,
                                                       std::string_view filePath, bool isAbsolutePath,
                                                       bool isSaveResource) {
    std::string text;
    // The last entry gets a line feed too. LoadTextFile gives back the same number of entries as
    // long as none of them holds a line break.
    for (const auto& s : strings) text.append(s).append("\n");
    return SaveFile(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), filePath, isAbsolutePath,
                    isSaveResource);
}

std::optional<std::string> FileUtilities::SaveFileOtherThread(std::span<const uint8_t> bytes,
                                                              std::string_view filePath) {
    // Passing true makes ResolvePath return before it asks the engine for the writable folder,
    // which keeps this call fit for a worker. filePath must therefore be a full path.
    return SaveFile(bytes, filePath, true);
}

bool FileUtilities::DeleteFile(std::string_view filePath, bool isAbsolutePath) {
    auto path = ResolvePath(filePath, isAbsolutePath);
    std::error_code ec;
    if (!path || !fs::is_regular_file(*path, ec)) return false;
    const bool removed = fs::remove(*path, ec);
    if (ec) LogFailure("DeleteFile", *path, ec.message());
    return removed;
}

std::string FileUtilities::EncodeData(std::string_view rawText) {
    if (!IS_ENCYPT_GAME) return std::string(rawText);
    return Encryption::Encrypt(rawText, ENCYPT_GAME_KEY());
}

bool FileUtilities::DecodeData(std::string_view encodeText, std::string& decoded) {
    if (!IS_ENCYPT_GAME) {
        decoded = std::string(encodeText);
        return true;
    }
    bool ok = false;
    // The callback has run by the time Decrypt returns, so ok is final on the next line. The flag
    // is needed because a failed Decrypt returns an empty text, which alone could not be told from
    // genuinely empty data.
    std::string text = Encryption::Decrypt(encodeText, ENCYPT_GAME_KEY(), [&](bool success) { ok = success; });
    decoded = ok ? std::move(text) : std::string(encodeText);
    return ok;
}
