#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/files/FileUtilities.h"
#include "base/files/LocalTextFileHelper.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/Storage.h"

namespace fs = std::filesystem;
using engine::LogCapture;

namespace {

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class FileStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        helper = engine::GameObject::Create("cache")->AddComponent<LocalTextFileHelper>();
        helper->_folder = "remote";
        helper->_file = "songlist.csv";
    }
    void TearDown() override { engine::Engine::Get().Reset(); }

    engine::ScopedWritableFolder folder;
    LocalTextFileHelper* helper = nullptr;
};

TEST_F(FileStoreTest, SaveMakesTheFolderAndReplacesTheWholeFile) {
    EXPECT_FALSE(helper->IsExistFile());
    EXPECT_TRUE(helper->Save("a much longer first version of the list"));
    EXPECT_TRUE(helper->IsExistFile());
    EXPECT_TRUE(helper->Save("short"));
    EXPECT_EQ(helper->Load(), "short");
    EXPECT_EQ(ReadAll(folder.path() / "remote" / "songlist.csv"), "short");
    EXPECT_FALSE(fs::exists(folder.path() / "remote" / "songlist.csv.tmp"));
    const uint8_t bytes[] = {0, 1, 2};
    EXPECT_TRUE(helper->SaveBytes(bytes));
    EXPECT_EQ(helper->LoadBytes(), (std::vector<uint8_t>{0, 1, 2}));
}

TEST_F(FileStoreTest, AFailedSaveKeepsTheOldFile) {
    ASSERT_TRUE(helper->Save("old"));
    // A folder where the temporary file would go makes the write fail before the rename.
    fs::create_directories(folder.path() / "remote" / "songlist.csv.tmp");
    LogCapture log;
    EXPECT_FALSE(helper->Save("new"));
    EXPECT_EQ(helper->Load(), "old");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "songlist.csv"));
}

TEST_F(FileStoreTest, UnusableNamesTouchNothing) {
    for (const char* name : {"", "bad\tname", "a:b", "..", "."}) {
        helper->_file = name;
        LogCapture log;
        EXPECT_FALSE(helper->Save("x")) << name;
        EXPECT_FALSE(helper->Load().has_value());
        EXPECT_FALSE(helper->IsExistFile());
        EXPECT_EQ(log.Count(), 0u) << name;
    }
    EXPECT_FALSE(fs::exists(folder.path() / "remote"));
    helper->_folder = "../outside";
    helper->_file = "x.txt";
    EXPECT_FALSE(helper->Save("x"));
    EXPECT_FALSE(fs::exists(folder.path().parent_path() / "outside"));
}

TEST_F(FileStoreTest, LoadMissingAndUnreadable) {
    LogCapture log;
    EXPECT_FALSE(helper->Load().has_value());
    EXPECT_EQ(log.Count(), 0u);
    fs::create_directories(folder.path() / "remote" / "songlist.csv");  // a folder, not a file
    EXPECT_FALSE(helper->Load().has_value());
    EXPECT_EQ(log.Count(), 1u);
}

TEST_F(FileStoreTest, ByteOrderMarkIsDropped) {
    fs::create_directories(folder.path() / "remote");
    std::ofstream(folder.path() / "remote" / "songlist.csv") << "\xEF\xBB\xBFid,name";
    EXPECT_EQ(helper->Load(), "id,name");
}

TEST_F(FileStoreTest, FileNamesFromAddresses) {
    LogCapture log;
    EXPECT_TRUE(helper->SetFileNameFromUrl("https://cdn.example.com/lists/v2%20list.csv"));
    EXPECT_EQ(helper->_file, "v2 list.csv");
    EXPECT_FALSE(helper->SetFileNameFromUrl("https://cdn.example.com/lists/?x=1"));
    EXPECT_EQ(helper->_file, "v2 list.csv");
    EXPECT_TRUE(log.Contains("SetFileNameFromUrl: Invalid file name extracted from URL"));
    EXPECT_FALSE(helper->SetFileNameFromUrl(""));
    EXPECT_TRUE(log.Contains("SetFileNameFromUrl: URL is null or empty"));
    helper->SetFileName("a/b");
    EXPECT_TRUE(log.Contains("SetFileName: Invalid file name"));
    helper->SetFileName("");
    EXPECT_TRUE(log.Contains("SetFileName: File name is null or empty"));
    EXPECT_EQ(helper->_file, "v2 list.csv");
    helper->SetFileName("next.csv");
    EXPECT_EQ(helper->GetFullPath(), (folder.path() / "remote" / "next.csv").string());
}

TEST_F(FileStoreTest, FileUtilitiesStayInsideTheWritableFolder) {
    const uint8_t data[] = {'h', 'i'};
    auto saved = FileUtilities::SaveFile(data, "songs/a.bin", false);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(FileUtilities::LoadFile("songs/a.bin", false), (std::vector<uint8_t>{'h', 'i'}));
    EXPECT_EQ(FileUtilities::LoadFile(*saved, true), (std::vector<uint8_t>{'h', 'i'}));
    EXPECT_EQ(FileUtilities::GetFiles("songs", false)->size(), 1u);

    EXPECT_TRUE(FileUtilities::CreateDirectory("songs", true));
    EXPECT_TRUE(fs::is_directory(folder.path() / "songs"));
    EXPECT_TRUE(fs::is_empty(folder.path() / "songs"));

    EXPECT_FALSE(FileUtilities::IsFileExist("covers/x.png", false));
    EXPECT_TRUE(fs::is_directory(folder.path() / "covers"));

    LogCapture log;
    for (const char* outside : {"..", "../x", "songs/../../x", "/tmp/x"}) {
        EXPECT_FALSE(FileUtilities::CreateDirectory(outside, true)) << outside;
        EXPECT_FALSE(FileUtilities::SaveFile(data, outside, false).has_value()) << outside;
        EXPECT_FALSE(FileUtilities::DeleteFile(outside, false)) << outside;
    }
    EXPECT_FALSE(FileUtilities::CreateDirectory(".", true));  // never empty the whole folder
    EXPECT_TRUE(fs::exists(folder.path() / "covers"));
    EXPECT_GT(log.Count(), 0u);
}

TEST_F(FileStoreTest, TextFilesAndDeletes) {
    ASSERT_TRUE(FileUtilities::SaveTextFile({"one", "two"}, "notes.txt", false).has_value());
    EXPECT_EQ(ReadAll(folder.path() / "notes.txt"), "one\ntwo\n");
    EXPECT_EQ(FileUtilities::LoadTextFile("notes.txt", false), (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(FileUtilities::DeleteFile("notes.txt", false));
    EXPECT_FALSE(FileUtilities::DeleteFile("notes.txt", false));
    EXPECT_FALSE(FileUtilities::LoadTextFile("notes.txt", false).has_value());
    EXPECT_FALSE(FileUtilities::LoadFile("", false).has_value());
    EXPECT_FALSE(FileUtilities::GetFiles("missing", false).has_value());
}

}  // namespace
