// The settings, profile, audio sync and developer dialogs, driven through the pointer path
// and typed keys the way a player uses them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "base/net/WebApi.h"
#include "common/GameStaticFlag.h"
#include "common/GameStaticObj.h"
#include "common/InGameMessageType.h"
#include "common/RunFlag.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Messenger.h"
#include "engine/platform/Device.h"
#include "engine/storage/StoredSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "gameplay/latency/LatencyDetectorAIv2.h"
#include "gameplay/latency/SyncAudioView.h"
#include "screens/dialogs/DialogDevMode.h"
#include "screens/dialogs/DialogProfile.h"
#include "screens/dialogs/DialogSettings.h"
#include "screens/dialogs/DialogSyncAudio.h"
#include "screens/home/ScreenSongList.h"
#include "screens/kit/DialogSounds.h"
#include "shell/HomeAudioManager.h"
#include "shell/scenes/SceneHome.h"
#include "tests/screens/HomeDialogsKit.h"

using homedialogs::Fixture;

namespace {

// Each test opens a dialog as the game does, finds its objects by name inside the dialog's
// instance, clicks them at their centre and steps frames before it looks at the result. The
// fixture keeps one instance per dialog, so several tests hide a dialog and open it again to see
// what is kept and what is set anew. Results are read in more than one place: the widgets, the
// player's records, the stored settings and the run flags. Sync tests add a music player with a
// silent clip, and developer tests add typed input. Many cases sit in tables whose rows run one
// after another in the same scene, so each round has to clear up for the next.
constexpr UIDialogName SETTINGS = UIDialogName::DialogSettings;
constexpr UIDialogName PROFILE = UIDialogName::DialogProfile;
constexpr UIDialogName SYNC = UIDialogName::DialogSyncAudio;
constexpr UIDialogName DEV = UIDialogName::DialogDevMode;
constexpr UIDialogName DELETION = UIDialogName::DialogAccountDeletion;

// Records which backend calls were made; every call fails at once.
class RecordingBackend : public WebApi::Backend {
    template <typename Y>
    using Callback = WebApi::Callback<Y>;

public:
    // Names in the order the calls arrive, each added before its error callback runs. Tests
    // compare the whole list, so one call too many fails as well.
    std::vector<std::string> calls;
    void GetWeb2Player(const ApiGetWeb2PlayerRequest&, Callback<ApiGetStringResponse>,
                       Callback<ApiGetStringResponse> e) override {
        calls.push_back("GetWeb2Player");
        // The success callback is left unnamed and is never called; the error callback is optional
        // and gets an empty response.
        if (e) e({});
    }
    void SetWeb2Player(const ApiSetWeb2PlayerRequest&, Callback<ApiGetStringResponse>,
                       Callback<ApiGetStringResponse> e) override {
        calls.push_back("SetWeb2Player");
        if (e) e({});
    }
    void LinkWithSocialAccount(const ApiLinkWithSocialRequest&, Callback<ApiGetStringResponse>,
                               Callback<ApiGetStringResponse> e) override {
        calls.push_back("LinkWithSocialAccount");
        if (e) e({});
    }
    void GetCurrentTime(const PvPWebApiRequest&, Callback<ApiNumberResponse>, Callback<ApiNumberResponse> e) override {
        calls.push_back("GetCurrentTime");
        if (e) e({});
    }
    void DeleteAccount(const ApiDeleteAccountRequest&, Callback<ApiBooleanResponse>,
                       Callback<ApiBooleanResponse> e) override {
        calls.push_back("DeleteAccount");
        if (e) e({});
    }
    void CreateFeedback(const ApiCreateFeedbackRequest&, Callback<ApiBooleanResponse>,
                        Callback<ApiBooleanResponse> e) override {
        calls.push_back("CreateFeedback");
        if (e) e({});
    }
};

class HomeDialogsTest : public Fixture {
protected:
    // False for a missing object as well as for one hidden by itself or by a parent, so a false
    // result does not prove that the object exists.
    bool Active(UIDialogName dialog, const std::string& name) {
        engine::GameObject* go = Find(dialog, name);
        return go && go->activeInHierarchy();
    }
    std::string TextOf(UIDialogName dialog, const std::string& path) {
        engine::GameObject* go = Find(dialog, path);
        engine::Label* label = go ? go->GetComponent<engine::Label>() : nullptr;
        // The marker text keeps a missing label apart from a label whose text is empty.
        return label ? label->text() : "<none>";
    }
    void OpenSettings() {
        HomeDialogs::OpenSettings();
        Step(3);
        ASSERT_TRUE(Shown(SETTINGS));
    }
};

// ---- settings ----

TEST_F(HomeDialogsTest, SettingsButtonsOpenAndCloseWhatTheySay) {
    using Sound = DialogSounds::Sound;
    struct Case {
        const char* button;
        UIDialogName opens;  // None: nothing else opens
        bool settingsStaysOpen;
        std::vector<Sound> sounds;
    };
    // Audio sync opens on top of the settings, while account deletion replaces them. The empty
    // sound lists are checked too: those two buttons must report no sound.
    const Case cases[] = {
        {"ButtonClose", UIDialogName::None, false, {Sound::Close}},
        {"ButtonSyncAudio", SYNC, true, {}},
        {"ButtonDeleteYourAccount", DELETION, false, {}},
        {"ToggleVibration", UIDialogName::None, true, {Sound::Click}},
    };
    std::vector<Sound> sounds;
    DialogSounds::Observe([&](Sound s) { sounds.push_back(s); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        OpenSettings();
        // Cleared after opening, so a sound made by the opening itself is not counted for the
        // button.
        sounds.clear();
        ASSERT_TRUE(Touch(SETTINGS, c.button));
        EXPECT_EQ(sounds, c.sounds);
        // Fifteen frames on top of the two inside Touch give a closing dialog time to go before
        // its state is read.
        Step(15);
        EXPECT_EQ(Shown(SETTINGS), c.settingsStaysOpen);
        if (c.opens != UIDialogName::None) {
            EXPECT_TRUE(Shown(c.opens));
            UIManager::HideDialog(c.opens);
        }
        // The next case must start with nothing open, whether or not this button closed the
        // settings.
        UIManager::HideAllDialog();
        Step(2);
    }
}

TEST_F(HomeDialogsTest, VibrationToggleSavesTheSettingAndOpeningAsksForAPush) {
    me->SetVibrations(true);
    OpenSettings();
    // Nothing has been touched yet, so the pending push comes from the opening.
    EXPECT_TRUE(me->IsPushPending());
    auto* toggle = Find(SETTINGS, "ToggleVibration")->GetComponent<engine::Toggle>();
    EXPECT_TRUE(toggle->isOn());
    ASSERT_TRUE(Touch(SETTINGS, "ToggleVibration"));
    EXPECT_FALSE(me->Vibrations());
    EXPECT_FALSE(toggle->isOn());
    me->CommitNow();
    // Loading again after the commit replaces the values in memory, so the check below proves that
    // the change reached storage.
    me->LoadModels();  // from the stored records
    EXPECT_FALSE(PlayerMe::Instance()->Vibrations());

    // Reopened, the toggle shows the stored value without writing it back.
    UIManager::HideDialog(SETTINGS);
    Step(2);
    // The record changes while the dialog is hidden and its toggle still stands at off. If opening
    // wrote the toggle back instead of reading the record, the vibration setting would end up
    // false.
    me->SetVibrations(true);
    OpenSettings();
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(me->Vibrations());
}

TEST_F(HomeDialogsTest, FifthTouchOnTheSettingsIconOpensTheDeveloperOptionsOnce) {
    OpenSettings();
    // Both dialogs are checked after each of the first four touches, so a threshold that is too
    // low fails at the touch where it fires.
    for (int i = 1; i <= 4; ++i) {
        ASSERT_TRUE(Touch(SETTINGS, "ButtonSettingIcon"));
        EXPECT_TRUE(Shown(SETTINGS)) << i;
        EXPECT_FALSE(Shown(DEV)) << i;
    }
    ASSERT_TRUE(Touch(SETTINGS, "ButtonSettingIcon"));
    EXPECT_FALSE(Shown(SETTINGS));
    EXPECT_TRUE(Shown(DEV));
    UIManager::HideDialog(DEV);
    Step(2);

    // The same settings instance: a sixth touch does nothing.
    OpenSettings();
    ASSERT_TRUE(Touch(SETTINGS, "ButtonSettingIcon"));
    EXPECT_TRUE(Shown(SETTINGS));
    EXPECT_FALSE(Shown(DEV));
    // The count survives hiding and reopening. Had the opening reset it, it would read 1 after
    // this touch and four more would open the developer options again.
    EXPECT_EQ(Dialog<DialogSettings>(SETTINGS)->TouchedSettingIconCount(), DialogSettings::TOUCHES_TO_DEV_MODE);
}

TEST_F(HomeDialogsTest, AccountRowsFollowThePlatformTheLinkAndTheForceFlag) {
    struct Case {
        engine::RuntimePlatform platform;
        bool linked;
        bool force;
        bool deleteShown, connectedShown, signInShown;
    };
    // On Android the delete button shows when the account is linked or the flag forces it, the
    // connected mark follows the link, and the sign-in button is its opposite. On iPhone none of
    // the three shows, even with both the link and the flag set.
    const Case cases[] = {
        {engine::RuntimePlatform::Android, false, false, false, false, true},
        {engine::RuntimePlatform::Android, true, false, true, true, false},
        {engine::RuntimePlatform::Android, false, true, true, false, true},
        {engine::RuntimePlatform::IPhonePlayer, true, true, false, false, false},
    };
    // A dialog's instance is made on its first show, so it is opened and hidden once to get a
    // pointer whose fields can be set before the cases run.
    OpenSettings();
    auto* dialog = Dialog<DialogSettings>(SETTINGS);
    UIManager::HideDialog(SETTINGS);
    Step(2);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << engine::RuntimePlatformName(c.platform) << " linked " << c.linked
                                        << " force " << c.force);
        // Platform, link and flag are changed while the dialog is hidden, because the rows are
        // expected to follow them at the next opening.
        engine::Device::SetPlatform(c.platform);
        me->Model()->linkedAccounts = c.linked ? static_cast<int32_t>(LinkedAccountBit::GooglePlay) : 0;
        dialog->_forceShowDeleteAccount = c.force;
        // The sign-in button and the connected mark sit in a row that stays hidden: their own
        // state is what the rules set.
        if (auto* g = dialog->_btnConnectWithGooglePlay.get()) g->SetActive(false);
        // Both objects start each case switched off, so a true below has to come from this opening
        // and not from an earlier case.
        if (auto* g = dialog->_checkedConnectedWithGooglePlay.get()) g->SetActive(false);
        OpenSettings();
        EXPECT_EQ(Active(SETTINGS, "ButtonDeleteYourAccount"), c.deleteShown);
        EXPECT_EQ(dialog->_checkedConnectedWithGooglePlay->activeSelf(), c.connectedShown);
        EXPECT_EQ(dialog->_btnConnectWithGooglePlay->activeSelf(), c.signInShown);
        EXPECT_FALSE(Active(SETTINGS, "RowConnectWithGooglePlay"));
        EXPECT_FALSE(Active(SETTINGS, "RowIOS120Hz"));
        EXPECT_FALSE(Active(SETTINGS, "ButtonSignInWithApple"));
        UIManager::HideDialog(SETTINGS);
        Step(2);
    }
}

