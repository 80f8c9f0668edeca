// A song row's badges and looks: the owned-song badge and the edition look by best prize, the
// difficulty and promotion labels, the marquee title, and the cover of a recycled row.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/ui/ImageSwitcher.h"
#include "base/ui/animations/AniLoopingTweens.h"
#include "common/GameStaticFlag.h"
#include "content/providers/EmbedSongAssets.h"
#include "content/providers/EmbedSongAvatarLoader.h"
#include "content/providers/SongCoverManager2.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/spectrum/SpectrumComponents.h"
#include "screens/songlist/SongItemView.h"
#include "screens/songlist/SongItemView_Collected.h"
#include "screens/widgets/FiveStarView.h"
#include "screens/widgets/PromotionView.h"
#include "screens/widgets/SongEditionView.h"
#include "screens/widgets/SongRowArt.h"
#include "screens/widgets/SongWidgets.h"
#include "screens/widgets/TextRunning.h"
#include "tests/screens/ScreensTestKit.h"

using namespace engine;
using screenstest::Song;
using ButtonState = SongItemView_Collected::ButtonState;

namespace {

// Tests a single row without a list around it. Show does the list's part: it owns the model and
// hands it to the row.
class SongRowBadgesTest : public screenstest::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        row = SongItemView::BuildRow(root, 720)->GetComponent<SongItemView>();
    }
    // Sets the row up with a fresh model of `song` (the list owns the models; here the test).
    void Show(std::shared_ptr<CfgSong> song, Prize prize = Prize::Star_0) {
        // A fresh model each time means that nothing but the row itself can carry a look over from
        // the song shown before.
        model = std::make_unique<SongItemView::Data>();
        model->songCfg = std::move(song);
        model->reachedPrize = prize;
        row->Setup(model.get());
    }
    // Reads the object's own switch, not whether its parents are shown. A null component counts as
    // not active.
    static bool Active(Component* c) { return c && c->gameObject()->activeSelf(); }

    SongItemView* row = nullptr;
    // Setup gets a raw pointer, so the model has to outlive the call: a later Refresh works from
    // it without being given a new one.
    std::unique_ptr<SongItemView::Data> model;
};

