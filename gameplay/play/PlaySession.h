#pragma once
// The state of one play of one song: score, judgement counters, stage, streak, tutorial
// step and shields. The in-game controller owns it for the life of the play scene; the run
// loop, the note views and the lane input share it.
#include <cstdint>
#include <memory>

#include "common/GameEnums.h"
#include "gameplay/play/rules/StreakFormula.h"

class CfgSong;

class PlaySession {
public:
    static constexpr int32_t SHIELD_COUNT = 6;
    static constexpr float IMMORTAL_DURATION = 5.0f;

    int64_t startedAt = 0;
    float score = 0.0f;
    int32_t maxScore = 0;
    int32_t great = 0;
    int32_t perfect = 0;
    int32_t perfectPlus = 0;
    int32_t stage = 0;
    int32_t lastNote = 0;
    int32_t reviveAmount = 0;
    int32_t continuePopupAmount = 0;
    StreakFormula streakFormula;
    std::shared_ptr<CfgSong> cfgSong;
    bool isFailToPerfectLine = false;
    bool isSwipeFailToPerfectLine = false;
    bool isActiveTapANoteTutorial = false;
    bool isActiveSwipeANoteTutorial = false;
    ActionPhaseTutorialStep actionPhaseTutorialStep = ActionPhaseTutorialStep::Not_Tutorial;
    int32_t numOfRemainShield = SHIELD_COUNT;
    bool isImmortalAfterContinue = false;
    // Engine time at which the current shield window began.
    // No window has run yet: far enough in the past that a play starting in the app's first
    // seconds is not shielded before any shield was used.
    float lastActiveShield = -1.0e9f;
    bool isStartedGame = false;
    float immortalDuration = IMMORTAL_DURATION;
    bool devContentTool = false;

    // A session also sets the phase back to Begin, so nothing of an earlier play carries over.
    PlaySession(std::shared_ptr<CfgSong> cfgSong, bool isFailToPerfectLine, bool isSwipeFailToPerfectLine,
                bool isActiveTapANoteTutorial, bool isActiveSwipeANoteTutorial);

    // The song's difficulty; None without a song.
    Difficulty difficulty() const;

    void IncStage() { ++stage; }
    // Adds positive points, never going above maxScore. The flags say where the points come
    // from and do not change the result.
    void IncScore(float incScore, bool isTap, bool isHold, bool isStage, bool isSwipe);

    bool IsActiveTapOrSwipeTutorial() const { return isActiveTapANoteTutorial || isActiveSwipeANoteTutorial; }
    bool IsRunningTutorial() const { return IsActiveTapOrSwipeTutorial(); }
    bool IsRunning_TapTutorial() const { return isActiveTapANoteTutorial; }
    bool IsRunning_SwipeTutorial() const { return isActiveSwipeANoteTutorial; }
    void RemoveTutorialInfo();

    // A miss before the first stage note is completed always moves the note back.
    bool IsMoveToPerfectWhenFail() const { return isFailToPerfectLine || stage <= 0; }

    bool CanImmortal() const { return true; }
    // Whether a shield window runs (on the engine's frame time, or at `now`).
    bool IsShielding() const;
    bool IsShieldingAt(float now) const { return now < lastActiveShield + immortalDuration; }
    // Uses a shield and starts its window; false when none is left.
    bool DecreaseShield();
    bool DecreaseShieldAt(float now);
    void ActiveImmortalAfterContinue();
    // Every frame: ends the immortal window after a continue once it has run out.
    void UpdateImmortalWindow();
};
