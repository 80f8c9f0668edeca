// Deleting the account from the settings dialog against a real tolva-server on loopback: the
// dialogs' buttons through the pointer path, the backend's answer, the log-out that follows
// either way, and the notice a failed deletion leaves for the next home screen.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/dialogs/UIManager.h"
#include "base/net/WebApi.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Label.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "screens/dialogs/DialogAccountDeletion.h"
#include "screens/dialogs/GameDialogs.h"
#include "screens/dialogs/HomeDialogs.h"
#include "shell/PlayerMe.h"
#include "shell/cloud/PlayerCloudSync.h"
#include "shell/scenes/HomeScene.h"
#include "tests/services/BackendTestKit.h"

using engine::testing::StepUntil;
using tolva::testing::BackendServer;

namespace {

constexpr UIDialogName SETTINGS = UIDialogName::DialogSettings;
constexpr UIDialogName DELETION = UIDialogName::DialogAccountDeletion;
constexpr UIDialogName CONFIRM = UIDialogName::DialogConfirm;

class AccountDeletionDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        engine::Engine::Get().SetClockMode(engine::ClockMode::Virtual);
        engine::Screen::SetSize(540, 960);
        GameDialogs::Register();
        HomeDialogs::Register();
        GameDialogs::Ensure();
        me = PlayerMe::Instance();
        me->LoadModels();
        PlayerCloudSync::Install();
    }
    void TearDown() override {
        engine::Engine::Get().Reset();
        HomeDialogs::Unregister();
    }
    static void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine::Engine::Get().StepFrames(1, 1.0f / 60.0f);
    }
    static bool Touch(UIDialogName dialog, const std::string& name) {
        engine::GameObject* go = GameDialogs::FindInDialog(dialog, name);
        if (!go || !go->activeInHierarchy()) return false;
        engine::PointerInput::Click(engine::AsRectTransform(go->transform())->WorldRect().center());
        Step(3);
        return true;
    }
    static std::string TextIn(UIDialogName dialog, const std::string& name) {
        engine::GameObject* go = GameDialogs::FindInDialog(dialog, name);
        engine::Label* label = go ? go->GetComponentInChildren<engine::Label>() : nullptr;
        return label ? label->text() : "<none>";
    }
    // A player the backend knows: the first push hands out the uid.
    std::string RegisteredPlayer() {
        std::string outcome;
        PlayerCloudSync::FetchCloudData(false, "", [&](const std::string& o) { outcome = o; });
        EXPECT_TRUE(StepUntil([&] { return !outcome.empty(); }, 30.0));
        EXPECT_EQ(outcome, "new_user");
        PlayerCloudSync::PushDataToServer();
        EXPECT_TRUE(StepUntil([&] { return !me->UID().empty(); }, 30.0));
        return me->UID();
    }
    // Settings, delete, continue: the confirmation is up.
    void AskToDelete() {
        HomeDialogs::OpenSettings();
        Step(3);
        ASSERT_TRUE(Touch(SETTINGS, "ButtonDeleteYourAccount"));
        EXPECT_FALSE(UIManager::IsDialogShowing(SETTINGS));
        ASSERT_TRUE(UIManager::IsDialogShowing(DELETION));
        ASSERT_TRUE(Touch(DELETION, "ButtonContinue"));
        ASSERT_TRUE(UIManager::IsDialogShowing(CONFIRM));
        EXPECT_TRUE(UIManager::IsDialogShowing(DELETION));  // faded out behind it
    }
    // The copy the server holds for the uid, read from its store (the player's key is gone
    // with the log-out); "not_exist" when there is none.
    static std::string OnServer(BackendServer& backend, const std::string& uid) {
        std::string data;
        const auto any = [](const std::optional<std::string>&) { return true; };
        if (backend.server()->store().GetBundle("u=" + uid, any, data) != tolva::server::ServerStore::Result::Ok)
            return "not_exist";
        return data;
    }

    engine::ScopedWritableFolder folder;
    PlayerMe* me = nullptr;
};