// The standard view goes through Star_3, Gold and Star_0, and the deluxe view through Platinum,
// Diamond_Perfect and Star_5. Both therefore have to give up a medal look again, and not just put
// one on.
TEST_F(SongRowBadgesTest, TheOwnedBadgeAndTheEditionLookFollowTheBestPrize) {
    const Color dflt = Color::white();
    struct Case {
        Prize prize;
        bool deluxe;
        int litStars;  // -1: the stars are hidden
        bool medal;
        ButtonState button;
        const char* name;
        Color title, singer;
    };
    // One row shows every case in turn, as a recycled row would: each look replaces the last.
    const Case cases[] = {
        {Prize::Platinum, true, -1, true, ButtonState::MedalDeluxe, "PLATINUM", Color::white(), Color::white()},
        {Prize::Star_3, false, 3, false, ButtonState::Standard, "", dflt, dflt},
        {Prize::Gold, false, -1, true, ButtonState::MedalStandard, "GOLD", Color::FromBytes(124, 82, 9),
         Color::FromBytes(124, 82, 9)},
        {Prize::Star_0, false, -1, false, ButtonState::Standard, "", dflt, dflt},
        {Prize::Diamond_Perfect, true, -1, true, ButtonState::MedalDeluxe, "DIAMOND", Color::FromBytes(24, 43, 83),
         Color::black()},
        {Prize::Star_5, true, 5, false, ButtonState::Deluxe, "", dflt, dflt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.prize));
        Show(Song(1, "Song", "Singer", 0, false, c.deluxe), c.prize);
        SongItemView_Collected* collected = row->ViewCollectedState();
        ASSERT_TRUE(Active(collected));
        // Star_0 hides the stars altogether instead of showing five unlit ones.
        EXPECT_EQ(Active(collected->_5Stars.get()), c.litStars >= 0);
        if (c.litStars >= 0) {
            EXPECT_EQ(collected->_5Stars->LitCount(), c.litStars);
        }
        EXPECT_EQ(collected->_prizeView->activeSelf(), c.medal);
        EXPECT_EQ(collected->CurrentButtonState(), c.button);
        // The button state serves as the index into the sprites, so the order of ButtonState and
        // the order of PlayButtons have to change together.
        EXPECT_EQ(collected->_imgPlayButton->Image()->sprite, SongRowArt::PlayButtons()[static_cast<size_t>(c.button)]);

        // The row holds a view for each edition and shows one of them. The title and singer labels
        // belong to the row, so their colours have to be set anew whichever view is in use.
        SongEditionView* shown = (c.deluxe ? row->_deluxeView : row->_standardView).get();
        SongEditionView* hidden = (c.deluxe ? row->_standardView : row->_deluxeView).get();
        EXPECT_TRUE(Active(shown));
        EXPECT_FALSE(Active(hidden));
        EXPECT_EQ(shown->CurrentPrize(), c.prize);
        EXPECT_EQ(shown->_txtName->text(), c.name);
        EXPECT_EQ(row->_txtSongName->_text->color, c.title);
        EXPECT_EQ(row->_txtSinger->_text->color, c.singer);
        // The name's mask has to stand at the same height for each prize, whatever look came
        // before.
        EXPECT_FLOAT_EQ(shown->_rectMaskName->anchoredPosition().y, SongEditionView::NAME_MASK_Y);
        Image* tab = shown->_imgSongTab->Image();
        // Relies on the enum order: the star prizes come before Gold, and the medals start with
        // it.
        const bool medal = c.prize >= Prize::Gold;
        EXPECT_EQ(Active(shown->_imgSplash.get()), medal);
        if (medal) {
            // Counts from Gold, which gets entry 0. The tab and icon arrays therefore have to
            // follow the enum's order, and a new medal needs an entry in each at the matching
            // place.
            const auto entry = static_cast<size_t>(static_cast<int>(c.prize) - static_cast<int>(Prize::Gold));
            EXPECT_EQ(tab->sprite, SongRowArt::EditionTabs(c.deluxe)[entry]);
            EXPECT_EQ(tab->color, Color::white());
            // The icons are shared by both editions, whereas the tabs come in one set for each.
            EXPECT_EQ(shown->_imgIcon->Image()->sprite, SongRowArt::EditionIcons()[entry]);
            EXPECT_EQ(shown->_imgBackground->color, SongEditionView::LookOf(c.prize).background);
            // The background is sized from the name's measured width, so it has to be worked out
            // again when the name changes from, say, "GOLD" to "PLATINUM".
            EXPECT_FLOAT_EQ(shown->_rectBackground->sizeDelta().x,
                            shown->_txtName->preferredWidth() + SongEditionView::NAME_PADDING);
        } else {
            EXPECT_EQ(tab->sprite, SongRowArt::DefaultTab());
            // The colour has to go back as well as the sprite, because a medal look sets the tab
            // to white.
            EXPECT_EQ(tab->color, shown->_defaultSongTabColor);
        }
    }
}

TEST_F(SongRowBadgesTest, TheEditionNameKeepsItsCaseWhenNotUpperCased) {
    // Set before Show, since the name is written, in upper case or not, while the row is set up.
    row->_standardView->_isUpperCase = false;
    Show(Song(1, "Song", "Singer"), Prize::Platinum);
    EXPECT_EQ(row->_standardView->_txtName->text(), "Platinum");
}

TEST_F(SongRowBadgesTest, HidingTheAchievementKeepsWhatTheLastSetupShowsForLater) {
    Show(Song(1, "Song", "Singer"), Prize::Star_2);
    SongItemView_Collected* collected = row->ViewCollectedState();
    collected->HideAchievement(true);
    EXPECT_FALSE(Active(collected->_5Stars.get()));
    EXPECT_FALSE(collected->_prizeView->activeSelf());
    // Showing the achievement again brings back what the last setup chose, rather than switching
    // on both the stars and the medal.
    collected->HideAchievement(false);
    EXPECT_TRUE(Active(collected->_5Stars.get()));
    EXPECT_FALSE(collected->_prizeView->activeSelf());  // a Star_2 row never shows the medal
}