TEST_F(HomeDialogsTest, GamesServiceSignInShowsTheDeleteButtonAndFetchesTheCloudCopy) {
    auto backend = std::make_shared<RecordingBackend>();
    WebApi::SetBackend(backend);
    OpenSettings();
    auto* dialog = Dialog<DialogSettings>(SETTINGS);
    UIManager::HideDialog(SETTINGS);
    Step(2);
    // With the force flag off, the delete button can only appear because of the link, which the
    // check before the message confirms.
    dialog->_forceShowDeleteAccount = false;
    OpenSettings();
    ASSERT_FALSE(Active(SETTINGS, "ButtonDeleteYourAccount"));
    // No frame is stepped after the message, so the rows must change while it is being delivered.
    engine::Messenger::Send(InGameMessageType::CONNECTED_WITH_GOOGLE_PLAY);
    EXPECT_TRUE(Active(SETTINGS, "ButtonDeleteYourAccount"));
    EXPECT_TRUE(dialog->_checkedConnectedWithGooglePlay->activeSelf());
    EXPECT_FALSE(dialog->_btnConnectWithGooglePlay->activeSelf());
    // Exactly one fetch is expected. The backend fails it at once, and the rows checked above show
    // the link all the same.
    EXPECT_EQ(backend->calls, (std::vector<std::string>{"GetWeb2Player"}));
}

