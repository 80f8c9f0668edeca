#include "base/files/LocalTextFileHelper.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "base/core/MyDebug.h"
#include "base/files/FileHelper.h"
#include "base/files/FileUtilities.h"
#include "engine/storage/Storage.h"

namespace fs = std::filesystem;

std::string LocalTextFileHelper::GetWritableFolder() {
    return engine::Storage::WritableFolder().string();
}

std::string LocalTextFileHelper::GetWritablePath(std::string_view relativeFilePath) {
    return GetWritableFolder() + "/" + std::string(relativeFilePath);
}

std::string LocalTextFileHelper::MakeFilePath(std::string_view fileName) const {
    fs::path path = engine::Storage::WritableFolder();
    if (!_folder.empty()) path /= _folder;
    path /= std::string(fileName);
    return path.string();
}

std::string LocalTextFileHelper::GetFullPath() const {
    return MakeFilePath(_file);
}

bool LocalTextFileHelper::IsUsable() const {
    if (!FileHelper::IsValidFileName(_file)) return false;
    if (!FileUtilities::IsInsideWritableFolder(fs::path(GetFullPath()).lexically_normal())) {
        MyDebug::LogError("LocalTextFileHelper: the folder '" + _folder + "' leads out of the writable folder");
        return false;
    }
    return true;
}

bool LocalTextFileHelper::SetFileNameFromUrl(std::string_view url) {
    if (url.empty()) {
        MyDebug::RedLog2("SetFileNameFromUrl: URL is null or empty");
        return false;
    }
    auto name = FileHelper::GetFileNameFromUrl(url);
    if (!name || name->empty()) {
        MyDebug::RedLog2("SetFileNameFromUrl: Invalid file name extracted from URL");
        return false;
    }
    _file = *name;
    return true;
}

void LocalTextFileHelper::SetFileName(std::string_view fileName) {
    if (fileName.empty()) {
        MyDebug::RedLog2("SetFileName: File name is null or empty");
        return;
    }
    if (!FileHelper::IsValidFileName(fileName)) {
        MyDebug::RedLog2("SetFileName: Invalid file name");
        return;
    }
    _file = std::string(fileName);
}

bool LocalTextFileHelper::IsExistFile() const {
    if (!IsUsable()) return false;
    std::error_code ec;
    return fs::is_regular_file(GetFullPath(), ec);
}

bool LocalTextFileHelper::CheckFolder() const {
    fs::path folder = engine::Storage::WritableFolder();
    if (!_folder.empty()) folder /= _folder;
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return true;
    fs::create_directories(folder, ec);
    if (ec) {
        MyDebug::LogError("LocalTextFileHelper: cannot make the folder " + folder.string() + ": " + ec.message());
        return false;
    }
    return true;
}

bool LocalTextFileHelper::SaveBytesToAbsPath(const std::string& filePath, std::span<const uint8_t> data) const {
    if (!CheckFolder()) return false;
    std::string failure;
    if (!FileUtilities::WriteAllBytesAtomic(filePath, data, failure)) {
        MyDebug::LogError("LocalTextFileHelper: cannot save " + filePath + ": " + failure);
        return false;
    }
    return true;
}

bool LocalTextFileHelper::Save(std::string_view content) {
    if (!IsUsable()) return false;
    return SaveBytesToAbsPath(GetFullPath(),
                              std::span(reinterpret_cast<const uint8_t*>(content.data()), content.size()));
}

bool LocalTextFileHelper::SaveBytes(std::span<const uint8_t> data) {
    if (!IsUsable()) return false;
    return SaveBytesToAbsPath(GetFullPath(), data);
}

std::optional<std::vector<uint8_t>> LocalTextFileHelper::LoadBytes() const {
    if (!IsUsable()) return std::nullopt;
    const std::string path = GetFullPath();
    std::error_code ec;
    if (!fs::exists(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in || !fs::is_regular_file(path, ec)) {
        MyDebug::LogError("LocalTextFileHelper: cannot read " + path);
        return std::nullopt;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        MyDebug::LogError("LocalTextFileHelper: cannot read " + path);
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> LocalTextFileHelper::LoadTextFromAbsPath(const std::string& /*filePath*/) const {
    auto bytes = LoadBytes();
    if (!bytes) return std::nullopt;
    std::string text(bytes->begin(), bytes->end());
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    return text;
}

std::optional<std::string> LocalTextFileHelper::Load() const {
    if (!IsUsable()) return std::nullopt;
    return LoadTextFromAbsPath(GetFullPath());
}