TEST_F(SongRowBadgesTest, DifficultyLabelSpriteAndWaveColourPerSong) {
    struct Case {
        bool tutorial;
        Difficulty difficulty;
        const char* text;
        size_t entry;
        Color wave;
    };
    // A tutorial song takes entry 0 whatever its difficulty, as the Hard and Extreme tutorials
    // show. Normal, Hard and Extreme follow as 1, 2 and 3, so the sprite order has to keep the
    // tutorial in front.
    const Case cases[] = {
        {true, Difficulty::Hard, "Tutorial", 0, Color::FromBytes(48, 176, 98)},
        {true, Difficulty::Extreme, "Tutorial", 0, Color::FromBytes(48, 176, 98)},
        {false, Difficulty::Normal, "Normal", 1, Color::FromBytes(15, 146, 232)},
        {false, Difficulty::Hard, "Hard", 2, Color::FromBytes(166, 91, 11)},
        {false, Difficulty::Extreme, "Extreme", 3, Color::FromBytes(209, 48, 35)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text + std::string(" ") + std::to_string(static_cast<int>(c.difficulty)));
        auto song = Song(1, "Song", "Singer");
        song->IsTutorial = c.tutorial;
        song->Difficulty = c.difficulty;
        Show(song);
        DifficultLabel* label = row->_difficultLabel.get();
        EXPECT_EQ(label->_txtName->text(), c.text);
        EXPECT_EQ(label->_imgBackground->sprite, SongRowArt::DifficultySprites()[c.entry]);
        // Both waves get the same colour, so the row does not change colour when its clip has
        // loaded and the playing wave takes over.
        EXPECT_EQ(row->_soundWave->barColor, c.wave);
        EXPECT_EQ(row->_loadingSoundWave->barColor, c.wave);
    }
}

TEST_F(SongRowBadgesTest, PromotionBadgeShowsNewOrHotAndIgnoresUnknownValues) {
    PromotionView* badge = row->_promotionView.get();
    // `current` is the promotion the badge reports afterwards, which differs from the one passed
    // in when the value is unknown. `text` is compared for a hidden badge too: None hides it but
    // leaves "New" in the label.
    struct Case {
        Promotion promotion;
        bool shown;
        const char* text;
        Promotion current;
    };
    // In order on one badge: an unknown value leaves the "Hot" look before it in place.
    const Case cases[] = {
        {Promotion::New, true, "New", Promotion::New},
        {Promotion::None, false, "New", Promotion::None},
        {Promotion::Hot, true, "Hot", Promotion::Hot},
        {static_cast<Promotion>(7), true, "Hot", Promotion::Hot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.promotion));
        badge->Setup(c.promotion);
        EXPECT_EQ(Active(badge), c.shown);
        EXPECT_EQ(badge->_txtPromotionName->text(), c.text);
        EXPECT_EQ(badge->CurrentPromotion, c.current);
        if (c.shown) {
            // Indexed by the look the badge kept, not by the value passed in: for the value 7 it
            // is still the Hot sprite.
            EXPECT_EQ(badge->_imgBackground->sprite, SongRowArt::PromotionSprites()[static_cast<size_t>(c.current)]);
        }
    }
}

TEST_F(SongRowBadgesTest, TheTitleCarriesTheSongIdWhileTheDebugConsoleIsShown) {
    Show(Song(42, "Neon Heart", "Aurora Lane"));
    EXPECT_EQ(row->_txtSongName->Text(), "Neon Heart");
    EXPECT_EQ(row->_txtSinger->Text(), "Aurora Lane");
    GameStaticFlag::IsShowingDebugConsole = true;
    // Refresh writes the title again from the model the row already has, so the id appears without
    // another Setup.
    row->Refresh();
    EXPECT_EQ(row->_txtSongName->Text(), "[42]Neon Heart");
}

