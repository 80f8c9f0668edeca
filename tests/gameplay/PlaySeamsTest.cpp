// The play seams: the scene builder hands the controller the installed seams, with a stand-in
// for each empty one, and a scope puts the earlier set back.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "gameplay/scene/GameplaySceneBuilder.h"
#include "gameplay/scene/NBLiteManager.h"
#include "gameplay/seams/PlaySeams.h"

namespace {

struct CountingProgress : PlayerProgressStandIn {
    int started = 0;
    void IncStartedCount() override { ++started; }
};

struct CountingNavigation : PlayNavigationStandIn {
    int home = 0;
    void GoHome(float) override { ++home; }
};

TEST(PlaySeamsTest, TheBuilderHandsTheInstalledSeamsToTheController) {
    engine::Engine::Get().Reset();
    // Both fakes live outside the block below, so the pointers the controller keeps to them stay
    // valid until the final Reset, after the scopes have closed.
    CountingProgress progress;
    CountingNavigation navigation;
    {
        PlaySeamsScope outer({.progress = &progress});
        // This scope names no progress seam, and the one from the outer scope must still be
        // installed: nested scopes add to each other, and an empty field does not erase an earlier
        // one.
        PlaySeamsScope inner({.navigation = &navigation});
        EXPECT_EQ(PlaySeams::Installed().progress, &progress);
        GameplaySceneBuilder::Build();
        NBLiteManager* controller = engine::World::Get().FindObjectOfType<NBLiteManager>();
        ASSERT_NE(controller, nullptr);
        const PlaySeams& seams = controller->Seams();
        EXPECT_EQ(seams.progress, &progress);
        EXPECT_EQ(seams.navigation, &navigation);
        // The others are stand-ins that answer neutrally.
        ASSERT_NE(seams.dialogs, nullptr);
        ASSERT_NE(seams.recommendations, nullptr);
        ASSERT_NE(seams.analytics, nullptr);
        EXPECT_TRUE(seams.recommendations->Find10RecommendSong().empty());
        EXPECT_EQ(seams.recommendations->FindNextSong(nullptr), nullptr);
        // One frame is enough for the controller to report the play as started, and it does so
        // once.
        engine::Engine::Get().StepFrame(1.0f / 60.0f);
        EXPECT_EQ(progress.started, 1);
        controller->OnTapQuitOnDialogPause();
        EXPECT_EQ(navigation.home, 1);
    }
    EXPECT_EQ(PlaySeams::Installed().progress, nullptr);
    EXPECT_EQ(PlaySeams::Installed().navigation, nullptr);
    engine::Engine::Get().Reset();
}

}  // namespace
