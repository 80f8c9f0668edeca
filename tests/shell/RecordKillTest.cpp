#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "engine/storage/StoredSettings.h"
#include "shell/records/PlayerLocalModel.h"
#include "shell/records/PlayerModelStore.h"
#include "tests/shell/ShellTestKit.h"

using engine::StoredSettings;

namespace {

class RecordKill : public shelltest::RecordsFixture {};

// The records of commit `n`: every part derived from n, so a torn or mixed record shows.
PlayerModel ModelOf(int n) {
    PlayerModel m;
    m.uid = "kill-test";
    m.nickName = "round " + std::to_string(n);
    m.startedCount = n;
    m.createdAt = 1700000000;
    for (int i = 0; i < 20 + n % 40; ++i) {
        m.mySongs.push_back(i);
        m.songStats.push_back(SongStatModel{.songId = i, .prize = Prize::Star_3, .score = n * 10 + i, .stage = 5});
    }
    return m;
}

PlayerLocalModel LocalOf(int n) {
    PlayerLocalModel local("kill-test");
    local.SetPlayedTutorialStage(n);
    local.accumulatedTracking["n"] = n;
    local.funnelEventTracking["fn_" + std::to_string(n)] = true;
    local.SetIsChopNotes(n % 2 == 0);
    local.ForceSaveAfterAMomentAllFields();
    return local;
}

// The counter of the stored player record, checked whole against what commit n wrote.
int StoredModelCounter() {
    const PlayerModel m = PlayerModelStore::Load();
    const PlayerModel expected = ModelOf(m.startedCount);
    EXPECT_EQ(m.nickName, expected.nickName);
    EXPECT_EQ(m.mySongs, expected.mySongs);
    EXPECT_EQ(m.songStats.size(), expected.songStats.size());
    for (size_t i = 0; i < m.songStats.size() && i < expected.songStats.size(); ++i)
        EXPECT_EQ(m.songStats[i]->score, expected.songStats[i]->score);
    return m.startedCount;
}

// The counter of the four device-local values; all four must come from one commit.
int StoredLocalCounter() {
    PlayerLocalModel local("kill-test");
    local.Load();
    const int n = local.PlayedTutorialStage();
    EXPECT_EQ(local.accumulatedTracking["n"], n);
    EXPECT_TRUE(local.IsTrackedFunnelEvent("fn_" + std::to_string(n)));
    EXPECT_EQ(local.funnelEventTracking.size(), 1u);
    EXPECT_EQ(local.IsChopNotes(), n % 2 == 0);
    return n;
}

}  // namespace

// A child process commits both records in a loop and is killed with SIGKILL at a random
// moment; each time the records read back are whole, and each is the last one committed or
// the one being committed, never a mix of two or nothing.
TEST_F(RecordKill, KilledWriterLeavesTheOldOrTheNewRecord) {
    std::mt19937 rng(20260310);
    int committed = 0;  // the last commit the parent knows to be complete
    {
        PlayerModel first = ModelOf(0);
        first.SaveAfterAMoment();
        ASSERT_TRUE(PlayerModelStore::CommitChanged(first));
        ASSERT_TRUE(LocalOf(0).CommitChanged());
    }
    for (int round = 0; round < 100; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const int killAfter = std::uniform_int_distribution<int>(0, 12)(rng);
        StoredSettings::Reopen();
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            StoredSettings::Reopen();
            for (int n = committed + 1;; ++n) {
                PlayerModel m = ModelOf(n);
                m.SaveAfterAMoment();
                PlayerLocalModel local = LocalOf(n);
                if (!PlayerModelStore::CommitChanged(m) || !local.CommitChanged()) _exit(3);
                // The commits are written by the storage worker: complete once it has them.
                if (!StoredSettings::Flush()) _exit(4);
                const char byte = 1;
                if (write(fds[1], &byte, 1) != 1) _exit(0);
            }
        }
        close(fds[1]);
        char buf[256];
        for (int n = 0; n < killAfter && read(fds[0], buf, 1) == 1; ++n) {
        }
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round << ": the writer stopped by itself";
        // Every byte in the pipe is a commit that was complete.
        int completed = killAfter;
        for (ssize_t got; (got = read(fds[0], buf, sizeof buf)) > 0;) completed += static_cast<int>(got);
        close(fds[0]);

        StoredSettings::Reopen();
        const int last = committed + completed;
        const int model = StoredModelCounter();
        const int local = StoredLocalCounter();
        ASSERT_TRUE(model == last || model == last + 1) << "round " << round << ": " << model << " after " << last;
        ASSERT_TRUE(local == last || local == model) << "round " << round << ": " << local << " after " << last;
        ASSERT_TRUE(KeptCopies(std::string(PlayerModelStore::KEY) + "-unreadable").empty()) << "round " << round;
        ASSERT_FALSE(HasFailure()) << "round " << round;
        // The next round starts from records that agree.
        committed = model;
        if (local != model) {
            ASSERT_TRUE(LocalOf(model).CommitChanged());
        }
    }
}
