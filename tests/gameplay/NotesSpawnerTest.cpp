/*
 * Feeds small charts to the notes spawner and checks which notes it releases, when the song counts
 * as won and how it can be repositioned. The usual order is Initialized with a chart, Run, then
 * MyUpdate with the current song time, not a delta; NewNotesInFrame then holds just what that call
 * released. Song time is compared with appear times, which lie 2.5 s before the perfect times
 * written in the charts. The song data holds bare pointers, so the fixture's storage has to keep
 * the notes alive.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "content/ConfigNote.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "gameplay/play/ActionPlaySettings.h"
#include "gameplay/play/NotesSpawner.h"
#include "gameplay/play/SongData.h"

namespace {

struct NoteRow {
    float perfectTime;
    NoteType type = NoteType::Tap;
    float duration = 0.0f;
};

class NotesSpawnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Get().Reset();
        settings = std::make_shared<ActionPlaySettings>();
        spawner = engine::GameObject::Create("spawner")->AddComponent<NotesSpawner>();
        spawner->_settings = settings;
    }
    void TearDown() override { engine::Engine::Get().Reset(); }

    // A chart of the given notes, ids from 1, appear times 2.5 s before the perfect times.
    std::shared_ptr<SongData> Chart(const std::vector<NoteRow>& rows) {
        auto song = std::make_shared<SongData>();
        for (const auto& row : rows) {
            auto note = std::make_unique<ConfigNote>();
            // Ids continue from the size of storage, so a second chart in one test needs storage
            // cleared first to start again at 1. Note(id) relies on this when it indexes by id -
            // 1.
            note->ID = static_cast<int32_t>(storage.size()) + 1;
            note->Type = row.type;
            note->PerfectTime = row.perfectTime;
            note->AppearTime = row.perfectTime - 2.5f;
            note->Duration = row.duration;
            // The bare pointer is taken before the owner moves into storage; moving a unique_ptr
            // leaves the note itself in place.
            song->Notes.push_back(note.get());
            storage.push_back(std::move(note));
        }
        return song;
    }

    // Ids of the notes released by the latest advance.
    std::vector<int32_t> Released() const {
        std::vector<int32_t> ids;
        for (const ConfigNote* note : spawner->NewNotesInFrame()) ids.push_back(note->ID);
        return ids;
    }

    ConfigNote& Note(int32_t id) { return *storage[static_cast<size_t>(id - 1)]; }

    std::shared_ptr<ActionPlaySettings> settings;
    NotesSpawner* spawner = nullptr;
    std::vector<std::unique_ptr<ConfigNote>> storage;
};

struct WinCase {
    int notes;           // taps one second apart from 3 s
    float lastDuration;  // of the last note
    float clipLength;
    float latency;  // the player's setting
    float expected;
};

// The candidate is last perfect time + duration + latency + margin, and the clip end less 0.05 s
// replaces it when earlier. In the third row that is 8 + 1.5 + 0.2 + 1 = 10.7 s; in the fourth the
// candidate of 9 s gives way to 8.45 s. A clip of length 0 gives a negative win time.
TEST_F(NotesSpawnerTest, WinTimeFromTheLastNoteWithItsMarginOrTheClipEnd) {
    const WinCase cases[] = {
        {5, 0.0f, 100.0f, 0.0f, 7.0f + 2.0f},  // fewer than 6 notes: 2 s margin
        {6, 0.0f, 100.0f, 0.0f, 8.0f + 1.0f},  // 6 or more: 1 s
        {6, 1.5f, 100.0f, 0.2f, 8.0f + 1.5f + 0.2f + 1.0f},
        {6, 0.0f, 8.5f, 0.0f, 8.5f - 0.05f},  // the clip ends before the candidate
        {1, 0.0f, 0.0f, 0.0f, -0.05f},
    };
    for (const auto& c : cases) {
        storage.clear();
        std::vector<NoteRow> rows;
        for (int i = 0; i < c.notes; ++i) rows.push_back({3.0f + static_cast<float>(i)});
        rows.back().duration = c.lastDuration;
        if (c.lastDuration > 0) rows.back().type = NoteType::Hold;
        settings->latency = c.latency;
        spawner->Initialized(Chart(rows), c.clipLength);
        EXPECT_FLOAT_EQ(spawner->winGameAt(), c.expected) << c.notes << " notes, clip " << c.clipLength;
    }
}

TEST_F(NotesSpawnerTest, WithoutALengthTheClipLengthIsUsed) {
    std::vector<NoteRow> rows;
    for (int i = 0; i < 6; ++i) rows.push_back({3.0f + static_cast<float>(i)});
    auto song = Chart(rows);
    // 32000 samples at 8000 per second last 4 s, so the clip end at 3.95 s beats the candidate of
    // 8 + 1 = 9 s.
    song->Music = engine::AudioClip::Create("song", 8000 * 4, 1, 8000);  // 4 s, shorter than the chart
    spawner->Initialized(song);
    EXPECT_FLOAT_EQ(spawner->winGameAt(), 4.0f - 0.05f);
}

TEST_F(NotesSpawnerTest, OpeningNotesAreSkippedAndTheRestShiftedByTheLatency) {
    settings->latency = 0.25f;
    // The two latencies add up to a shift of 0.25 + 0.05 = 0.3 s.
    spawner->SetOutputLatencySource([] { return 0.05f; });
    auto song = Chart({{1.0f}, {2.5f}, {2.6f}, {2.4f}, {4.0f, NoteType::Hold, 2.0f}});
    // Results of an earlier play are faked here so that the reset done by Initialized can be seen.
    for (auto& note : storage) {
        note->Scored = 9.0f;
        note->Finished = true;
        note->TappedResult = TapResult::Great;
    }
    spawner->Initialized(song, 100.0f);

    // Exactly skipDuration is skipped; the first later note ends the skip.
    EXPECT_TRUE(Note(1).Skipped);
    EXPECT_TRUE(Note(2).Skipped);
    EXPECT_FALSE(Note(3).Skipped);
    // Note 4 is due at 2.4 s, within the skipped stretch, but comes after note 3, which ended the
    // skip.
    EXPECT_FALSE(Note(4).Skipped);
    EXPECT_EQ(spawner->consumedIndex(), 2);
    // Skipped notes keep their chart times.
    EXPECT_FLOAT_EQ(Note(1).PerfectTime, 1.0f);
    EXPECT_FLOAT_EQ(Note(2).AppearTime, 0.0f);
    for (int id : {3, 4, 5}) {
        EXPECT_FLOAT_EQ(Note(id).AppearTime, Note(id).PerfectTime - 2.5f);
    }
    EXPECT_FLOAT_EQ(Note(3).PerfectTime, 2.6f + 0.3f);
    EXPECT_FLOAT_EQ(Note(5).PerfectTime, 4.0f + 0.3f);
    // Win time from the unshifted last note plus the latency.
    EXPECT_FLOAT_EQ(spawner->winGameAt(), 4.0f + 2.0f + 0.3f + 2.0f);
    // Every note's run-time state is reset, the skipped ones included.
    for (auto& note : storage) {
        EXPECT_EQ(note->Scored, 0.0f);
        EXPECT_FALSE(note->Finished);
        EXPECT_EQ(note->TappedResult, TapResult::None);
    }
}

TEST_F(NotesSpawnerTest, SwitchTriplesShiftOnlyWhenComplete) {
    settings->latency = 0.5f;
    auto song = Chart({{5.0f, NoteType::Switch, 1.0f},
                       {6.0f, NoteType::SwitchSwipeLeft, 1.0f},
                       {7.0f, NoteType::Switch, 1.0f},
                       {8.0f, NoteType::Hold, 1.0f}});
    // Each triple is lane, start and end. Only the two times move by 0.5 s: {0, 5, 5.5} becomes
    // {0, 5.5, 6}, and the lane stays.
    Note(1).Switch = {0, 5, 5.5f, 2, 5.5f, 6};
    Note(2).Switch = {1, 6, 6.5f, 0, 6.5f, 7, 2};  // a trailing partial triple stays as it is
    Note(3).Switch = {1, 7};                       // too short: unshifted
    Note(4).Switch = {1, 8, 9};                    // not a lane-switch note: unshifted
    spawner->Initialized(song, 100.0f);
    EXPECT_EQ(Note(1).Switch, (std::vector<float>{0, 5.5f, 6, 2, 6, 6.5f}));
    EXPECT_EQ(Note(2).Switch, (std::vector<float>{1, 6.5f, 7, 0, 7, 7.5f, 2}));
    EXPECT_EQ(Note(3).Switch, (std::vector<float>{1, 7}));
    EXPECT_EQ(Note(4).Switch, (std::vector<float>{1, 8, 9}));
}

TEST_F(NotesSpawnerTest, NoteKindsNameEachTypeWithSwitchSwipesAsSwitch) {
    auto song = Chart({{3.0f, NoteType::Tap},
                       {4.0f, NoteType::Hold, 1.0f},
                       {5.0f, NoteType::SwitchSwipeTop, 1.0f},
                       {6.0f, NoteType::SwitchSwipeRight, 1.0f},
                       {7.0f, NoteType::LeftTop},
                       {1.0f, NoteType::Stage}});
    // The two switch swipes share one entry, while LeftTop keeps its own name. The stage note at 1
    // s falls in the skipped opening and is still listed, so skipping does not remove a kind from
    // the set.
    spawner->Initialized(song, 100.0f);
    EXPECT_EQ(spawner->GetNoteTypes(), (std::unordered_set<std::string>{"Tap", "Hold", "Switch", "LeftTop", "Stage"}));
}

TEST_F(NotesSpawnerTest, AFrameCoveringSeveralAppearTimesReleasesThemInOrderWithTheirLateness) {
    auto song = Chart({{3.0f}, {3.2f}, {3.4f}, {5.0f}});
    spawner->Initialized(song, 100.0f);
    spawner->Run(0.0f);
    // Appear times are 0.5, 0.7, 0.9 and 2.5 s. The later jump to 1.0 passes three of them at
    // once, and each lateness is the gap from the appear time to the clock: 1.0 - 0.7 = 0.3 s.
    spawner->MyUpdate(0.4f);
    EXPECT_TRUE(Released().empty());
    spawner->MyUpdate(1.0f);
    EXPECT_EQ(Released(), (std::vector<int32_t>{1, 2, 3}));
    EXPECT_FLOAT_EQ(Note(1).AppearTimeLate, 0.5f);
    EXPECT_FLOAT_EQ(Note(2).AppearTimeLate, 0.3f);
    EXPECT_NEAR(Note(3).AppearTimeLate, 0.1f, 1e-6f);
    EXPECT_EQ(spawner->consumedIndex(), 3);
    spawner->MyUpdate(2.0f);
    EXPECT_TRUE(Released().empty());
    spawner->MyUpdate(2.6f);
    EXPECT_EQ(Released(), (std::vector<int32_t>{4}));
    EXPECT_TRUE(spawner->IsSpawnedLastNote());
}

TEST_F(NotesSpawnerTest, FinishedNotesArePassedOverAndConsumed) {
    auto song = Chart({{3.0f}, {3.1f}, {3.2f}, {6.0f}});
    spawner->Initialized(song, 100.0f);
    spawner->Run(0.0f);
    // Set after Initialized, which clears the flag. Note 2 appears at 0.6 s and is stepped over on
    // the way to note 3, yet the consumed index counts it.
    Note(2).Finished = true;
    spawner->MyUpdate(0.55f);
    EXPECT_EQ(Released(), (std::vector<int32_t>{1}));
    spawner->MyUpdate(0.8f);
    EXPECT_EQ(Released(), (std::vector<int32_t>{3}));
    EXPECT_EQ(spawner->consumedIndex(), 3);
}

TEST_F(NotesSpawnerTest, MusicFadeIsRequestedOncePerRun) {
    auto song = Chart({{3.0f}});
    spawner->Initialized(song, 100.0f);  // win at 5 s
    spawner->Run(0.0f);
    int requests = 0;
    for (int frame = 1; frame <= 400; ++frame) {
        spawner->MyUpdate(static_cast<float>(frame) / 60.0f);
        if (spawner->IsBeforeWinGameADuration()) {
            ++requests;
            // The request comes in the first frame whose time is past 4.5 s, half a second before
            // the win: this frame is past it and the one before was not.
            EXPECT_GT(spawner->elapseTime() + 0.5f, 5.0f);
            EXPECT_LE(spawner->elapseTime() - 1.0f / 60.0f + 0.5f, 5.0f);
        }
    }
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(spawner->IsWinGame());
    // A new run asks again.
    storage.clear();
    spawner->Initialized(Chart({{3.0f}}), 100.0f);
    spawner->Run(0.0f);
    // A single jump to 4.9 s lands between the fade point at 4.5 s and the win at 5 s.
    spawner->MyUpdate(4.9f);
    EXPECT_TRUE(spawner->IsBeforeWinGameADuration());
}

TEST_F(NotesSpawnerTest, LongLastHoldEndsByTheIdleRuleWithoutAFade) {
    // The last note appears at 2.5 s and its win time is 12.5 s: 8 s after every note was
    // considered comes first.
    auto song = Chart({{5.0f, NoteType::Hold, 5.5f}});
    spawner->Initialized(song, 100.0f);
    spawner->Run(0.0f);
    bool faded = false;
    float wonAt = -1.0f;
    for (int frame = 1; frame < 2000 && wonAt < 0; ++frame) {
        spawner->MyUpdate(static_cast<float>(frame) * 0.01f);
        faded = faded || spawner->IsBeforeWinGameADuration();
        if (spawner->IsWinGame()) wonAt = spawner->elapseTime();
    }
    // The idle rule ends the song at 10.5 s, before the fade point at 12 s is reached, hence no
    // fade.
    EXPECT_NEAR(wonAt, 2.5f + 8.0f, 0.02f);
    EXPECT_LT(wonAt, spawner->winGameAt());
    EXPECT_FALSE(faded);
}

TEST_F(NotesSpawnerTest, AChartOfOnlySkippedNotesReleasesNothingAndEnds) {
    auto song = Chart({{0.5f}, {1.0f}, {2.0f, NoteType::Hold, 9.0f}});
    spawner->Initialized(song, 100.0f);
    // All three perfect times fall within the skipped opening of 2.5 s, so the last note counts as
    // spawned even before Run.
    EXPECT_TRUE(spawner->IsSpawnedLastNote());
    spawner->Run(0.0f);
    float wonAt = -1.0f;
    for (int frame = 1; frame < 2000 && wonAt < 0; ++frame) {
        spawner->MyUpdate(static_cast<float>(frame) * 0.01f);
        EXPECT_TRUE(Released().empty());
        if (spawner->IsWinGame()) wonAt = spawner->elapseTime();
    }
    // Win time 2 + 9 + 2 = 13 s; the idle rule ends it 8 s after the start.
    EXPECT_NEAR(wonAt, 8.0f, 0.02f);
}

TEST_F(NotesSpawnerTest, AnEmptyChartEndsCleanly) {
    engine::LogCapture log;
    spawner->Initialized(Chart({}), 100.0f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no notes"));
    EXPECT_TRUE(spawner->IsSpawnedLastNote());
    // Without notes the song is won as soon as it is initialised; running, updating and seeking
    // must not change that.
    EXPECT_TRUE(spawner->IsWinGame());
    spawner->Run(0.0f);
    spawner->MyUpdate(0.1f);
    EXPECT_TRUE(Released().empty());
    EXPECT_TRUE(spawner->IsWinGame());
    EXPECT_EQ(spawner->SeekToPerfectTimeOfNote(1), nullptr);
    spawner->SeekSecondsFromBegin(3.0f);
    EXPECT_TRUE(spawner->IsWinGame());
    // No song at all behaves the same.
    spawner->Initialized(nullptr, 100.0f);
    EXPECT_TRUE(spawner->IsWinGame());
}

TEST_F(NotesSpawnerTest, PlaybackTimeGoingBackNeverRunsTheClockBackAndTheSongStillEnds) {
    auto song = Chart({{3.0f}, {4.0f}, {5.0f}, {6.0f}, {7.0f}, {8.0f}});  // win at 9 s
    spawner->Initialized(song, 8.96f);                                    // clip ends first: win at 8.91 s
    spawner->Run(0.0f);
    auto& engine = engine::Engine::Get();
    const float frame = 0.05f;
    float audio = 0.0f;
    float lastClock = 0.0f;
    std::vector<int32_t> released;
    bool won = false;
    engine::LogCapture log;
    for (int i = 0; i < 400 && !won; ++i) {
        // The engine is stepped first so that its frame time matches this update. After the audio
        // falls back to 0 the clock has to go on by frame time to reach the win at 8.91 s.
        engine.StepFrame(frame);
        audio += frame;
        // The clip stops at 8.5 s and then reports 0.
        spawner->MyUpdate(audio < 8.5f ? audio : 0.0f);
        for (const ConfigNote* note : spawner->NewNotesInFrame()) released.push_back(note->ID);
        ASSERT_GE(spawner->elapseTime(), lastClock);
        lastClock = spawner->elapseTime();
        won = spawner->IsWinGame();
    }
    EXPECT_TRUE(won);
    EXPECT_EQ(released, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
    EXPECT_NEAR(lastClock, 8.91f, frame + 1e-3f);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "went back"));
    // Logged once per run, not once per frame.
    size_t lines = 0;
    for (const auto& text : log.Texts()) lines += text.find("went back") != std::string::npos;
    EXPECT_EQ(lines, 1u);
}

TEST_F(NotesSpawnerTest, DeltaTimeModeAdvancesByFrameTime) {
    auto song = Chart({{3.0f}, {3.4f}});
    spawner->_isUsingDeltaTime = true;
    spawner->Initialized(song, 100.0f);
    spawner->Run(0.0f);
    auto& engine = engine::Engine::Get();
    for (int i = 0; i < 10; ++i) {
        engine.StepFrame(0.1f);
        spawner->MyUpdate(123.0f);  // the audio time is ignored
    }
    // Ten steps of 0.1 s make 1 s, past the appear times of 0.5 and 0.9 s; the tolerance covers
    // the rounding of the sum.
    EXPECT_NEAR(spawner->elapseTime(), 1.0f, 1e-4f);
    EXPECT_EQ(spawner->consumedIndex(), 2);
}

TEST_F(NotesSpawnerTest, PausedSpawnerDoesNotAdvance) {
    auto song = Chart({{3.0f}});
    spawner->Initialized(song, 100.0f);
    spawner->MyUpdate(5.0f);  // not running yet
    EXPECT_EQ(spawner->elapseTime(), 0.0f);
    spawner->Run(0.0f);
    spawner->Pause();
    spawner->MyUpdate(5.0f);
    EXPECT_EQ(spawner->elapseTime(), 0.0f);
    spawner->Resume();
    // The song time is absolute, so the first update after Resume jumps straight to 5 s rather
    // than adding to the calls ignored before.
    spawner->MyUpdate(5.0f);
    EXPECT_EQ(spawner->elapseTime(), 5.0f);
}

TEST_F(NotesSpawnerTest, SeekToANoteReleasesItsSameMomentPredecessorAgain) {
    // Notes 2 and 3 are due together; note 1 is 0.0005 s before note 2 (two places back from 3).
    auto song = Chart({{3.0f}, {3.0005f}, {3.0009f}, {6.0f}});
    spawner->Initialized(song, 100.0f);
    spawner->Run(0.0f);
    spawner->MyUpdate(1.0f);
    ASSERT_EQ(Released(), (std::vector<int32_t>{1, 2, 3}));

    ConfigNote* note = spawner->SeekToPerfectTimeOfNote(3);
    ASSERT_EQ(note, &Note(3));
    // An index of 1 makes note 2 the next to be released: the seek steps back over the one
    // predecessor due at the same moment, and not on to note 1.
    EXPECT_EQ(spawner->consumedIndex(), 1);
    EXPECT_EQ(spawner->elapseTime(), 0.0f);
    // The whole new song time arrives as one delta.
    spawner->MyUpdate(0.9f);
    EXPECT_EQ(Released(), (std::vector<int32_t>{2, 3}));

    // A finished predecessor is not released again.
    spawner->SkipNotesBefore(3);
    Note(2).Finished = true;
    spawner->MyUpdate(0.9f);
    EXPECT_EQ(Released(), (std::vector<int32_t>{3}));
}

TEST_F(NotesSpawnerTest, SeekToAnUnknownNoteKeepsThePositionAndResetsTheClock) {
    auto song = Chart({{3.0f}, {4.0f}, {6.0f}});
    spawner->Initialized(song, 100.0f);
    spawner->Run(0.0f);
    spawner->MyUpdate(1.6f);
    ASSERT_EQ(spawner->consumedIndex(), 2);
    EXPECT_EQ(spawner->SeekToPerfectTimeOfNote(99), nullptr);
    // The position stays after note 2, and with the clock back at 0 the next update has to reach
    // the appear time of note 3, 3.5 s, to release it.
    EXPECT_EQ(spawner->consumedIndex(), 2);
    EXPECT_EQ(spawner->elapseTime(), 0.0f);
    spawner->MyUpdate(3.6f);
    EXPECT_EQ(Released(), (std::vector<int32_t>{3}));
}

TEST_F(NotesSpawnerTest, SeekSecondsFromBeginRepositionsOnTheFirstNoteAtOrAfter) {
    auto song = Chart({{3.0f}, {4.0f}, {5.0f}, {6.0f}});
    spawner->Initialized(song, 100.0f);
    spawner->Run(0.0f);
    spawner->MyUpdate(10.0f);
    ASSERT_TRUE(spawner->IsSpawnedLastNote());
    spawner->SeekSecondsFromBegin(1.5f);  // appear times 0.5, 1.5, 2.5, 3.5
    // The note appearing exactly at 1.5 s is included, so note 2 at index 1 is next. The update to
    // 2.6 s then passes 1.5 and 2.5 but not 3.5.
    EXPECT_EQ(spawner->consumedIndex(), 1);
    spawner->MyUpdate(2.6f);
    EXPECT_EQ(Released(), (std::vector<int32_t>{2, 3}));
    spawner->SeekSecondsFromBegin(50.0f);  // no such note: unchanged
    EXPECT_EQ(spawner->consumedIndex(), 3);
}

}  // namespace