TEST_F(HomeDialogsTest, GamesServiceSignInOfflineOpensTheNoInternetDialogOnly) {
    OpenSettings();
    engine::Device::SetInternetReachability(engine::NetworkReachability::NotReachable);
    // The handler is called directly because its button sits in a row that stays hidden, where
    // Touch would find it inactive and return false.
    Dialog<DialogSettings>(SETTINGS)->OnTouchBtnConnectWithGooglePlay();
    Step(2);
    EXPECT_TRUE(Shown(UIDialogName::DialogNoInternet));
    EXPECT_TRUE(Shown(SETTINGS));
}

TEST_F(HomeDialogsTest, SettingsFrame) {
    OpenSettings();
    Step(20);
    Frame("dialog-settings.png");
}

TEST_F(HomeDialogsTest, TheHomeHeaderOpensSettingsAndProfile) {
    engine::GameObject* canvas = engine::GameObject::CreateWith<engine::RectTransform>("HomeCanvas");
    canvas->AddComponent<engine::Canvas>();
    // An empty song source is enough here, since the test needs only the header's two buttons.
    ScreenSongList* screen =
        ScreenSongList::Build(canvas->transform(), {540, 960}, [] { return std::vector<std::shared_ptr<CfgSong>>{}; });
    Step(3);
    struct Case {
        engine::Button* button;
        UIDialogName opens;
    };
    for (const Case c : {Case{screen->_btnSettings.get(), SETTINGS}, Case{screen->_btnProfile.get(), PROFILE}}) {
        SCOPED_TRACE(engine::EnumName(c.opens));
        ASSERT_NE(c.button, nullptr);
        engine::PointerInput::Click(engine::AsRectTransform(c.button->transform())->WorldRect().center());
        Step(3);
        EXPECT_TRUE(Shown(c.opens));
        UIManager::HideAllDialog();
        Step(2);
    }
}

