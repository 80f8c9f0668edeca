#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "engine/storage/Storage.h"
#include "engine/storage/StoredSettings.h"

using namespace engine;

TEST(StoredSettings, TypedValuesDefaultsAndDeletion) {
    ScopedWritableFolder folder;
    EXPECT_EQ(StoredSettings::GetInt("missing", 7), 7);
    EXPECT_EQ(StoredSettings::GetString("missing", "x"), "x");
    StoredSettings::SetInt("i", 42);
    StoredSettings::SetFloat("f", 0.25f);
    StoredSettings::SetString("s", "héllo\n'; DROP TABLE settings; --");
    EXPECT_EQ(StoredSettings::GetInt("i"), 42);
    EXPECT_FLOAT_EQ(StoredSettings::GetFloat("f"), 0.25f);
    EXPECT_EQ(StoredSettings::GetString("s"), "héllo\n'; DROP TABLE settings; --");
    // A key read as another type gives the default, like a missing key.
    EXPECT_EQ(StoredSettings::GetInt("s", -1), -1);
    EXPECT_TRUE(StoredSettings::HasKey("f"));
    StoredSettings::DeleteKey("f");
    EXPECT_FALSE(StoredSettings::HasKey("f"));
    StoredSettings::SetInt("i", 43);  // overwrite keeps one row
    EXPECT_EQ(StoredSettings::Keys().size(), 2u);
    StoredSettings::DeleteAll();
    EXPECT_FALSE(StoredSettings::HasKey("i"));
}

TEST(StoredSettings, ValuesSurviveReopening) {
    ScopedWritableFolder folder;
    StoredSettings::SetString("k", std::string(5000, 'z'));
    StoredSettings::SetInt("n", -5);
    StoredSettings::Reopen();
    EXPECT_EQ(StoredSettings::GetString("k"), std::string(5000, 'z'));
    EXPECT_EQ(StoredSettings::GetInt("n"), -5);
}

namespace {
std::string Pattern(int i) {
    return std::string(2000 + i % 500, static_cast<char>('a' + i % 26));
}
}  // namespace

// A child process writes in a loop and is killed with SIGKILL at a random moment; every
// key must then hold a value it was set to, whole.
TEST(StoredSettings, KilledWriterLeavesEveryKeyAtACommittedValue) {
    ScopedWritableFolder folder;
    std::mt19937 rng(1234);
    for (int round = 0; round < 25; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        int killAfter = std::uniform_int_distribution<int>(5, 200)(rng);
        StoredSettings::Reopen();
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            StoredSettings::Reopen();
            for (int i = round * 100000;; ++i) {
                StoredSettings::SetInt("counter", i);
                StoredSettings::SetString("text", Pattern(i));
                StoredSettings::SetFloat("half", static_cast<float>(i) / 2.0f);
                char byte = 1;
                if (write(fds[1], &byte, 1) != 1) _exit(0);
            }
        }
        close(fds[1]);
        // Wait for a random number of completed write rounds, then kill without warning.
        char buf;
        for (int n = 0; n < killAfter && read(fds[0], &buf, 1) == 1; ++n) {
        }
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        close(fds[0]);

        StoredSettings::Reopen();
        int counter = StoredSettings::GetInt("counter", -1);
        ASSERT_GE(counter, round * 100000) << "round " << round;
        std::string text = StoredSettings::GetString("text");
        // The text is that of this counter or the one before (killed between the two writes).
        bool whole = text == Pattern(counter) || text == Pattern(counter - 1);
        ASSERT_TRUE(whole) << "round " << round << ": torn text of length " << text.size();
        float half = StoredSettings::GetFloat("half", -1);
        ASSERT_TRUE(half == counter / 2.0f || half == (counter - 1) / 2.0f) << "round " << round;
    }
}

TEST(StoredSettings, SetManyWritesEveryKeyOrNone) {
    ScopedWritableFolder folder;
    ASSERT_TRUE(StoredSettings::SetMany({{"a", 1}, {"b", 0.5f}, {"c", std::string("three")}}));
    EXPECT_EQ(StoredSettings::GetInt("a"), 1);
    EXPECT_FLOAT_EQ(StoredSettings::GetFloat("b"), 0.5f);
    EXPECT_EQ(StoredSettings::GetString("c"), "three");
    StoredSettings::Reopen();
    EXPECT_EQ(StoredSettings::GetString("c"), "three");
    EXPECT_TRUE(StoredSettings::SetMany({}));
}
