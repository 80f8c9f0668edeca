// The process-wide game data that the other subsystems share, with the play options beside it.
#include <gtest/gtest.h>

#include <string>

#include "common/GameEnums.h"
#include "common/GameStaticFlag.h"
#include "common/GameStaticObj.h"
#include "common/InGameMessageType.h"
#include "common/PoolName.h"
#include "common/RunFlag.h"
#include "gameplay/play/ActionPhaseOption.h"

namespace {

// The constant's name and its text differ: WIN_GAME carries "END_GAME", so a literal "WIN_GAME"
// would not match it. Wrapping each constant in std::string compares the text itself.
TEST(SharedGameDataTest, EndOfSongIdDiffersFromItsConstantName) {
    EXPECT_EQ(std::string(InGameMessageType::WIN_GAME), "END_GAME");
    EXPECT_EQ(std::string(InGameMessageType::START_NEW_GAME), "START_NEW_GAME");
    EXPECT_EQ(std::string(InGameMessageType::UPDATE_SONGLIST_FROM_REMOTE_MODEL), "UPDATE_SONGLIST_FROM_REMOTE_MODEL");
}

TEST(SharedGameDataTest, StartValues) {
    // The four flags are joined in one expectation, so a failure shows that at least one is on but
    // not which.
    EXPECT_FALSE(RunFlag::CONTENT_TOOL || RunFlag::CHOP_NOTES || RunFlag::DISABLE_SONG_CACHE ||
                 RunFlag::ENABLE_SWITCH_SWIPE);
    EXPECT_TRUE(ActionPhaseOption::ALLOW_RECEIVE_LANE_INPUT);
    EXPECT_FALSE(ActionPhaseOption::NO_DIE_IF_MISS);
    EXPECT_FLOAT_EQ(GameStaticObj::NoteAllowOverlapSize, 0.08f);
    EXPECT_EQ(GameStaticObj::ANTIALIAS_LEVEL, 1);
    // NoteTargetColor can be written at run time, for example when a theme is set, so this holds
    // only while nothing earlier in the process has left another colour there.
    EXPECT_EQ(GameStaticObj::NoteTargetColor, engine::Color(0, 0, 1, 1));
    EXPECT_TRUE(GameStaticFlag::SMOOTH_DELTA_TIME);
    EXPECT_FALSE(GameStaticFlag::IsOfflineMode);
    EXPECT_FALSE(GameStaticFlag::DevColorSchema.has_value());
    EXPECT_EQ(std::string(PoolName::SwitchSwipeRightBottomNote), "SwitchSwipeRightBottomNote");
}

TEST(SharedGameDataTest, GlowBoostFollowsThePhaseAndStaysInsideItsTable) {
    // The table and the current phase are statics, so a value left by an earlier test would
    // otherwise reach this one.
    GameStaticObj::NoteTargetGlowBoost.clear();
    GameStaticObj::SetCurrentPhase(Phase::Begin);
    EXPECT_EQ(GameStaticObj::_CurrentPhase, 0);
    EXPECT_FLOAT_EQ(GameStaticObj::CurGlowBoost(), 0.0f);  // no theme yet

    GameStaticObj::NoteTargetGlowBoost = {1.0f, 2.0f, 3.0f, 4.0f};
    // Phase_3 is index 3 and so picks the fourth entry, 4.0, the last valid position of this
    // table.
    GameStaticObj::SetCurrentPhase(Phase::Phase_3);
    EXPECT_FLOAT_EQ(GameStaticObj::CurGlowBoost(), 4.0f);
    GameStaticObj::SetCurrentPhase(Phase::None);  // index -1
    // A negative index gets the same fallback of 0 as an index past the end.
    EXPECT_FLOAT_EQ(GameStaticObj::CurGlowBoost(), 0.0f);
    GameStaticObj::NoteTargetGlowBoost.clear();
    GameStaticObj::SetCurrentPhase(Phase::Begin);
}

TEST(SharedGameDataTest, EnumerationNumbersAndNames) {
    EXPECT_EQ(static_cast<int>(NoteType::RightBottom), 22);
    // With the count held at 23, an added or removed member fails here even if RightBottom keeps
    // the number 22.
    EXPECT_EQ(engine::EnumCount<NoteType>(), 23u);
    EXPECT_EQ(engine::EnumName(MissingReason::end_wrong_swipe), "end_wrong_swipe");
    EXPECT_EQ(static_cast<int>(MissingReason::no_swipe), 9);
    EXPECT_EQ(static_cast<int>(Prize::Diamond_Perfect), 9);
    EXPECT_EQ(static_cast<int>(ActionPhaseTutorialStep::Step10_Tap_End), 10);
    EXPECT_EQ(static_cast<int>(SongState::Collected), 1);
    EXPECT_EQ(engine::EnumParse<Genre>("NewRelease"), Genre::NewRelease);
}

}  // namespace
