/*
 * Keeps one file per component under the writable folder, with a direct form and a task form of
 * saving, loading and testing for existence. These operations first ask IsUsable, then build the
 * full path from _folder and _file. The task forms do both on the calling thread and hand the path
 * and data by value to the free coroutines in the unnamed namespace. Worker code reports errors as
 * text, and the log line is written after the await, outside the worker. Both kinds of save end in
 * FileUtilities::WriteAllBytesAtomic.
 */
#include "base/files/LocalTextFileHelper.h"

#include <filesystem>
#include <fstream>
#include <system_error>

#include "base/core/MyDebug.h"
#include "base/files/FileHelper.h"
#include "base/files/FileUtilities.h"
#include "engine/storage/Storage.h"

namespace fs = std::filesystem;

namespace {

// The owner's life handed to a read without tying the task to it: a task bound to a life token
// would stop silently, while a read whose file store goes away logs and gives nothing.
struct OwnerLife {
    engine::LifeToken life;
};

// Wraps a value that is already known in a task, so that member functions which are not coroutines
// themselves can answer early. The value is a by-value parameter because the coroutine frame must
// own it.
template <typename T>
engine::Task<T> Answer(T value) {
    co_return value;
}

// Carries the outcome off the worker: bytes is set on success, even for an empty file, and failure
// is filled when bytes is not set.
struct ReadResult {
    std::optional<std::vector<uint8_t>> bytes;
    std::string failure;
};

// Worker side of a read: touches no engine state.
ReadResult ReadWholeFile(const std::string& path) {
    ReadResult result;
    std::error_code ec;
    std::ifstream in(path, std::ios::binary);
    // On some platforms a folder can be opened as a stream without an error, so the file type is
    // tested as well.
    if (!in || !fs::is_regular_file(path, ec)) {
        result.failure = "the file cannot be opened";
        return result;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        result.failure = "the file cannot be read";
        return result;
    }
    result.bytes = std::move(bytes);
    return result;
}

// The path is taken by value and copied into the lambda, since a reference could dangle once the
// caller has returned.
engine::Task<bool> ExistsOnWorker(std::string path) {
    auto test = [path] {
        std::error_code ec;
        return fs::is_regular_file(path, ec);
    };
    co_return co_await engine::RunOnWorker(test);
}

// Makes the folder (and its parents) on a worker when it is missing; true when it is there.
engine::Task<bool> MakeFolderAsync(std::string folder) {
    std::error_code ec;
    // A folder that is already there is found on the calling thread, which saves the trip to a
    // worker.
    if (fs::is_directory(folder, ec)) co_return true;
    auto make = [folder] {
        std::error_code error;
        fs::create_directories(folder, error);
        if (error) return error.message();
        // An empty text stands for success, and the code after the await relies on that.
        return fs::is_directory(folder, error) ? std::string() : std::string("it is not a folder");
    };
    const std::string failure = co_await engine::RunOnWorker(make);
    if (!failure.empty()) {
        MyDebug::LogError("LocalTextFileHelper: cannot make the folder " + folder + ": " + failure);
        co_return false;
    }
    co_return true;
}

// The old file stays in place until the new one is completely written (written beside it and
// renamed over it), so a failed save loses nothing.
engine::Task<bool> SaveBytesToAbsPathAsync(std::string filePath, std::string folder, std::vector<uint8_t> data) {
    // The folder comes first because the temporary file is created in it as well; without it the
    // write would fail.
    if (!co_await MakeFolderAsync(folder)) co_return false;
    // The buffer is moved into the lambda and the lambda into the worker call, so this function
    // makes no copy of the data.
    auto write = [filePath, bytes = std::move(data)] {
        std::string failure;
        if (FileUtilities::WriteAllBytesAtomic(filePath, bytes, failure)) return std::string();
        // A failure with an empty message would read as success below, so it gets a text of its
        // own.
        return failure.empty() ? std::string("the file cannot be written") : failure;
    };
    const std::string failure = co_await engine::RunOnWorker(std::move(write));
    if (!failure.empty()) {
        MyDebug::LogError("LocalTextFileHelper: cannot save " + filePath + ": " + failure);
        co_return false;
    }
    co_return true;
}

engine::Task<std::optional<std::vector<uint8_t>>> LoadBytesFromAbsPathAsync(std::string filePath, OwnerLife owner) {
    std::error_code ec;
    // A missing file is an ordinary answer and stays silent; failures after this point are logged.
    if (!fs::exists(filePath, ec)) co_return std::nullopt;
    auto read = [filePath] { return ReadWholeFile(filePath); };
    ReadResult result = co_await engine::RunOnWorker(read);
    // The read itself is not interrupted. The owner's life is looked at after the worker has
    // finished, and bytes read for an owner that is gone are dropped.
    if (owner.life.IsCancelled()) {
        MyDebug::LogError("LocalTextFileHelper: reading " + filePath + " was cancelled: the file store is gone");
        co_return std::nullopt;
    }
    if (!result.bytes) {
        MyDebug::LogError("LocalTextFileHelper: cannot read " + filePath + ": " + result.failure);
        co_return std::nullopt;
    }
    co_return std::move(result.bytes);
}

engine::Task<std::optional<std::string>> LoadTextFromAbsPathAsync(std::string filePath, OwnerLife owner) {
    auto bytes = co_await LoadBytesFromAbsPathAsync(std::move(filePath), std::move(owner));
    if (!bytes) co_return std::nullopt;
    std::string text(bytes->begin(), bytes->end());
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    co_return std::move(text);
}

}  // namespace

