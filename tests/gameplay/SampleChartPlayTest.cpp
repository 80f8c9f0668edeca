// Plays every sample song of the embedded catalogue headless: the spawner is driven by a
// scripted playback clock at 60 frames per second, and every released note is touched
// flawlessly.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/CfgSong.h"
#include "content/ConfigNotes.h"
#include "content/ConfigSongList.h"
#include "content/ContentSettings.h"
#include "content/DataHelper.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "gameplay/play/ActionPlaySettings.h"
#include "gameplay/play/NotesSpawner.h"
#include "gameplay/play/PlaySession.h"
#include "gameplay/play/SongData.h"
#include "gameplay/play/rules/EndGameFormula.h"
#include "gameplay/play/rules/ScoreFormulaV2.h"
#include "gameplay/play/rules/ScoreSystem.h"

namespace {

const std::string RESOURCES = TOLVA_TEST_RESOURCES;

// Binary mode hands the bytes on exactly as stored. A file that cannot be opened gives an empty
// string and no error, so a wrong path shows up only in the later checks on the parsed content.
std::string ReadText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Scoring reports streak changes through these three methods. They do nothing here because the
// test looks at totals; the streak itself is kept in the session.
struct NoStreakCallbacks {
    void OnStreakLevelUp() {}
    void OnStreakLevelDown() {}
    void OnBeginStreakOverHit() {}
};

// A released note with the frame step that released it: clock is the spawner's elapsed time in
// that frame, previousClock the time one frame earlier, or 0 for the first frame. The pointer owns
// nothing, so the notes must outlive the list.
struct Release {
    const ConfigNote* note;
    float clock;
    float previousClock;
};

class SampleChartPlayTest : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so no song is played without its
    // content settings.
    void SetUp() override {
        engine::Engine::Get().Reset();
        ASSERT_TRUE(ContentSettings::Load(RESOURCES + "/" + ContentSettings::RESOURCE_PATH));
        catalogue.Parse(ReadText(RESOURCES + "/Configs/EmbedSongs.csv"));
        settings = ActionPlaySettings::Load(RESOURCES);
    }
    void TearDown() override { engine::Engine::Get().Reset(); }

