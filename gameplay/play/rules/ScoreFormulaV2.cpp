/*
 * Works out how much one scoring unit is worth in a song, then prices touches with it. Initialize
 * turns the chart's touches and hold ticks into units, divides the difficulty's maximum without
 * stage bonuses by them, and stores the base score, difficulty and tick spacing. The Cal functions
 * read that shared state, so Initialize has to run before them; after ResetStatics the base score
 * is 0.
 */
#include "gameplay/play/rules/ScoreFormulaV2.h"

#include <cmath>
#include <string>

#include "base/core/MyDebug.h"
#include "content/ConfigNote.h"
#include "engine/core/ResetRegistrar.h"
#include "gameplay/play/rules/StreakFormula.h"

namespace {
// A fresh game after Engine::Reset.
const engine::ResetRegistrar kResetStatics([] { ScoreFormulaV2::ResetStatics(); });
}  // namespace

namespace {

// First touch index of each streak level 1..5 when every touch is good.
constexpr std::array<int64_t, 6> LEVEL_FIRST_TOUCH = {0, 0, 10, 25, 50, 100};

// Of the types 8 to 18 that Initialize counts as long notes, this leaves 8, 9 and 14 as plain
// holds.
bool IsLongSwipeKind(int32_t type) {
    return (type >= 10 && type <= 13) || (type >= 15 && type <= 18);
}

}  // namespace

// Splits the run into one stretch per streak level and weighs each by that level. With 5 points
// for a PerfectPlus, 30 touches capped at level 3 give 10 x 5 x 1 + 15 x 5 x 2 + 5 x 5 x 3 = 275.
int64_t ScoreFormulaV2::FlawlessTouchPoints(int64_t touches, int32_t maxLevel) {
    if (touches <= 0 || maxLevel <= 0) return 0;
    const int64_t perfectPlus = ValueOf(BONUS_ZONES, static_cast<int32_t>(TapResult::PerfectPlus));
    int64_t points = 0;
    // LEVEL_FIRST_TOUCH has to agree with StreakFormula::STREAK_EXP_ACCUMULATE, or the units
    // counted here no longer match the levels reached in play.
    for (int32_t lvl = 1; lvl <= maxLevel && lvl < static_cast<int32_t>(LEVEL_FIRST_TOUCH.size()); ++lvl) {
        const int64_t first = LEVEL_FIRST_TOUCH[static_cast<size_t>(lvl)];
        if (touches <= first) break;
        // The capped top level takes every remaining touch.
        const bool last = lvl == maxLevel || lvl + 1 >= static_cast<int32_t>(LEVEL_FIRST_TOUCH.size());
        const int64_t end = last ? touches : std::min(touches, LEVEL_FIRST_TOUCH[static_cast<size_t>(lvl + 1)]);
        points += (end - first) * perfectPlus * ValueOf(STREAK_BONUS, lvl);
    }
    return points;
}

float ScoreFormulaV2::BaseScoreForUnits(int32_t maxWithoutEndStage, int64_t units) {
    if (units <= MIN_UNITS) return 0.0f;
    const float c = static_cast<float>(maxWithoutEndStage) / static_cast<float>(units);
    // Five decimals, ties to even, worked in double precision (the default rounding mode).
    const double scaled = std::nearbyint(static_cast<double>(c) * 100000.0);
    const float r = static_cast<float>(scaled / 100000.0);
    // Rounding down would leave a flawless play short of the maximum, so the result is lifted by
    // one last decimal. 40000 over 30000 units rounds to 1.33333, which is below the quotient, and
    // becomes about 1.33334.
    return c > r ? r + 0.00001f : r;
}

void ScoreFormulaV2::Initialize(std::span<ConfigNote* const> notes, float bpm, Difficulty difficulty) {
    _difficulty = difficulty;
    const bool validBpm = std::isfinite(bpm) && bpm > 0.0f;
    if (!validBpm)
        MyDebug::LogWarning("ScoreFormulaV2: tempo " + std::to_string(bpm) + " is not usable, holds get no ticks");
    const float beat = validBpm ? 60.0f / bpm : 0.0f;

    int64_t shortNotes = 0;
    int64_t holds = 0;
    int64_t longSwipes = 0;
    int64_t ticks = 0;
    for (const ConfigNote* note : notes) {
        if (note == nullptr || note->Skipped) continue;
        const int32_t type = static_cast<int32_t>(note->Type);
        // Types outside 8 to 18 are single touches and bring no ticks, whatever their duration.
        if (type < 8 || type > 18) {
            ++shortNotes;
            continue;
        }
        if (IsLongSwipeKind(type))
            ++longSwipes;
        else
            ++holds;
        // A negative or broken duration adds no ticks rather than taking some away.
        if (validBpm && note->Duration > 0.0f) {
            // Only whole beats tick: at 120 bpm a beat is 0.5, so a duration of 1.75 gives
            // floor(3.5) = 3. An infinite quotient must not reach the cast, which is undefined for
            // it.
            const float beats = std::floor(note->Duration / beat);
            if (std::isfinite(beats)) ticks += static_cast<int64_t>(beats);
        }
    }

    // A long swipe is touched down and swiped.
    const int64_t touches = holds + 2 * longSwipes + shortNotes;
    // A tick weighs one unit, while a touch weighs its grade times its streak level. On Normal, 20
    // ticks and 30 touches make 20 + 275 = 295 units, about 135.59 points each.
    const int64_t units = ticks + FlawlessTouchPoints(touches, StreakFormula::GetMaxStreakBonus(difficulty));
    // The limit itself is refused: 100 units leave the base score at 0, and 101 are the first to
    // score.
    if (units <= MIN_UNITS) {
        _baseScore = 0.0f;
        TickDuration = NO_TICK_DURATION;
        return;
    }
    _baseScore = BaseScoreForUnits(ValueOf(MAX_SCORES_WITHOUT_END_STAGE, static_cast<int32_t>(difficulty)), units);
    TickDuration = validBpm ? beat : NO_TICK_DURATION;
}

float ScoreFormulaV2::CalTouchDownScore(NoteType /*noteType*/, TapResult tapResult, int32_t streakLevel,
                                        bool isStageNote) {
    float points = _baseScore * static_cast<float>(ValueOf(BONUS_ZONES, static_cast<int32_t>(tapResult))) *
                   static_cast<float>(ValueOf(STREAK_BONUS, streakLevel));
    // The stage bonus stands outside the product, so neither grade nor streak scales it; the
    // maximum behind the base score leaves it out as well.
    if (isStageNote) points += static_cast<float>(ValueOf(END_STAGE_SCORES, static_cast<int32_t>(_difficulty)));
    return points;
}

float ScoreFormulaV2::CalHoldSwipeScore(NoteType /*noteType*/, TapResult tapResult, int32_t streakLevel) {
    return _baseScore * static_cast<float>(ValueOf(BONUS_ZONES, static_cast<int32_t>(tapResult))) *
           static_cast<float>(ValueOf(STREAK_BONUS, streakLevel));
}

int32_t ScoreFormulaV2::GetMaxScore(Difficulty difficulty) {
    return ValueOf(MAX_SCORES, static_cast<int32_t>(difficulty));
}

void ScoreFormulaV2::ResetStatics() {
    TickDuration = NO_TICK_DURATION;
    _baseScore = 0.0f;
    _difficulty = Difficulty::None;
}