TEST_F(AccountDeletionDialogTest, ConfirmedDeletionRemovesThePlayerFromTheServerAndLogsOut) {
    BackendServer backend("deletion-dialog-ok");
    const std::string uid = RegisteredPlayer();
    ASSERT_FALSE(uid.empty());
    AskToDelete();
    EXPECT_EQ(TextIn(CONFIRM, "Title"), DialogAccountDeletion::CONFIRM_TITLE);
    ASSERT_TRUE(Touch(CONFIRM, "ButtonConfirm"));
    ASSERT_TRUE(StepUntil([&] { return me->UID().empty(); }, 30.0));
    Step(3);
    EXPECT_FALSE(UIManager::IsDialogShowing(DELETION));
    EXPECT_FALSE(DialogAccountDeletion::HasPendingNotice());
    EXPECT_EQ(OnServer(backend, uid), "not_exist");
}

TEST_F(AccountDeletionDialogTest, FailedDeletionStillLogsOutAndTellsThePlayerAtHome) {
    struct Case {
        const char* name;
        bool unknownUid;  // else the server is down
    };
    bool first = true;
    for (const Case c : {Case{"a uid the server does not know", true}, Case{"the server is down", false}}) {
        SCOPED_TRACE(c.name);
        // Each case is a run of its own (the cloud sync remembers its fetch for the run).
        if (!first) {
            TearDown();
            SetUp();
        }
        first = false;
        BackendServer backend(std::string("deletion-dialog-fail-") + (c.unknownUid ? "uid" : "down"));
        const std::string uid = RegisteredPlayer();
        if (c.unknownUid)
            me->SetUID("feedfeedfeedfeed");
        else
            backend.Stop();
        AskToDelete();
        ASSERT_TRUE(Touch(CONFIRM, "ButtonConfirm"));
        ASSERT_TRUE(StepUntil([&] { return me->UID().empty(); }, 30.0));
        ASSERT_TRUE(DialogAccountDeletion::HasPendingNotice());
        if (c.unknownUid) {
            EXPECT_NE(OnServer(backend, uid), "not_exist");  // still there
        }

        // Home comes back after the log-out: the notice shows a second later, once.
        HomeScene::Build(*engine::SceneManager::GetActiveScene());
        Step(30);
        EXPECT_FALSE(UIManager::IsDialogShowing(UIDialogName::DialogMessage));
        Step(40);
        EXPECT_TRUE(UIManager::IsDialogShowing(UIDialogName::DialogMessage));
        EXPECT_EQ(TextIn(UIDialogName::DialogMessage, "Text"), DialogAccountDeletion::FAILED_NOTICE);
        EXPECT_FALSE(DialogAccountDeletion::HasPendingNotice());
        UIManager::HideAllDialog();
        Step(2);
    }
}

TEST_F(AccountDeletionDialogTest, CancelLeavesTheAccountAlone) {
    BackendServer backend("deletion-dialog-cancel");
    const std::string uid = RegisteredPlayer();
    AskToDelete();
    ASSERT_TRUE(Touch(CONFIRM, "ButtonCancel"));
    Step(20);
    EXPECT_FALSE(UIManager::IsDialogShowing(CONFIRM));
    EXPECT_FALSE(UIManager::IsDialogShowing(DELETION));
    EXPECT_EQ(me->UID(), uid);
    EXPECT_NE(OnServer(backend, uid), "not_exist");

    // Its close button leaves it too.
    UIManager::ShowDialog(DELETION);
    Step(3);
    ASSERT_TRUE(Touch(DELETION, "ButtonClose"));
    Step(20);
    EXPECT_FALSE(UIManager::IsDialogShowing(DELETION));
    EXPECT_EQ(me->UID(), uid);
}

}  // namespace
