// The feedback dialog against a real tolva-server on loopback: what the backend stores (the
// text cut to 500 characters, an invalid e-mail as none), the thanks only once it took the
// feedback, and a send that fails told as not sent.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "base/net/WebApi.h"
#include "base/settings/BuildSettingsAsset.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "screens/dialogs/GameDialogs.h"
#include "screens/kit/DialogMessageBox.h"
#include "screens/result/DialogFeedback.h"
#include "screens/result/ResultDialogs.h"
#include "shell/PlayerMe.h"
#include "tests/base/DialogTestScene.h"
#include "tests/services/BackendTestKit.h"
#include "tests/shell/ShellTestKit.h"

using engine::testing::StepUntil;
using tolva::testing::BackendServer;

namespace {

class FeedbackServerTest : public shelltest::RecordsFixture {
protected:
    void SetUp() override {
        shelltest::RecordsFixture::SetUp();
        GameDialogs::Register();
        scene = std::make_unique<DialogTestScene>(std::vector<ControllerSetup>{
            {UIDialogName::DialogMessage, true},
            {UIDialogName::DialogFeedback},
            {UIDialogName::DialogMessageBox},
        });
        PlayerMe* me = PlayerMe::Instance();
        me->LoadModels();
        me->SetUID("feedback-player-1");
    }
    void TearDown() override {
        scene.reset();
        shelltest::RecordsFixture::TearDown();
    }

    // Opens the feedback dialog for `star`, types the texts and touches send; the answer the
    // rating got is kept.
    void Send(int32_t star, const std::string& content, const std::string& email) {
        DialogFeedback::Data data;
        data.star = star;
        data.callback = [this](int32_t s) { answered = s; };
        UIManager::ShowDialog(UIDialogName::DialogFeedback, data);
        DialogFeedback* dialog = ResultDialogs::Feedback();
        ASSERT_NE(dialog, nullptr);
        dialog->_inputFieldFeedback->SetText(content);
        dialog->_inputFieldEmail->SetText(email);
        ASSERT_FALSE(dialog->SendBlocked());
        dialog->_btnSend->onClick.Invoke();
    }
    // The title and message of the box shown after a send, once there is one.
    static std::string Notice() {
        auto* box = dynamic_cast<DialogMessageBox*>(UIManager::GetOpenDialog(UIDialogName::DialogMessageBox));
        if (!box || !box->_txtTile || !box->_txtContent) return "";
        return box->_txtTile->text() + "|" + box->_txtContent->text();
    }

    std::unique_ptr<DialogTestScene> scene;
    std::optional<int32_t> answered;
};

TEST_F(FeedbackServerTest, StoredCutAndThankedOnlyWhenTaken) {
    BackendServer backend("feedback-dialog");
    const std::string e = "\xC3\xA9";
    std::string long600;
    for (int i = 0; i < 600; ++i) long600 += e;
    struct Case {
        const char* name;
        std::string content;
        std::string email;
        std::string storedContent;
        std::optional<std::string> storedEmail;
    };
    const Case cases[] = {
        {"600 two-byte characters and an e-mail", "  " + long600 + "  ", " zoe@example.org ", long600.substr(0, 1000),
         "zoe@example.org"},
        {"an e-mail without a dot after the at sign", "The lanes feel great", "zoe@example", "The lanes feel great",
         std::nullopt},
    };
    int64_t count = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answered.reset();
        Send(3, c.content, c.email);
        // The rating is answered at once; the thanks wait for the backend.
        EXPECT_EQ(answered, 3);
        ASSERT_TRUE(StepUntil([] { return !Notice().empty(); }, 30.0));
        EXPECT_EQ(Notice(), std::string(DialogFeedback::THANK_YOU_TITLE) + "|" + DialogFeedback::THANK_YOU_MESSAGE);
        EXPECT_EQ(backend.server()->store().FeedbackCount(), ++count);
        const auto stored = backend.server()->store().LastFeedback();
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->uid, "feedback-player-1");
        EXPECT_EQ(stored->content, c.storedContent);
        EXPECT_EQ(stored->email, c.storedEmail);
        EXPECT_EQ(stored->stars, 3);
        UIManager::HideAllDialog();
        engine::Engine::Get().StepFrames(3, 1.0f / 60.0f);
    }

    // The backend gone: the player is told the feedback was not sent, and is not thanked.
    backend.Stop();
    answered.reset();
    Send(2, "Please add more songs", "");
    EXPECT_EQ(answered, 2);
    ASSERT_TRUE(StepUntil([] { return !Notice().empty(); }, 60.0));
    EXPECT_EQ(Notice(), std::string(DialogFeedback::NOT_SENT_TITLE) + "|" + DialogFeedback::NOT_SENT_MESSAGE);
}

TEST_F(FeedbackServerTest, WithoutAPlayerIdNothingIsSentAndNoThanks) {
    BackendServer backend("feedback-no-uid");
    PlayerMe::Instance()->SetUID("");
    Send(4, "Lovely lanes and colours", "zoe@example.org");
    EXPECT_EQ(answered, 4);
    ASSERT_TRUE(StepUntil([] { return !Notice().empty(); }, 5.0));
    EXPECT_EQ(Notice(), std::string(DialogFeedback::NOT_SENT_TITLE) + "|" + DialogFeedback::NOT_SENT_MESSAGE);
    EXPECT_EQ(backend.server()->store().FeedbackCount(), 0);
}

}  // namespace
