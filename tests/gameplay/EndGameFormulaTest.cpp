/*
 * Checks the scoring arithmetic that runs after a play and over a player's stored results. The
 * first half turns a score into a prize and a finished session into a stored record, and the
 * second sums such records into medals, a best score and an average per difficulty. Everything is
 * built in memory, so each expected value follows from numbers in the test itself.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "common/PlayerModel.h"
#include "content/CfgSong.h"
#include "content/ConfigSongList.h"
#include "engine/core/Engine.h"
#include "gameplay/play/PlaySession.h"
#include "gameplay/play/rules/AchievementFormula.h"
#include "gameplay/play/rules/EndGameFormula.h"

namespace {

struct PrizeCase {
    Difficulty difficulty;
    int score;
    Prize prize;
};

TEST(EndGameFormulaTest, PrizeThresholds) {
    // Most rows sit on a threshold or one point below it, since a threshold belongs to the higher
    // prize: on Normal 9999 is still Star_1 and 10000 is Star_2. The same score ranks differently
    // by difficulty: 50000 is Diamond_Perfect on Normal but Star_3 on Extreme. Tutorial and None
    // rank as Normal here, and a negative score falls to the lowest prize instead of failing.
    const PrizeCase cases[] = {
        {Difficulty::Normal, 0, Prize::Star_1},
        {Difficulty::Normal, 9999, Prize::Star_1},
        {Difficulty::Normal, 10000, Prize::Star_2},
        {Difficulty::Normal, 17500, Prize::Star_3},
        {Difficulty::Normal, 35000, Prize::Star_4},
        {Difficulty::Normal, 47500, Prize::Star_5},
        {Difficulty::Normal, 48500, Prize::Gold},
        {Difficulty::Normal, 49000, Prize::Platinum},
        {Difficulty::Normal, 49500, Prize::Diamond},
        {Difficulty::Normal, 50000, Prize::Diamond_Perfect},
        {Difficulty::Hard, 74249, Prize::Platinum},
        {Difficulty::Hard, 74250, Prize::Diamond},
        {Difficulty::Hard, 75000, Prize::Diamond_Perfect},
        {Difficulty::Extreme, 99999, Prize::Diamond},
        {Difficulty::Extreme, 50000, Prize::Star_3},
        {Difficulty::Tutorial, 49000, Prize::Platinum},
        {Difficulty::None, 17500, Prize::Star_3},
        {Difficulty::Extreme, -5, Prize::Star_1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EndGameFormula::CalculatePrize(c.difficulty, c.score), c.prize)
            << engine::EnumName(c.difficulty) << " " << c.score;
    // Addresses are compared, so the lookups must return references to the shared tables; a copy
    // with equal contents would fail.
    EXPECT_EQ(&EndGameFormula::GetArrayScore(Difficulty::Hard), &EndGameFormula::HARD_EXP);
    EXPECT_EQ(&EndGameFormula::ExpTree(Difficulty::Tutorial), &EndGameFormula::NORMAL_EXP);
}

TEST(EndGameFormulaTest, ResultOfAPlayRoundsTheScoreUp) {
    engine::Engine::Get().Reset();
    auto song = std::make_shared<CfgSong>();
    song->ID = 42;
    song->Difficulty = Difficulty::Hard;
    PlaySession session(song, false, false, false, false);
    session.stage = 5;
    session.perfectPlus = 40;
    session.perfect = 30;
    session.great = 2;
    struct Case {
        float score;
        int stored;
    };
    // The fraction decides the prize: 74249.2 is stored as 74250, which is Diamond on Hard, while
    // an exact 74249 stays Platinum. Even 0.25 becomes 1, and zero stays zero.
    const Case cases[] = {{74249.2f, 74250}, {74249.0f, 74249}, {0.0f, 0}, {0.25f, 1}};
    for (const auto& c : cases) {
        session.score = c.score;
        const auto before =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        SongStatModel stat = EndGameFormula::Calculate(session);
        EXPECT_EQ(stat.score, c.stored);
        EXPECT_EQ(stat.prize, EndGameFormula::CalculatePrize(Difficulty::Hard, c.stored));
        EXPECT_EQ(stat.songId, 42);
        EXPECT_EQ(stat.stage, 5);
        EXPECT_EQ(stat.perfectPlus, 40);
        EXPECT_EQ(stat.perfect, 30);
        EXPECT_EQ(stat.great, 2);
        // The play counters stay at zero in a fresh record, whatever the session holds.
        EXPECT_EQ(stat.playedCount, 0);
        EXPECT_EQ(stat.streakPlayedCount, 0);
        // lastPlayedAt counts seconds from a base 1577836800 s after the clock's epoch. The two
        // seconds of slack let the clock tick over between reading it here and inside Calculate.
        EXPECT_GE(stat.lastPlayedAt, before - 1577836800);
        EXPECT_LE(stat.lastPlayedAt, before - 1577836800 + 2);
    }
}

SongStatModel Stat(int songId, Prize prize, int score) {
    SongStatModel stat;
    stat.songId = songId;
    stat.prize = prize;
    stat.score = score;
    return stat;
}

TEST(AchievementFormulaTest, MedalTotalsOverEveryStoredResult) {
    PlayerModel model;
    EXPECT_EQ(AchievementFormula::GetBestScore(model), 0);
    // Gold and each prize above it count five stars, Star_3 counts three and Star_0 none.
    // Diamond_Perfect adds to the diamond total, hence two. The empty entry and the prize values
    // 42 and -3 must add nothing and not break the sum.
    model.songStats = {Stat(1, Prize::Diamond_Perfect, 100000),
                       Stat(2, Prize::Diamond, 99000),
                       Stat(3, Prize::Platinum, 74000),
                       Stat(4, Prize::Gold, 48600),
                       Stat(5, Prize::Star_3, 20000),
                       Stat(6, Prize::Star_0, 0),
                       std::nullopt,
                       Stat(7, static_cast<Prize>(42), 10),
                       Stat(8, static_cast<Prize>(-3), 10)};
    PlayerAchievement medals = AchievementFormula::CalculateAchievement(model);
    EXPECT_EQ(medals.star, 5 + 5 + 5 + 5 + 3);
    EXPECT_EQ(medals.diamond, 2);
    EXPECT_EQ(medals.platinum, 1);
    EXPECT_EQ(medals.gold, 1);
    EXPECT_EQ(AchievementFormula::GetBestScore(model), 100000);
}

std::shared_ptr<CfgSong> CatalogueSong(int id, Difficulty difficulty) {
    auto song = std::make_shared<CfgSong>();
    song->ID = id;
    song->Difficulty = difficulty;
    return song;
}

TEST(AchievementFormulaTest, AverageScoreOverTheListedSongsOfADifficulty) {
    ConfigSongList list;
    list.SetRecords({CatalogueSong(1, Difficulty::Hard), CatalogueSong(2, Difficulty::Hard),
                     CatalogueSong(3, Difficulty::Normal), CatalogueSong(4, Difficulty::Hard)});
    PlayerModel model;
    // With no results the average is 0, so the empty case must not divide by the count.
    EXPECT_EQ(AchievementFormula::GetSongAverageScore(model, list, Difficulty::Hard), 0);
    model.songStats = {Stat(1, Prize::Star_2, 100), Stat(3, Prize::Star_2, 5000), Stat(9, Prize::Star_2, 7000)};
    // One matching result: its score (song 9 is not in the list, song 3 is Normal).
    EXPECT_EQ(AchievementFormula::GetSongAverageScore(model, list, Difficulty::Hard), 100);
    model.songStats.push_back(Stat(2, Prize::Star_2, 201));
    // The divisor is the number of matching results, not of listed songs: 301 / 2 truncates to
    // 150, although unplayed song 4 is Hard too.
    EXPECT_EQ(AchievementFormula::GetSongAverageScore(model, list, Difficulty::Hard), 150);
    model.songStats.push_back(std::nullopt);
    // Both entries for song 4 count, so duplicates are not merged. The sum 4000000301 exceeds a
    // 32-bit int and needs a wider type, while the average over four results, 1000000075, fits
    // again.
    model.songStats.push_back(Stat(4, Prize::Diamond, 2000000000));
    model.songStats.push_back(Stat(4, Prize::Diamond, 2000000000));
    // No overflow on large stored scores.
    EXPECT_EQ(AchievementFormula::GetSongAverageScore(model, list, Difficulty::Hard), (100 + 201 + 4000000000LL) / 4);
    EXPECT_EQ(AchievementFormula::GetSongAverageScore(model, list, Difficulty::Normal), 5000);
}

}  // namespace