std::string LocalTextFileHelper::GetWritableFolder() {
    return engine::Storage::WritableFolder().string();
}

std::string LocalTextFileHelper::GetWritablePath(std::string_view relativeFilePath) {
    return GetWritableFolder() + "/" + std::string(relativeFilePath);
}

// With _folder "notes" and the name "a.txt" this gives <writable folder>/notes/a.txt. An absolute
// _folder would replace the writable folder in the join, which is one reason IsUsable tests the
// finished path.
std::string LocalTextFileHelper::MakeFilePath(std::string_view fileName) const {
    fs::path path = engine::Storage::WritableFolder();
    if (!_folder.empty()) path /= _folder;
    path /= std::string(fileName);
    return path.string();
}

std::string LocalTextFileHelper::GetFullPath() const {
    return MakeFilePath(_file);
}

// _folder and _file are public and can be changed without the setters, so they are tested anew for
// each operation. A bad name fails without a log line, a folder such as "../x" with one.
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
    // Reached only with a valid name, so a refused address leaves the earlier _file in place.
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

// Unlike FileUtilities::IsFileExist, this test makes no missing folder.
bool LocalTextFileHelper::IsExistFile() const {
    if (!IsUsable()) return false;
    std::error_code ec;
    return fs::is_regular_file(GetFullPath(), ec);
}

std::string LocalTextFileHelper::FolderPath() const {
    fs::path folder = engine::Storage::WritableFolder();
    if (!_folder.empty()) folder /= _folder;
    return folder.string();
}

bool LocalTextFileHelper::CheckFolder() const {
    const fs::path folder = FolderPath();
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return true;
    fs::create_directories(folder, ec);
    if (ec) {
        MyDebug::LogError("LocalTextFileHelper: cannot make the folder " + folder.string() + ": " + ec.message());
        return false;
    }
    return true;
}

// filePath must lie directly in the component's folder, since that is the folder CheckFolder
// makes. Save and SaveBytes meet this by passing GetFullPath.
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
    // The existence test comes before the open so that a file not saved yet gives nothing quietly,
    // while one that is there but unreadable is logged.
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

// An empty file gives an empty string and a missing one gives nothing. A UTF-8 byte order mark is
// cut off, so the text starts with its own first character.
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

engine::Task<bool> LocalTextFileHelper::IsExistFileAsync() const {
    if (!IsUsable()) return Answer(false);
    return ExistsOnWorker(GetFullPath());
}

engine::Task<bool> LocalTextFileHelper::CheckFolderAsync() const {
    return MakeFolderAsync(FolderPath());
}

// The name test and both paths are settled in this call, so changing _folder or _file afterwards
// does not redirect a save that is already running.
engine::Task<bool> LocalTextFileHelper::SaveBytesAsync(std::vector<uint8_t> data) {
    if (!IsUsable()) return Answer(false);
    return SaveBytesToAbsPathAsync(GetFullPath(), FolderPath(), std::move(data));
}

engine::Task<std::optional<std::string>> LocalTextFileHelper::LoadASync() const {
    if (!IsUsable()) return Answer(std::optional<std::string>());
    // The life token is made here, while the component is still alive; the coroutine later asks
    // only the token and never the component.
    return LoadTextFromAbsPathAsync(GetFullPath(), OwnerLife{engine::LifeToken(this)});
}

engine::Task<std::optional<std::vector<uint8_t>>> LocalTextFileHelper::LoadBytesAsync() const {
    if (!IsUsable()) return Answer(std::optional<std::vector<uint8_t>>());
    return LoadBytesFromAbsPathAsync(GetFullPath(), OwnerLife{engine::LifeToken(this)});
}
