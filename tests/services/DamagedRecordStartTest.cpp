// The whole app started on a player record that cannot be read as it stands: whatever the
// damage, the record's text is kept beside the database, the log says so once, the game
// reaches home, and the game's own commits never write over the damaged text without that
// copy.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "base/time/UtcTime.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/storage/Storage.h"
#include "engine/storage/StoredSettings.h"
#include "shell/PlayerMe.h"
#include "shell/records/PlayerModelStore.h"
#include "shell/scenes/MySceneManager.h"
#include "shell/scenes/ShellApp.h"
#include "tests/services/AppTestKit.h"
#include "tests/services/BackendTestKit.h"
#include "tests/shell/ShellSeamsKit.h"

using engine::StoredSettings;

namespace {

constexpr int START_FRAMES = 60 * 12;

// A record as the game writes it, with two songs won.
const std::string GOOD_RECORD =
    R"({"1":null,"2":"Kim","3":[5,7],"6":true,"7":false,"9":[[5,6,98000,5,40,30,2,123456,3,1],)"
    R"([7,4,90000,5,30,30,2,123456,1,1]],"12":6,"18":1700000000})";

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::filesystem::path> KeptCopies() {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(engine::Storage::WritableFolder()))
        if (e.path().filename().string().rfind(std::string(PlayerModelStore::KEY) + "-unreadable-", 0) == 0)
            out.push_back(e.path());
    return out;
}

// Writes the record's row as it is given, kind column included, past the stored settings.
void WriteRow(int kind, const std::string& text) {
    StoredSettings::SetString("device-id", "test");  // the database and its table exist
    StoredSettings::Reopen();
    sqlite3* db = nullptr;
    const std::string path = (engine::Storage::WritableFolder() / "settings.db").string();
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings(key, kind, value) VALUES(?1, ?2, ?3)", -1, &q, nullptr),
        SQLITE_OK);
    sqlite3_bind_text(q, 1, PlayerModelStore::KEY, -1, SQLITE_STATIC);
    sqlite3_bind_int(q, 2, kind);
    sqlite3_bind_text(q, 3, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(q), SQLITE_DONE);
    sqlite3_finalize(q);
    sqlite3_close(db);
    StoredSettings::Reopen();
}

class DamagedRecordStartTest : public tolva::testing::AppFixture {};

}  // namespace

TEST_F(DamagedRecordStartTest, TheDamagedRecordIsKeptAsideLoggedOnceAndTheGameReachesHome) {
    std::string manyIds = R"({"3":[)";
    for (int i = 0; i < 200001; ++i) manyIds += (i ? "," : "") + std::to_string(i);
    manyIds += "]}";
    struct Case {
        const char* name;
        int kind;
        std::string text;
        // What the game goes on with: the songs won that could still be read.
        size_t songsKept;
    };
    const Case cases[] = {
        {"a text under kind 0", 0, GOOD_RECORD, 0},
        {"a text under kind 1", 1, GOOD_RECORD, 0},
        {"an empty text", 2, "", 0},
        {"two song-stat members", 2, GOOD_RECORD.substr(0, GOOD_RECORD.size() - 1) + R"(,"9":[]})", 0},
        {"members of the wrong types", 2, R"({"3":"5,7","4":"loud","9":[[5,6,98000,5,40,30,2,123456,3,1]],"18":1})", 1},
        {"a truncated text", 2, GOOD_RECORD.substr(0, GOOD_RECORD.size() / 2), 0},
        {"a huge song list", 2, manyIds, 0},
        {"nesting past a record's depth", 2, R"({"9":[[[[[[[[[[1]]]]]]]]]]})", 0},
    };
    tolva::testing::BackendServer server("damaged-record");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Get().Reset();
        // The folder before is let go first: its end puts the default folder back.
        folder.reset();
        folder = std::make_unique<engine::ScopedWritableFolder>();
        tolva::testing::BackendServer::PointGameAt(server.port());
        WriteRow(c.kind, c.text);
        engine::LogCapture log;
        shelltest::InstallShellSeams();
        ShellApp::StartAtSplash();
        int frames = 0;
        for (; frames < START_FRAMES; ++frames) {
            if (engine::SceneManager::ActiveSceneName() == MySceneManager::SCENE_HOME && !MySceneManager::OpenOverlay())
                break;
            engine::Engine::Get().StepFrame(DT);
        }
        EXPECT_LT(frames, START_FRAMES) << "home within " << START_FRAMES << " frames";
        ASSERT_TRUE(PlayerMe::IsInstanceValid());
        EXPECT_EQ(PlayerMe::Instance()->CountNumOfPlayedSong(), static_cast<int>(c.songsKept));

        const auto kept = KeptCopies();
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_TRUE(FileText(kept[0]) == c.text) << "the copy differs from the stored text";
        size_t lines = 0;
        for (const auto& text : log.Texts())
            if (text.find(PlayerModelStore::KEY) != std::string::npos) ++lines;
        EXPECT_EQ(lines, 1u) << "one line about the record";

        // The game's next commit writes its own record; the copy stays as it was.
        PlayerMe::Instance()->CommitNow();
        EXPECT_TRUE(FileText(kept[0]) == c.text);
        const auto row = StoredSettings::ReadRow(PlayerModelStore::KEY);
        ASSERT_TRUE(row);
        EXPECT_EQ(row->kind, 2);
    }
}

TEST_F(DamagedRecordStartTest, ARecordWhoseCopyCannotBeKeptIsNeverWrittenOver) {
    WriteRow(0, GOOD_RECORD);
    // 2026-03-10 12:00:00 UTC; a folder stands where the copy's file would be written, so the
    // copy cannot be made.
    UtcTime::SetNowOverride(int64_t{1773144000} * 1000);
    const std::string name = std::string(PlayerModelStore::KEY) + "-unreadable-20260310-120000.txt";
    std::filesystem::create_directory(engine::Storage::WritableFolder() / (name + ".part"));
    engine::LogCapture log;
    PlayerModel model = PlayerModelStore::Load();
    UtcTime::SetNowOverride(std::nullopt);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "its copy could not be kept")) << log.Texts().size();
    EXPECT_FALSE(std::filesystem::exists(engine::Storage::WritableFolder() / name));
    model.SaveAfterAMoment();
    EXPECT_FALSE(PlayerModelStore::CommitChanged(model));
    const auto row = StoredSettings::ReadRow(PlayerModelStore::KEY);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->kind, 0);
    EXPECT_EQ(row->text, GOOD_RECORD);
}
