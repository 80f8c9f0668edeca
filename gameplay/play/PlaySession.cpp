/*
 * Sets up one play and keeps its score and shield clock. Spending a shield and continuing after a
 * miss both stamp lastActiveShield, and IsShieldingAt measures the window from that one stamp. The
 * flag isImmortalAfterContinue is separate: it stays set until UpdateImmortalWindow runs after the
 * window has ended.
 */
#include "gameplay/play/PlaySession.h"

#include "base/core/MyDebug.h"
#include "content/CfgSong.h"
#include "engine/core/Time.h"
#include "gameplay/play/rules/PhaseTrigger.h"
#include "gameplay/play/rules/ScoreFormulaV2.h"

namespace {

Difficulty DifficultyOf(const CfgSong* song) {
    return song ? song->Difficulty : Difficulty::None;
}

}  // namespace

// streakFormula is declared before cfgSong, so it is initialised first and can still read the
// parameter. After the move only the member holds the song, which is why the body uses the member.
PlaySession::PlaySession(std::shared_ptr<CfgSong> cfgSong_, bool isFailToPerfectLine_, bool isSwipeFailToPerfectLine_,
                         bool isActiveTapANoteTutorial_, bool isActiveSwipeANoteTutorial_)
    : streakFormula(DifficultyOf(cfgSong_.get())),
      cfgSong(std::move(cfgSong_)),
      isFailToPerfectLine(isFailToPerfectLine_),
      isSwipeFailToPerfectLine(isSwipeFailToPerfectLine_),
      isActiveTapANoteTutorial(isActiveTapANoteTutorial_),
      isActiveSwipeANoteTutorial(isActiveSwipeANoteTutorial_) {
    if (!cfgSong) MyDebug::LogWarning("PlaySession: no song, the play has no maximum score");
    maxScore = ScoreFormulaV2::GetMaxScore(difficulty());
    PhaseTrigger::ResetToBegin();
}

Difficulty PlaySession::difficulty() const {
    return DifficultyOf(cfgSong.get());
}

void PlaySession::IncScore(float incScore, bool /*isTap*/, bool /*isHold*/, bool /*isStage*/, bool /*isSwipe*/) {
    // Written as a negated comparison so that NaN is dropped along with zero and negative points.
    if (!(incScore > 0.0f)) return;
    score += incScore;
    if (score > static_cast<float>(maxScore)) score = static_cast<float>(maxScore);
}

void PlaySession::RemoveTutorialInfo() {
    isActiveTapANoteTutorial = false;
    isActiveSwipeANoteTutorial = false;
    actionPhaseTutorialStep = ActionPhaseTutorialStep::Not_Tutorial;
}

bool PlaySession::IsShielding() const {
    return IsShieldingAt(engine::Time::time());
}

bool PlaySession::DecreaseShield() {
    return DecreaseShieldAt(engine::Time::time());
}

bool PlaySession::DecreaseShieldAt(float now) {
    if (numOfRemainShield <= 0) return false;
    --numOfRemainShield;
    lastActiveShield = now;
    return true;
}

void PlaySession::ActiveImmortalAfterContinue() {
    isImmortalAfterContinue = true;
    // Reuses the shield stamp, so the window runs without lowering numOfRemainShield.
    lastActiveShield = engine::Time::time();
}

void PlaySession::UpdateImmortalWindow() {
    if (isImmortalAfterContinue && engine::Time::time() >= lastActiveShield + immortalDuration)
        isImmortalAfterContinue = false;
}