    std::shared_ptr<ConfigNotes> LoadChart(const CfgSong& song) {
        const std::string text = ReadText(RESOURCES + "/" + song.linkCSV);
        // The span only views the characters of text, which must stay alive and unchanged until
        // the conversion returns.
        const std::vector<uint8_t> bytes = DataHelper::ConvertCsvToBin(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
        const std::vector<float> rates = song.GetSpeedRates();
        return std::make_shared<ConfigNotes>(bytes, 4.0f, rates, song.BalanceValue);
    }

    ConfigSongList catalogue;
    std::shared_ptr<ActionPlaySettings> settings;
};

TEST_F(SampleChartPlayTest, EveryNoteIsReleasedOnceInOrderAtItsAppearTimeAndAFlawlessPlayReachesTheMaximum) {
    // Without this lower bound an empty catalogue would skip the loop and the test would pass
    // without playing a song.
    ASSERT_GE(catalogue.Records().size(), 12u);
    constexpr float FRAME = 1.0f / 60.0f;
    for (const auto& song : catalogue.Records()) {
        SCOPED_TRACE("song " + std::to_string(song->ID) + " " + song->linkCSV);
        auto chart = LoadChart(*song);
        ASSERT_TRUE(chart->IsValid());
        ASSERT_FALSE(chart->Records.empty());
        auto data = std::make_shared<SongData>(chart, nullptr);

        auto* spawner = engine::GameObject::Create("spawner")->AddComponent<NotesSpawner>();
        spawner->_settings = settings;
        spawner->Initialized(data, 600.0f);
        // The formula is static state: the base score and tick length of the previous song stay in
        // force until this call, so it has to come before the first touch is scored.
        ScoreFormulaV2::Initialize(data->Notes, static_cast<float>(song->Bpm), song->Difficulty);
        PlaySession session(song, false, false, false, false);
        spawner->Run(0.0f);

        std::vector<Release> releases;
        NoStreakCallbacks callbacks;
        TapResult viewResult = TapResult::None;
        float previousClock = 0.0f;
        int frame = 0;
        // The limit is 36000 frames, or 600 seconds of playback, so a song that never reports its
        // end fails the check below instead of hanging the test.
        for (; frame < 60 * 600 && !spawner->IsWinGame(); ++frame) {
            // Multiplying the frame number, rather than adding FRAME each time, keeps rounding
            // errors from building up over a long song.
            spawner->MyUpdate(static_cast<float>(frame + 1) * FRAME);
            for (ConfigNote* note : spawner->NewNotesInFrame()) {
                releases.push_back({note, spawner->elapseTime(), previousClock});
                // A flawless touch: the touch-down, the end swipe of a long swipe, the hold ticks.
                ScoreSystem::CalculateTapScore(*note, 0.0f, viewResult, session, callbacks, TapResult::None);
                // A long swipe counts as two touches in the base score, so its end must be scored
                // too or the total would fall short of the maximum.
                if (note->IsLongSwipe())
                    ScoreSystem::CalculateHoldSwipeScore(*note, 0.0f, session, callbacks, TapResult::PerfectPlus);
                if (note->IsLong()) {
                    // Only whole ticks count: 25.2 seconds at 0.5 seconds a tick gives 50, not
                    // 50.4.
                    const int ticks = static_cast<int>(std::floor(note->Duration / ScoreFormulaV2::TickDuration));
                    for (int t = 0; t < ticks; ++t)
                        session.IncScore(ScoreFormulaV2::baseScore(), false, true, false, false);
                }
                if (note->IsStage()) session.IncStage();
                note->Finished = true;
            }
            // Updated only after the frame's notes are stored, so that each release keeps the time
            // of the frame before its own.
            previousClock = spawner->elapseTime();
        }
        EXPECT_TRUE(spawner->IsWinGame());

        // Every note that was not skipped, once, in chart order, at the first frame that
        // reached its appear time.
        std::vector<const ConfigNote*> expected;
        for (const ConfigNote* note : data->Notes)
            if (!note->Skipped) expected.push_back(note);
        // This must be an ASSERT, because the loop below indexes expected by the size of releases.
        ASSERT_EQ(releases.size(), expected.size());
        for (size_t i = 0; i < releases.size(); ++i) {
            const Release& r = releases[i];
            ASSERT_EQ(r.note, expected[i]) << "release " << i;
            // Together these two checks place the appear time after the previous clock and no
            // later than the current one. If the clock steps from 1.0 to 1.0167, a note due at
            // 1.01 belongs to that step. For the first frame the lower end is 0, so an appear time
            // of exactly 0 would fail.
            EXPECT_LE(r.note->AppearTime, r.clock) << "note " << r.note->ID;
            EXPECT_GT(r.note->AppearTime, r.previousClock) << "note " << r.note->ID;
            EXPECT_FLOAT_EQ(r.note->AppearTimeLate, r.clock - r.note->AppearTime);
            EXPECT_FLOAT_EQ(r.note->AppearTime, r.note->PerfectTime - settings->timeToPerfect);
        }

        // The song ends after its last note has been released.
        EXPECT_TRUE(spawner->IsSpawnedLastNote());
        const SongStatModel stat = EndGameFormula::Calculate(session);
        if (!song->IsTutorial) {
            EXPECT_EQ(session.stage, 5);
            EXPECT_EQ(stat.score, session.maxScore);
            EXPECT_EQ(stat.prize, Prize::Diamond_Perfect);
        }
        // The base score is never rounded below its quotient, so a flawless sum can land slightly
        // above the maximum. This holds the session to the limit, for tutorial songs as well.
        EXPECT_LE(session.score, static_cast<float>(session.maxScore));
        engine::Object::DestroyImmediate(spawner->gameObject());
    }
}

}  // namespace