// ---- profile ----

SongStatModel Stat(int32_t songId, int32_t score, Prize prize) {
    SongStatModel s;
    s.songId = songId;
    s.score = score;
    s.prize = prize;
    return s;
}

TEST_F(HomeDialogsTest, ProfileShowsMedalsStarsAndScoresOfTheStoredResults) {
    struct Case {
        const char* name;
        std::vector<SongStatModel> stats;
        bool medalGroup;
        bool gold, platinum, diamond;
        std::string best;
    };
    // Stars alone leave the medal group hidden. A medal does not bring the lower ones with it:
    // diamond and platinum results show no gold. The best score is the highest single result,
    // written with a thousands separator, so 52340 and 800 give "52,340".
    const Case cases[] = {
        {"no results", {}, false, false, false, false, "0"},
        {"stars only",
         {Stat(1, 1200, Prize::Star_3), Stat(2, 800, Prize::Star_2)},
         false,
         false,
         false,
         false,
         "1,200"},
        {"one gold", {Stat(1, 52340, Prize::Gold), Stat(2, 800, Prize::Star_1)}, true, true, false, false, "52,340"},
        {"diamond and platinum",
         {Stat(1, 99000, Prize::Diamond), Stat(2, 70000, Prize::Platinum)},
         true,
         false,
         true,
         true,
         "99,000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        me->LoadModels();
        // Results of the previous case would otherwise still count towards this one's medals and
        // best score.
        me->Model()->songStats.clear();
        for (const auto& s : c.stats) me->UpsertSongStat(s, true);
        HomeDialogs::OpenProfile();
        Step(3);
        ASSERT_TRUE(Shown(PROFILE));
        EXPECT_EQ(Active(PROFILE, "Medals"), c.medalGroup);
        EXPECT_EQ(Active(PROFILE, "MedalGold"), c.gold);
        EXPECT_EQ(Active(PROFILE, "MedalPlatinum"), c.platinum);
        EXPECT_EQ(Active(PROFILE, "MedalDiamond"), c.diamond);
        auto* profile = Dialog<DialogProfile>(PROFILE);
        EXPECT_EQ(profile->_scoreGroup.textBestScore->text(), c.best);
        // Compared with the dialog's own star total, so this checks that label and total agree
        // rather than a fixed number.
        EXPECT_EQ(profile->_scoreGroup.textStar->text(), std::to_string(profile->Achievement().star));
        // The one case with a gold medal holds a single gold result, so the count must read 1.
        if (c.gold) {
            EXPECT_EQ(profile->_medalGroup.textGold->text(), "1");
        }
        // No song of the (empty) catalogue counts: every average reads "-".
        EXPECT_EQ(profile->_scoreGroup.textAvNormal->text(), "-");
        EXPECT_EQ(profile->_scoreGroup.textAvHard->text(), "-");
        EXPECT_EQ(profile->_scoreGroup.textAvExtreme->text(), "-");
        UIManager::HideDialog(PROFILE);
        Step(2);
    }
}

TEST_F(HomeDialogsTest, ProfileButtonsSwitchTabsOpenSettingsAndClose) {
    HomeDialogs::OpenProfile();
    Step(3);
    auto* profile = Dialog<DialogProfile>(PROFILE);
    struct Case {
        const char* button;
        DialogProfile::ProfileTab tab;
        bool statsPage;
    };
    // The backgrounds tab comes twice in a row: touching the tab that is already chosen must leave
    // it chosen and its page visible.
    const Case tabs[] = {
        {"ButtonTabBackgrounds", DialogProfile::ProfileTab::Tab_Backgrounds, false},
        {"ButtonTabBackgrounds", DialogProfile::ProfileTab::Tab_Backgrounds, false},
        {"ButtonTabStats", DialogProfile::ProfileTab::Tab_Stats, true},
    };
    for (const Case& c : tabs) {
        ASSERT_TRUE(Touch(PROFILE, c.button));
        EXPECT_EQ(profile->CurrentTab(), c.tab);
        EXPECT_EQ(Active(PROFILE, "PageStats"), c.statsPage);
        // The two pages exclude each other, so the second is checked as the opposite of the first.
        EXPECT_EQ(Active(PROFILE, "PageBackgrounds"), !c.statsPage);
    }
    // A new opening starts on the stats tab.
    ASSERT_TRUE(Touch(PROFILE, "ButtonTabBackgrounds"));
    UIManager::HideDialog(PROFILE);
    Step(2);
    HomeDialogs::OpenProfile();
    Step(3);
    EXPECT_EQ(profile->CurrentTab(), DialogProfile::ProfileTab::Tab_Stats);
    EXPECT_TRUE(Active(PROFILE, "PageStats"));

    ASSERT_TRUE(Touch(PROFILE, "ButtonSetting"));
    EXPECT_TRUE(Shown(SETTINGS));
    EXPECT_TRUE(Shown(PROFILE));
    UIManager::HideDialog(SETTINGS);
    ASSERT_TRUE(Touch(PROFILE, "ButtonClose"));
    EXPECT_FALSE(Shown(PROFILE));
}

TEST_F(HomeDialogsTest, ProfileFrame) {
    // One diamond and two gold results give the picture a medal group with more than one kind of
    // medal and a count above one.
    me->UpsertSongStat(Stat(1, 98765, Prize::Diamond), true);
    me->UpsertSongStat(Stat(2, 64200, Prize::Gold), true);
    me->UpsertSongStat(Stat(3, 71500, Prize::Gold), true);
    HomeDialogs::OpenProfile();
    Step(20);
    Frame("dialog-profile.png");
}

// ---- audio sync ----

class SyncAudioTest : public HomeDialogsTest {
protected:
    void SetUp() override {
        HomeDialogsTest::SetUp();
        engine::GameObject* object = engine::GameObject::Create("home-music");
        auto* source = object->AddComponent<engine::AudioSource>();
        music = object->AddComponent<HomeAudioManager>();
        music->SetSource(source);
        // 48000 * 20 samples in one channel at 48000 Hz make 20 seconds of silence, long enough to
        // be still playing after the one-second waits of a test.
        auto clip = engine::AudioClip::Create("song", 48000 * 20, 1, 48000);
        clip->SetData(std::vector<float>(48000 * 20, 0.0f), 0);
        song = clip;
    }
    // Takes the player's way through the settings. Music, when asked for, runs for a second first,
    // so that the sync dialog finds it playing when it opens.
    void Open(bool musicPlaying) {
        if (musicPlaying) {
            music->Play(song, nullptr);
            StepSeconds(1.0f);
        }
        HomeDialogs::OpenSettings();
        Step(2);
        ASSERT_TRUE(Touch(SETTINGS, "ButtonSyncAudio"));
        ASSERT_TRUE(Shown(SYNC));
        StepSeconds(1.0f);
    }
    // Gives the first active page in the order start, sync, done, or "none" when the dialog shows
    // none of them or does not exist yet.
    std::string Page() {
        for (const char* page : {"StateStart", "StateSync", "StateDone"})
            if (Active(SYNC, page)) return page;
        return "none";
    }
    // Needs the sync dialog to have been shown once, since its instance does not exist before
    // that.
    SyncAudioView* View() { return Dialog<DialogSyncAudio>(SYNC)->_view.get(); }

    HomeAudioManager* music = nullptr;
    std::shared_ptr<engine::AudioClip> song;
};

TEST_F(SyncAudioTest, CalibrationMovesTheValueAndDoneStoresItThenCloses) {
    // Stored before the dialog opens, so the calibration must start from 120 and not from the
    // reset value.
    engine::StoredSettings::SetInt(LatencyDetectorAIv2::USER_LATENCY_KEY, 120);
    Open(false);
    EXPECT_EQ(Page(), "StateStart");
    ASSERT_TRUE(Touch(SYNC, "ButtonStart"));
    EXPECT_EQ(Page(), "StateSync");
    EXPECT_EQ(View()->CurrentDelayValue(), 120);
    struct Case {
        const char* button;
        int value;
    };
    // Up and down move the value by 10, and reset goes to 30, neither to zero nor to the stored
    // value: 120, 130, 140, 130, 30, 20.
    const Case steps[] = {
        {"ButtonUp", 130}, {"ButtonUp", 140}, {"ButtonDown", 130}, {"ButtonReset", 30}, {"ButtonDown", 20}};
    for (const Case& c : steps) {
        ASSERT_TRUE(Touch(SYNC, c.button));
        EXPECT_EQ(View()->CurrentDelayValue(), c.value) << c.button;
        EXPECT_EQ(TextOf(SYNC, "DelayValue"), std::to_string(c.value));
        EXPECT_FLOAT_EQ(View()->_baseLine->anchoredPosition().y, SyncAudioView::BaseLineY(c.value));
    }
    // A touch on the tap area drops the green marker where the white line is.
    // (Input comes first in a frame: the marker takes the line's place of the frame before.)
    StepSeconds(0.37f);
    // Read before the tap and kept, because the white line moves on during the frame that handles
    // the touch.
    const float whiteY = View()->_whiteLine->anchoredPosition().y;
    EXPECT_LT(whiteY, -168.0f);
    EXPECT_FALSE(View()->_greenLine->gameObject()->activeSelf()) << "a tap marker before any tap";
    ASSERT_TRUE(Touch(SYNC, "TapArea", 1));
    EXPECT_TRUE(View()->_greenLine->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(View()->_greenLine->anchoredPosition().y, whiteY);

    ASSERT_TRUE(Touch(SYNC, "ButtonDone"));
    EXPECT_EQ(Page(), "StateDone");
    // The default of 0 differs from the expected 20, so a value that was not stored cannot pass.
    // The detector must report the new value as well.
    EXPECT_EQ(engine::StoredSettings::GetInt(LatencyDetectorAIv2::USER_LATENCY_KEY, 0), 20);
    EXPECT_EQ(LatencyDetectorAIv2::GetUserLatencyInMilliseconds(), 20);
    // Brackets the delayed close: with the two frames inside Touch, the dialog is still open about
    // 1.83 s after the button and gone by about 2.23 s.
    StepSeconds(1.8f);
    EXPECT_TRUE(Shown(SYNC));
    StepSeconds(0.4f);
    EXPECT_FALSE(Shown(SYNC));
}

TEST_F(SyncAudioTest, LeavingResumesTheHomeMusicOnlyWhenItWasPlaying) {
    struct Case {
        bool playing;
        bool startFirst;
    };
    // Covers leaving from the start page without and with music, and from the sync page with
    // music. Silence must stay silence as surely as playing music must return.
    for (const Case c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "playing " << c.playing << " start first " << c.startFirst);
        Open(c.playing);
        EXPECT_EQ(Dialog<DialogSyncAudio>(SYNC)->CanResumeMusic(), c.playing);
        EXPECT_FALSE(music->IsPlaying());  // stopped while the dialog is open
        if (c.startFirst) {
            ASSERT_TRUE(Touch(SYNC, "ButtonStart"));
        }
        ASSERT_TRUE(Touch(SYNC, "ButtonGetBack"));
        EXPECT_FALSE(Shown(SYNC));
        // Playing is checked a second after leaving, so music that starts by mistake in the silent
        // case has time to show itself.
        StepSeconds(1.0f);
        EXPECT_EQ(music->IsPlaying(), c.playing);
        // Stopped with no fade so the next case begins in silence and does not take this one's
        // music for its own.
        music->Stop(0.0f);
        UIManager::HideAllDialog();
        Step(2);
    }
}

TEST_F(SyncAudioTest, BackFromTheDonePageLeavesNoCloseForTheNextOpening) {
    Open(false);
    ASSERT_TRUE(Touch(SYNC, "ButtonStart"));
    ASSERT_TRUE(Touch(SYNC, "ButtonDone"));
    // Goes back while the close started by the done page is still waiting, about two seconds after
    // its button.
    ASSERT_TRUE(Touch(SYNC, "ButtonGetBack"));
    EXPECT_FALSE(Shown(SYNC));
    UIManager::ShowDialog(SYNC);
    // Three seconds is longer than that delay, so a close left over from the first visit would
    // hide the dialog here and fail the check.
    StepSeconds(3.0f);
    EXPECT_TRUE(Shown(SYNC));
    EXPECT_EQ(Page(), "StateStart");
}

TEST_F(SyncAudioTest, CalibrationFrame) {
    Open(false);
    ASSERT_TRUE(Touch(SYNC, "ButtonStart"));
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(Touch(SYNC, "ButtonDown"));
    StepSeconds(0.45f);
    // With zero settle frames Touch only hands in the click; the six frames after it process the
    // tap and let the marker appear in the picture.
    ASSERT_TRUE(Touch(SYNC, "TapArea", 0));
    Step(6);
    Frame("dialog-audio-sync.png");
}

// ---- developer options ----

class DevModeTest : public HomeDialogsTest {
protected:
    void Open() {
        UIManager::ShowDialog(DEV);
        Step(2);
        ASSERT_TRUE(Shown(DEV));
        // The pointer is taken after the check, since the instance is made on the first show.
        // Tests that do not call this must set it themselves.
        dev = Dialog<DialogDevMode>(DEV);
    }
    void Type(const std::string& text) {
        // The touch gives the field the focus that typed text needs. Text already in the field has
        // to survive it, because one test types the code in two parts.
        ASSERT_TRUE(Touch(DEV, "InputAccessCode"));
        engine::PointerInput::TypeText(text);
        Step();
    }
    void Backspace() {
        engine::PointerInput::PressKey(engine::Key::Backspace);
        Step();
    }
    DialogDevMode* dev = nullptr;
};

TEST_F(DevModeTest, TheConfiguredCodeShowsTheTogglesAFractionLaterAndOnlyIt) {
    const std::string code = DialogDevMode::AccessCode();
    // The split into eight characters and one below depends on this length.
    ASSERT_EQ(code.size(), 9u);
    Open();
    EXPECT_FALSE(dev->IsShowingDevMode());
    Type(code.substr(0, 8));
    // Twice the 0.15 s delay, so an incomplete code is shown to have no effect rather than a late
    // one.
    StepSeconds(0.3f);
    EXPECT_FALSE(dev->IsShowingDevMode());
    Type(code.substr(8));
    EXPECT_FALSE(dev->IsShowingDevMode());  // 0.15 s later, not at once
    StepSeconds(0.2f);
    EXPECT_TRUE(dev->IsShowingDevMode());
    EXPECT_TRUE(Active(DEV, "ToggleAutoPlay"));
    // Removing one character must bring the input page back, so the toggle page follows the text
    // in the field and does not stay unlocked.
    Backspace();
    StepSeconds(0.2f);
    EXPECT_FALSE(dev->IsShowingDevMode());
    EXPECT_TRUE(Active(DEV, "InputAccessCode"));

    // Another nine digits never open it.
    Open();
    auto* input = Find(DEV, "InputAccessCode")->GetComponent<engine::InputField>();
    // Picks a text of the same length that differs from the configured code whatever that code is,
    // so the refusal rests on the content and not on the length.
    input->SetText(code == "000000000" ? "111111111" : "000000000");
    StepSeconds(0.2f);
    EXPECT_FALSE(dev->IsShowingDevMode());
}

TEST_F(DevModeTest, AContentToolHomeOpensOnTheTogglePage) {
    // Set before the home scene exists, so the scene finds the flag when it starts.
    RunFlag::CONTENT_TOOL = true;
    engine::GameObject::Create("SceneHome")->AddComponent<SceneHome>();
    Step(2);
    ASSERT_TRUE(Shown(DEV));
    dev = Dialog<DialogDevMode>(DEV);
    StepSeconds(SceneHome::DEV_MODE_SWITCH_DELAY + 0.1f);
    // Compared with IsAvailable and not with true: where the developer options are unavailable,
    // the dialog still opens but must not show the toggles.
    EXPECT_EQ(dev->IsShowingDevMode(), DialogDevMode::IsAvailable());
}

TEST_F(DevModeTest, ClosingWritesTheTogglesToTheRecordAndTheRunFlags) {
    // A touch flips a toggle, so these two must start off for the later touch to turn them on. The
    // values have to be in the record before the first opening, when the toggles read it.
    me->LocalModel()->SetIsChopNotes(false);
    me->LocalModel()->SetEnableSwitchSwipe(false);
    Open();
    // The toggles show the record as it was when the dialog first started.
    EXPECT_FALSE(dev->_toggleChopNotes->isOn());
    EXPECT_FALSE(dev->_toggleAutoPlay->isOn());
    dev->ShowDevMode(true);
    Step();
    struct Case {
        const char* toggle;
        // A function and not a value, because the same place is read twice: before the close, when
        // it must be false, and after it, when it must be true.
        std::function<bool()> stored;
    };
    PlayerLocalModel* local = me->LocalModel();
    // Most toggles are looked up in the player's local record. The pattern toggle has a static
    // flag instead, and the last three must reach both the record and their run flag.
    const std::vector<Case> cases = {
        {"ToggleAutoPlay", [&] { return local->IsAutoPlay(); }},
        {"ToggleNoAds", [&] { return local->IsNoAds(); }},
        {"ToggleDebugConsole", [&] { return local->IsShowDebugConsole(); }},
        {"ToggleContentTool", [&] { return local->IsContentTool(); }},
        {"ToggleShowNoteID", [&] { return local->IsShowNoteId(); }},
        {"ToggleShowPattern", [] { return GameStaticFlag::IsShowActionPhaseBackgroundPattern; }},
        {"ToggleChopNotes", [&] { return local->IsChopNotes() && RunFlag::CHOP_NOTES; }},
        {"ToggleEnableSwipe", [&] { return local->EnableSwitchSwipe() && RunFlag::ENABLE_SWITCH_SWIPE; }},
        {"ToggleDisableSongCache", [&] { return local->DisableSongCache() && RunFlag::DISABLE_SONG_CACHE; }},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Touch(DEV, c.toggle, 1)) << c.toggle;
        EXPECT_FALSE(c.stored()) << c.toggle << " is written on close, not before";
    }
    Find(DEV, "InputAllowOverlapSize")->GetComponent<engine::InputField>()->SetText("0.12");
    ASSERT_TRUE(Touch(DEV, "ButtonClose"));
    EXPECT_FALSE(Shown(DEV));
    for (const Case& c : cases) EXPECT_TRUE(c.stored()) << c.toggle;
    EXPECT_FLOAT_EQ(GameStaticObj::NoteAllowOverlapSize, 0.12f);
}

TEST_F(DevModeTest, AnOverlapSizeThatIsNoNumberBecomesZero) {
    const struct {
        const char* text;
        float value;
    } cases[] = {{"0.2", 0.2f}, {"", 0.0f}, {"abc", 0.0f}, {" 0.05 ", 0.05f}};
    // The valid size comes first, so the zero expected for the empty text must really be written
    // over 0.2. Likewise " 0.05 " has to replace a zero, with the spaces around it ignored.
    for (const auto& c : cases) {
        Open();
        Find(DEV, "InputAllowOverlapSize")->GetComponent<engine::InputField>()->SetText(c.text);
        // Calls the close handler directly and without the toggle page having been opened, so the
        // size is written on close whether or not the toggles were shown.
        dev->OnTouchClose();
        Step(2);
        EXPECT_FLOAT_EQ(GameStaticObj::NoteAllowOverlapSize, c.value) << '"' << c.text << '"';
    }
}

}  // namespace
