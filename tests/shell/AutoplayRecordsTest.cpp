// A whole play of a sample song stores its result through the profile service with the
// best-result rule: a first play adds the song's stat with one play, a second play of the same
// score counts nothing new (the controller stores only a better score), and a stored record
// with a better score is reported as the best and kept.
#include <gtest/gtest.h>

#include "content/ContentSettings.h"
#include "engine/storage/StoredSettings.h"
#include "gameplay/scene/AutoplayRun.h"
#include "shell/PlayerMe.h"
#include "shell/PlayerMeProgress.h"
#include "shell/records/PlayerModelStore.h"
#include "tests/shell/ShellTestKit.h"

namespace {

class AutoplayRecords : public shelltest::RecordsFixture {
protected:
    static AutoplayReport Play() {
        AutoplayOptions options;
        options.songId = 0;  // the first song that is not a tutorial
        options.resourcesDir = TOLVA_TEST_RESOURCES;
        options.generatedDir = TOLVA_GENERATED_RESOURCES;
        options.records = &PlayerMeProgress::Shared();
        return AutoplayRun::Play(options);
    }
};

}  // namespace

TEST_F(AutoplayRecords, ResultIsStoredWithTheBestResultRule) {
    PlayerMeProgress::LoadRecords();
    const AutoplayReport first = Play();
    ASSERT_TRUE(first.ok) << first.error;
    const int32_t id = first.songId;
    EXPECT_EQ(first.best, 0);
    EXPECT_TRUE(first.newBest);
    const PlayerModel stored = PlayerModelStore::Load();  // written before the run returned
    ASSERT_NE(stored.FindSongStat(id), nullptr);
    EXPECT_EQ(stored.FindSongStat(id)->score, first.score);
    EXPECT_EQ(stored.FindSongStat(id)->playedCount, 1);
    EXPECT_EQ(stored.startedCount, 1);
    EXPECT_EQ(stored.endedCount, 1);

    const AutoplayReport second = Play();
    ASSERT_TRUE(second.ok) << second.error;
    EXPECT_EQ(second.best, first.score);
    EXPECT_FALSE(second.newBest);  // a tie is not stored
    EXPECT_EQ(PlayerModelStore::Load().FindSongStat(id)->playedCount, 1);
    EXPECT_EQ(PlayerModelStore::Load().startedCount, 2);

    // A better stored score stays the best.
    PlayerMe::Instance()->Model()->FindSongStat(id)->score = first.score + 1;
    const AutoplayReport third = Play();
    EXPECT_EQ(third.best, first.score + 1);
    EXPECT_FALSE(third.newBest);
    EXPECT_EQ(PlayerModelStore::Load().FindSongStat(id)->score, first.score + 1);
}
