/*
 * Checks LocalTextFileHelper and FileUtilities against a scoped writable folder: what lands on
 * disk, what comes back, and what gets logged on failure. The synchronous cases call and compare
 * directly. The asynchronous ones start a coroutine through AwaitInto, which writes into an
 * Awaited record, and then alternate between letting the worker pool go idle and stepping a frame,
 * since the answer arrives on a frame. The last case destroys objects while work is in flight, to
 * pin down who still gets an answer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

#include "base/files/FileUtilities.h"
#include "base/files/LocalTextFileHelper.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/core/Worker.h"
#include "engine/storage/Storage.h"

namespace fs = std::filesystem;
using engine::LogCapture;

namespace {

// Reads past the code under test, in binary so that bytes are compared as stored. A file that
// cannot be opened gives an empty string.
std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// What an awaiting task got back, and on which thread it went on.
template <typename T>
struct Awaited {
    // For loads T is itself an optional: the outer one tells whether the task answered, the inner
    // one whether there was any content.
    std::optional<T> value;
    std::thread::id thread;
    bool done = false;
};

// Awaits `task` the way a game component does, in a task tied to `cancel`.
template <typename T>
engine::Task<void> AwaitInto(engine::Task<T> task, Awaited<T>& out,
                             [[maybe_unused]] engine::CancellationToken cancel = {}) {
    // out is a reference, so the record must live until the task ends or is dropped; done is set
    // last, once the other two fields are filled.
    out.value = co_await task;
    out.thread = std::this_thread::get_id();
    out.done = true;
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

    // Steps frames headless until the awaiting task went on, letting the workers finish first
    // each time; a bounded number of frames.
    template <typename T>
    void StepUntilDone(const Awaited<T>& awaited, int limit = 20) {
        // The limit turns a task that does not answer into a failed check on done, not an endless
        // loop.
        for (int i = 0; i < limit && !awaited.done; ++i) {
            // Idle workers mean the file work queued so far is finished, so the number of frames
            // needed does not depend on the speed of the disk.
            engine::WorkerPool::Shared().WaitIdle();
            engine::Engine::Get().StepFrames(1, 1.0f / 60);
        }
    }
    template <typename T>
    Awaited<T> Run(engine::Task<T> task) {
        Awaited<T> out;
        // Forget lets the coroutine run without anyone holding it; out lives on this function's
        // stack while StepUntilDone waits for it.
        AwaitInto(std::move(task), out).Forget();
        StepUntilDone(out);
        EXPECT_TRUE(out.done);
        EXPECT_EQ(out.thread, std::this_thread::get_id()) << "the answer comes on the main thread";
        return out;
    }

    engine::ScopedWritableFolder folder;
    LocalTextFileHelper* helper = nullptr;
};

TEST_F(FileStoreTest, SaveMakesTheFolderAndReplacesTheWholeFile) {
    EXPECT_FALSE(helper->IsExistFile());
    // The first text is the longer one, so writing over it in place would leave its tail after
    // "short".
    EXPECT_TRUE(helper->Save("a much longer first version of the list"));
    EXPECT_TRUE(helper->IsExistFile());
    EXPECT_TRUE(helper->Save("short"));
    EXPECT_EQ(helper->Load(), "short");
    EXPECT_EQ(ReadAll(folder.path() / "remote" / "songlist.csv"), "short");
    EXPECT_FALSE(fs::exists(folder.path() / "remote" / "songlist.csv.tmp"));
    // The leading zero byte shows that the length comes from the data and not from a terminator.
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
    // An empty name, a control character, a colon and the two dot names are each refused without a
    // log line.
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
    // A missing file is an ordinary answer and stays quiet; a path that exists but cannot be read
    // as a file logs once.
    EXPECT_EQ(log.Count(), 0u);
    fs::create_directories(folder.path() / "remote" / "songlist.csv");  // a folder, not a file
    EXPECT_FALSE(helper->Load().has_value());
    EXPECT_EQ(log.Count(), 1u);
}

TEST_F(FileStoreTest, ByteOrderMarkIsDropped) {
    fs::create_directories(folder.path() / "remote");
    // The three mark bytes go in by hand; Load must return text that starts at "id".
    std::ofstream(folder.path() / "remote" / "songlist.csv") << "\xEF\xBB\xBFid,name";
    EXPECT_EQ(helper->Load(), "id,name");
}

TEST_F(FileStoreTest, FileNamesFromAddresses) {
    LogCapture log;
    // The name is the last part of the path with escapes decoded, so %20 becomes a space. The next
    // address has a slash right before its query, which leaves no name, and the old one stays.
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
    // With false the path is taken relative to the writable folder; the path returned can be
    // passed back with true.
    auto saved = FileUtilities::SaveFile(data, "songs/a.bin", false);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(FileUtilities::LoadFile("songs/a.bin", false), (std::vector<uint8_t>{'h', 'i'}));
    EXPECT_EQ(FileUtilities::LoadFile(*saved, true), (std::vector<uint8_t>{'h', 'i'}));
    EXPECT_EQ(FileUtilities::GetFiles("songs", false)->size(), 1u);

    // Passing true empties a folder that already exists: a.bin from above is gone afterwards.
    EXPECT_TRUE(FileUtilities::CreateDirectory("songs", true));
    EXPECT_TRUE(fs::is_directory(folder.path() / "songs"));
    EXPECT_TRUE(fs::is_empty(folder.path() / "songs"));

    // Asking for a file creates its parent folder as a side effect, even when the answer is no.
    EXPECT_FALSE(FileUtilities::IsFileExist("covers/x.png", false));
    EXPECT_TRUE(fs::is_directory(folder.path() / "covers"));

    LogCapture log;
    // The third path starts inside but climbs one level too far: into songs, back to the root,
    // then above it.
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
    // Each line ends in a newline, the last one too, and loading does not turn that last newline
    // into an extra empty line.
    EXPECT_EQ(ReadAll(folder.path() / "notes.txt"), "one\ntwo\n");
    EXPECT_EQ(FileUtilities::LoadTextFile("notes.txt", false), (std::vector<std::string>{"one", "two"}));
    EXPECT_TRUE(FileUtilities::DeleteFile("notes.txt", false));
    EXPECT_FALSE(FileUtilities::DeleteFile("notes.txt", false));
    EXPECT_FALSE(FileUtilities::LoadTextFile("notes.txt", false).has_value());
    EXPECT_FALSE(FileUtilities::LoadFile("", false).has_value());
    EXPECT_FALSE(FileUtilities::GetFiles("missing", false).has_value());
}

TEST_F(FileStoreTest, AsyncOperationsAnswerOnTheMainThreadAfterAFrame) {
    EXPECT_EQ(Run(helper->IsExistFileAsync()).value, false);

    // The folder is made and the file written on workers; the answer waits for a frame.
    Awaited<bool> saved;
    AwaitInto(helper->SaveBytesAsync({'i', 'd', ',', 0, 9}), saved).Forget();
    engine::WorkerPool::Shared().WaitIdle();
    EXPECT_FALSE(saved.done);
    StepUntilDone(saved);
    EXPECT_EQ(saved.value, true);
    // The explicit length of 5 is needed because the text holds a zero byte; \t is the byte 9.
    EXPECT_EQ(ReadAll(folder.path() / "remote" / "songlist.csv"), std::string("id,\0\t", 5));

    EXPECT_EQ(Run(helper->IsExistFileAsync()).value, true);
    EXPECT_EQ(Run(helper->LoadBytesAsync()).value, (std::vector<uint8_t>{'i', 'd', ',', 0, 9}));
    EXPECT_EQ(Run(helper->SaveBytesAsync({0xEF, 0xBB, 0xBF, 'n', 'e', 'w'})).value, true);
    // The text load drops the three mark bytes that were just saved, as Load does.
    EXPECT_EQ(Run(helper->LoadASync()).value, std::optional<std::string>("new"));
    EXPECT_FALSE(fs::exists(folder.path() / "remote" / "songlist.csv.tmp"));
}

TEST_F(FileStoreTest, AsyncFailuresGiveNothingAndSayWhy) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> prepare;
        bool logged;  // an error line names the file or folder
    };
    const std::vector<Case> cases = {
        {"missing file", [](const fs::path&) {}, false},
        {"folder in place of the file",
         [](const fs::path& root) { fs::create_directories(root / "remote" / "songlist.csv"); }, true},
    };
    for (const Case& c : cases) {
        // Clears what the previous case left, so the two layouts do not mix.
        fs::remove_all(folder.path() / "remote");
        c.prepare(folder.path());
        LogCapture log;
        EXPECT_FALSE(Run(helper->LoadASync()).value->has_value()) << c.name;
        EXPECT_FALSE(Run(helper->LoadBytesAsync()).value->has_value()) << c.name;
        EXPECT_EQ(Run(helper->IsExistFileAsync()).value, false) << c.name;
        // Compares both ways: the missing file must log no error with its name, the folder in its
        // place must.
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "songlist.csv"), c.logged) << c.name;
    }

    // A file where the folder should be: the folder cannot be made, nothing is written.
    fs::remove_all(folder.path() / "remote");
    std::ofstream(folder.path() / "remote") << "in the way";
    {
        LogCapture log;
        EXPECT_EQ(Run(helper->SaveBytesAsync({1, 2})).value, false);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "remote"));
        EXPECT_EQ(ReadAll(folder.path() / "remote"), "in the way");
    }

    // A write that fails keeps the old file.
    fs::remove_all(folder.path() / "remote");
    ASSERT_TRUE(helper->Save("old"));
    fs::create_directories(folder.path() / "remote" / "songlist.csv.tmp");
    {
        LogCapture log;
        EXPECT_EQ(Run(helper->SaveBytesAsync({'n', 'e', 'w'})).value, false);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "songlist.csv"));
        EXPECT_EQ(helper->Load(), "old");
    }

    // Unusable names and folders leading outside answer at once and touch nothing.
    for (auto [dir, name] : {std::pair{"remote", ""}, {"remote", "a:b"}, {"../outside", "x.txt"}}) {
        helper->_folder = dir;
        helper->_file = name;
        EXPECT_EQ(Run(helper->SaveBytesAsync({1})).value, false) << dir << "/" << name;
        EXPECT_FALSE(Run(helper->LoadASync()).value->has_value());
        EXPECT_FALSE(Run(helper->LoadBytesAsync()).value->has_value());
        EXPECT_EQ(Run(helper->IsExistFileAsync()).value, false);
    }
    EXPECT_FALSE(fs::exists(folder.path().parent_path() / "outside"));
}

TEST_F(FileStoreTest, NothingGoesOnForAnOwnerThatIsGone) {
    ASSERT_TRUE(helper->Save("cached list"));

    // The awaiting component is destroyed while the work runs: its task never goes on.
    {
        engine::GameObject* owner = engine::GameObject::Create("owner");
        Awaited<std::optional<std::string>> read;
        Awaited<bool> exists, saved;
        // The token ties the awaiting task to owner, not the file work itself; that is why the
        // save still reaches the disk.
        AwaitInto(helper->LoadASync(), read, engine::CancellationToken(owner)).Forget();
        AwaitInto(helper->IsExistFileAsync(), exists, engine::CancellationToken(owner)).Forget();
        AwaitInto(helper->SaveBytesAsync({'x'}), saved, engine::CancellationToken(owner)).Forget();
        engine::Object::DestroyImmediate(owner);
        // There is no done to wait for, so a fixed ten rounds give a wrongly resumed task time to
        // show itself.
        for (int i = 0; i < 10; ++i) {
            engine::WorkerPool::Shared().WaitIdle();
            engine::Engine::Get().StepFrames(1, 1.0f / 60);
        }
        EXPECT_FALSE(read.done);
        EXPECT_FALSE(exists.done);
        EXPECT_FALSE(saved.done);
        EXPECT_EQ(ReadAll(folder.path() / "remote" / "songlist.csv"), "x") << "the save itself ran to its end";
    }

    // The file store itself goes: a read in flight gives nothing with a log line; a save runs
    // to its end.
    LogCapture log;
    Awaited<std::optional<std::string>> read;
    Awaited<bool> saved;
    AwaitInto(helper->LoadASync(), read).Forget();
    AwaitInto(helper->SaveBytesAsync({'s', 'a', 'v', 'e', 'd'}), saved).Forget();
    // The awaiting tasks carry no token this time, so they go on and get an answer even though the
    // helper is gone.
    engine::Object::DestroyImmediate(helper->gameObject());
    // The pointer would dangle from here on; the checks below read the disk directly.
    helper = nullptr;
    StepUntilDone(read);
    StepUntilDone(saved);
    ASSERT_TRUE(read.done);
    EXPECT_FALSE(read.value->has_value());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cancelled"));
    EXPECT_EQ(saved.value, true);
    EXPECT_EQ(ReadAll(folder.path() / "remote" / "songlist.csv"), "saved");
}

}  // namespace