TEST_F(SongRowBadgesTest, PreviewLooksShowTheirButtonsSpinnerAndWavesAndMoveTheAchievement) {
    Show(Song(1, "Song", "Singer"), Prize::Star_2);
    using L = SongItemView::PreviewLook;
    // The cases run in order on one row, so each look also has to undo the one before. Playing
    // comes twice: once after Fetching, with the achievement already raised, and once after Idle,
    // when it has to rise first.
    struct Case {
        L look;
        bool playShort, stopShort, spinner, loadingWave, wave, animating;
        float achievementY;  // once its move has run
    };
    const Case cases[] = {
        {L::Fetching, false, true, true, true, false, false, SongItemView::ACHIEVEMENT_LOADING_Y},
        {L::Playing, false, true, false, false, true, true, SongItemView::ACHIEVEMENT_LOADING_Y},
        {L::Idle, true, false, false, false, false, false, 0.0f},
        {L::Playing, false, true, false, false, true, true, SongItemView::ACHIEVEMENT_LOADING_Y},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.look));
        row->SetPreviewLook(c.look);
        EXPECT_EQ(row->previewLook(), c.look);
        // 32 frames of 1/60 s are about 0.53 s, just longer than the move, so the height can be
        // compared with its end value.
        Step(32);  // the achievement's 0.5 s move
        EXPECT_EQ(Active(row->_btnPlayShort.get()), c.playShort);
        EXPECT_EQ(Active(row->_btnStopShort.get()), c.stopShort);
        // Asks about the whole hierarchy, since a hidden parent hides the spinner as well.
        EXPECT_EQ(row->_imgLoadingReview->gameObject()->activeInHierarchy(), c.spinner);
        EXPECT_EQ(Active(row->_loadingSoundWave.get()), c.loadingWave);
        EXPECT_EQ(Active(row->_soundWave.get()), c.wave);
        Animator* animator = row->_animatorPlayingReview.get();
        // The animator counts as running only when it is both enabled and visible, and its state
        // is read only in that case.
        EXPECT_EQ(animator->enabled() && animator->gameObject()->activeInHierarchy(), c.animating);
        if (c.animating) {
            EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName(SongItemView::PLAYING_REVIEW_STATE));
        }
        EXPECT_FLOAT_EQ(row->_achievementView->anchoredPosition().y, c.achievementY);
    }
    // Stopped half way up: the running move is killed and the achievement goes back down.
    row->SetPreviewLook(L::Idle);
    // The last case left the achievement raised, so it first has to come all the way down.
    // Otherwise the next move would not start from 0.
    Step(32);
    row->SetPreviewLook(L::Fetching);
    // 15 frames are 0.25 s, half of the move's time. The checks ask only for a height strictly
    // between the two ends, so they do not depend on the easing.
    Step(15);
    const float halfway = row->_achievementView->anchoredPosition().y;
    EXPECT_GT(halfway, 0.0f);
    EXPECT_LT(halfway, SongItemView::ACHIEVEMENT_LOADING_Y);
    row->SetPreviewLook(L::Idle);
    Step(32);
    // If the upward move were still running, it would pull against the downward one and the end
    // height would not be 0.
    EXPECT_FLOAT_EQ(row->_achievementView->anchoredPosition().y, 0.0f);
}

// A marquee on a 200-wide label: `_delay` 1 s, one label width per 2 s.
class MarqueeTest : public screenstest::ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        GameObject* go = GameObject::CreateWith<RectTransform>("Title", root);
        rect = AsRectTransform(go->transform());
        // With anchors and pivot in the lower left corner, the anchored x is the distance of the
        // label's left edge from its parent's, so 0 is the resting place and sliding left makes it
        // negative.
        rect->SetAnchors({0, 0}, {0, 0});
        rect->SetPivot({0, 0});
        rect->SetSizeDelta({200, 40});
        // The height is not 0, so that a marquee which overwrote y as well as x would be noticed.
        rect->SetAnchoredPosition({0, 7});
        label = go->AddComponent<Label>();
        label->fontSize = 28;
        marquee = go->AddComponent<TextRunning>();
        // The fields are filled in before the first SetText, which measures the label and starts
        // the run from them. `_space` is the number of blanks between the two copies of a title.
        marquee->_text = label;
        marquee->_delay = 1;
        marquee->_duration = 2.0f;
        marquee->_space = 4;
    }
    // Seconds of virtual time in 1/60 s frames.
    void Run(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }
    float X() const { return rect->anchoredPosition().x; }

    RectTransform* rect = nullptr;
    Label* label = nullptr;
    TextRunning* marquee = nullptr;
};

TEST_F(MarqueeTest, ANarrowTitleStandsStill) {
    marquee->SetText("Hi");
    ASSERT_LT(label->preferredWidth(), 200.0f);
    EXPECT_FALSE(marquee->IsRunning());
    EXPECT_EQ(label->text(), "Hi");
    // Six seconds go well past the two pauses of one second, so a marquee that was running would
    // have moved by then.
    Run(6);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 7.0f);
}

TEST_F(MarqueeTest, AWideTitlePausesTwiceTheDelayThenSlidesOneCopyAlongAndStartsOver) {
    const std::string title = "A title far wider than its label";
    // The test measures one copy (w1) and two copies with the gap (w2) on the label itself, before
    // the marquee gets the title. The expected times and distances thus follow the font's real
    // widths instead of fixed numbers.
    label->SetText(title);
    const float w1 = label->preferredWidth();
    label->SetText(title + "    " + title);
    const float w2 = label->preferredWidth();
    ASSERT_GE(w1, 200.0f);
    // The time comes from the full width w2, although the distance moved is only w2 - w1, one copy
    // and its gap. With w2 at 900 the slide would take 900 * 2 / 200 = 9 seconds.
    const float move = w2 * 2.0f / 200.0f;  // seconds

    marquee->SetText(title);
    EXPECT_TRUE(marquee->IsRunning());
    EXPECT_EQ(label->text(), title + "    " + title);
    EXPECT_EQ(marquee->Text(), title);
    Run(1.9f);
    EXPECT_FLOAT_EQ(X(), 0.0f);  // still in the two pauses
    // The first 0.1 s uses up the rest of the two pauses, and the remainder is half of the slide.
    Run(0.1f + move * 0.5f);
    EXPECT_NEAR(X(), -(w2 - w1) * 0.5f, (w2 - w1) * 0.05f);  // linear: half way at half time
    // Stops 0.05 s before the end, because x jumps back to 0 when the slide is over. The tolerance
    // of 5 percent covers this gap and the rounding to frames.
    Run(move * 0.5f - 0.05f);
    EXPECT_NEAR(X(), -(w2 - w1), (w2 - w1) * 0.05f);  // the second copy where the first began
    Run(0.5f);
    EXPECT_FLOAT_EQ(X(), 0.0f);  // the next cycle, pausing again
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 7.0f);

    // A new text restarts from the left; a disabled label stops running.
    Run(2.5f);
    marquee->SetText(title);
    EXPECT_FLOAT_EQ(X(), 0.0f);
    marquee->gameObject()->SetActive(false);
    EXPECT_FALSE(marquee->IsRunning());
}

