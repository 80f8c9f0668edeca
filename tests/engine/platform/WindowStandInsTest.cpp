/*
 * Checks the frame pacing that the windowed loop takes from AppControl, and the panel drawn while
 * an ad is on screen. The ad tests put a plain red camera background behind the panel, step a
 * LocalAdMediation until its ad shows, then render a frame into a surface and sample it. Red means
 * that nothing covers the spot, dark means the panel, and light pixels count as its text.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/HostWindow.h"
#include "engine/core/Screen.h"
#include "engine/platform/AdPlaceholder.h"
#include "engine/platform/AppControl.h"
#include "engine/platform/LocalAdMediation.h"
#include "engine/platform/Services.h"
#include "engine/render/RenderPipeline.h"
#include "tests/engine/render/RenderTestUtil.h"

using namespace engine;
using tolva_test::Near;
using tolva_test::ScreenPixel;

namespace {

TEST(WindowPacing, ApplicationControlIsWhatTheWindowedLoopReads) {
    Engine::Get().Reset();
    AppControl::SetTargetFrameRate(30);
    AppControl::SetVSyncCount(0);
    AppControl::SetRunInBackground(true);
    FramePacing pacing = HostWindow::CurrentFramePacing();
    EXPECT_EQ(pacing.targetFrameRate, 30);
    EXPECT_EQ(pacing.vSyncCount, 0);
    EXPECT_TRUE(pacing.runInBackground);

    Engine::Get().Reset();  // back to the defaults
    // The pacing is returned by value, so the reset does not change the earlier copy and it must
    // be read again.
    pacing = HostWindow::CurrentFramePacing();
    EXPECT_EQ(pacing.targetFrameRate, -1);
    EXPECT_EQ(pacing.vSyncCount, 1);
    EXPECT_FALSE(pacing.runInBackground);
}

class AdPlaceholderTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 300;

    // The step of 0.3 s lets Initialize finish, so each test begins with a service ready to load
    // ads. The short fill delay and the 5 s show time let an ad appear quickly and stay up while a
    // frame is drawn.
    void SetUp() override {
        Engine::Get().Reset();
        ads = std::make_shared<LocalAdMediation>();
        ads->fillDelay = 0.1f;
        ads->showSeconds = 5.0f;
        Services::SetAds(ads);
        ads->Initialize("key", {});
        Step(0.3f);
        tolva_test::MakeOrthoCamera(5.0f, Color::red());
    }
    void TearDown() override { Engine::Get().Reset(); }
    static void Step(float seconds) { Engine::Get().StepSeconds(seconds, 0.05f); }

    struct Frame {
        Color32 centre, bottom, top;
        int bright = 0;  // light pixels: the text
    };
    static Frame Draw() {
        SDL_Surface* s = RenderPipeline::RenderToSurface(kWidth, kHeight);
        // Heights are counted from the bottom here: 2 is just above the lower edge, and 300 - 3 =
        // 297 is just under the top row, 299.
        Frame f{ScreenPixel(s, kWidth / 2, kHeight / 2), ScreenPixel(s, kWidth / 2, 2),
                ScreenPixel(s, kWidth / 2, kHeight - 3)};
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                Color32 p = tolva_test::PixelAt(s, x, y);
                // All three channels must pass 150. The red background fails on green and blue,
                // and the dark panel (16, 16, 22) on all three, so neither is counted as text.
                if (p.r > 150 && p.g > 150 && p.b > 150) ++f.bright;
            }
        // The surface belongs to the caller; it is freed only after the last pixel has been read.
        SDL_FreeSurface(s);
        return f;
    }

    std::shared_ptr<LocalAdMediation> ads;
};

TEST_F(AdPlaceholderTest, AFullScreenAdCoversTheFrameWithADarkPanelSayingAd) {
    EXPECT_TRUE(AdPlaceholder::IsInstalled());
    const Color32 red{255, 0, 0, 255};
    const Color32 dark{16, 16, 22, 255};

    // A frame without an ad proves that the background is red and holds no light pixels, so what
    // changes later comes from the panel.
    Frame before = Draw();
    EXPECT_TRUE(Near(before.centre, red));
    EXPECT_EQ(before.bright, 0);

    auto interstitial = ads->CreateAd(AdKind::Interstitial, "int-1");
    interstitial->Load();
    Step(0.2f);
    interstitial->Show("test");
    Step(0.1f);
    ASSERT_TRUE(ads->OnScreen().has_value());
    Frame shown = Draw();
    // Sampling close to both edges shows that the panel spans the full height, which a dark centre
    // alone would not.
    EXPECT_TRUE(Near(shown.bottom, dark, 12));
    EXPECT_TRUE(Near(shown.top, dark, 12));
    EXPECT_GT(shown.bright, 20);

    ads->CloseShownAd(false);
    Step(0.1f);
    Frame after = Draw();
    EXPECT_TRUE(Near(after.centre, red));
    EXPECT_EQ(after.bright, 0);
}

TEST_F(AdPlaceholderTest, ABannerIsAStripAlongTheBottom) {
    auto banner = ads->CreateAd(AdKind::Banner, "bn-1");
    banner->Show();
    banner->Load();
    Step(0.3f);
    ASSERT_TRUE(ads->OnScreen().has_value());
    Frame f = Draw();
    EXPECT_TRUE(Near(f.bottom, Color32{16, 16, 22, 255}, 12));
    // The top stays red because a banner, unlike a full-screen ad, leaves the rest of the frame
    // visible.
    EXPECT_TRUE(Near(f.top, Color32{255, 0, 0, 255}));
    EXPECT_GT(f.bright, 0);
}

TEST_F(AdPlaceholderTest, AnotherAdServiceDrawsNothing) {
    auto interstitial = ads->CreateAd(AdKind::Interstitial, "int-1");
    interstitial->Load();
    Step(0.2f);
    interstitial->Show("test");
    Step(0.1f);
    // The first service is still alive in `ads` and its interstitial was never closed. The red
    // centre shows that the panel follows the service registered now, not the one that was showing
    // an ad.
    Services::SetAds(std::make_shared<LocalAdMediation>());  // this one shows nothing
    Frame f = Draw();
    EXPECT_TRUE(Near(f.centre, Color32{255, 0, 0, 255}));
}

}  // namespace