TEST_F(SongRowBadgesTest, ACoverArrivingAfterTheRowWasReusedIsDropped) {
    Resources::SetFolders({TOLVA_TEST_RESOURCES, TOLVA_GENERATED_RESOURCES});
    SongCoverManager2* covers = SongCoverManager2::Instance();
    auto late = Song(101, "Late", "Singer");
    late->linkSongCover = "Covers/101.bmp";
    auto now = Song(102, "Now", "Singer");
    now->linkSongCover = "Covers/102.bmp";
    // The second song's cover is cached already, so it is answered at once.
    SongCoverManager2::TexturePtr cached;
    // Asks the cover manager directly, for an object of its own, so the cover is cached without
    // the row having shown this song.
    covers->Download(
        now, false, GameObject::Create("warm"), [&](auto, SongCoverManager2::TexturePtr t, auto) { cached = t; }, true);
    // Waits up to 30 frames and stops as soon as the cover is there. The ASSERT then ends the test
    // if it never came, since the comparisons below would mean nothing with a null texture.
    for (int i = 0; i < 30 && !cached; ++i) Step();
    ASSERT_NE(cached, nullptr);

    SongItemAvatar* avatar = row->_imgAvatar.get();
    Show(late);
    EXPECT_FALSE(avatar->_rawImage->enabled());  // loading: neither cover shown
    EXPECT_FALSE(avatar->_image->enabled());
    // No Step between this and the check: a cached cover has to be in place when Show returns.
    Show(now);
    EXPECT_EQ(avatar->_rawImage->texture, cached);
    Step(30);  // the first song's cover arrives now, for a row that shows another song
    // Two cached covers prove that the first song's cover did arrive in the meantime. Without this
    // the checks below would also pass if the download had merely been slow.
    ASSERT_EQ(covers->CachedCount(), 2u);
    EXPECT_EQ(avatar->_rawImage->texture, cached);
    EXPECT_TRUE(avatar->_rawImage->enabled());
    // A downloaded cover is drawn as a texture by `_rawImage`, so the sprite image and the default
    // avatar both have to stay off.
    EXPECT_FALSE(avatar->_image->enabled());
    EXPECT_FALSE(avatar->_imgDefaultAvatar->enabled());
    EXPECT_EQ(avatar->Song()->ID, 102);
}

TEST_F(SongRowBadgesTest, AnEmbeddedSongsCoverComesFromItsAvatarAssetAsASprite) {
    Resources::SetFolders({TOLVA_TEST_RESOURCES, TOLVA_GENERATED_RESOURCES});
    // The loaders have to be registered before Show, which makes the row ask for the embedded
    // asset.
    RegisterEmbedSongAssetLoaders();
    auto song = Song(101, "Embedded", "Singer");
    song->IsEmbedSong = true;
    Show(song);
    SongItemAvatar* avatar = row->_imgAvatar.get();
    ASSERT_NE(avatar->_embedSongAvatarLoader.get(), nullptr);
    // The asset loads over several frames. The loop allows 120 of them, two seconds of virtual
    // time, and ends early once the sprite image is switched on.
    for (int i = 0; i < 120 && !avatar->_image->enabled(); ++i) Step();
    ASSERT_TRUE(avatar->_image->enabled());
    EXPECT_NE(avatar->_image->sprite, nullptr);
    // An embedded song uses the sprite image instead of the texture, so the two must not be
    // enabled together.
    EXPECT_FALSE(avatar->_rawImage->enabled());
}

}  // namespace
